// Start-up of the shipped programs, each a fresh process, against an empty Qt
// main window started the same way, the cases' repetitions interleaved at
// random. A small preloaded probe (startup_probe.cpp) reports when the first
// window the user sees and the main window have been painted; the time from
// the spawn to that mark is the case's time (closing the program is not
// counted). The mark is the end of the window's expose handling, where it
// was painted. Goals, medians against the empty window: first window <= 1.2,
// main window <= 1.5, of the processor time the process had used by the mark
// (cpu_ms, all its threads, read by the probe itself at the mark). The ratio
// of wall-clock time (what the user waits) is shown beside it.
//
// Wall-clock time takes in waits that are not the program's work and the
// same in every start, which pull its ratios towards 1. One is removed here
// from both sides: with no session bus, Qt's D-Bus connection would try to
// start one (a fork and a search of the path for a launcher) while the main
// thread waits; every start is given a bus address where none listens, so
// the attempt fails at once, as a connection to a desktop's bus succeeds at
// once. What remains of the wait is the X server's replies and the software
// OpenGL driver's set-up, which on some processors moves the main thread to
// every core in turn to learn their caches, each move waiting for its core.
//
// Every start gets a fresh home, configuration and temporary folder inside
// one folder of this run (under TMPDIR), removed at the end. Wendmar is given
// a loopback adapter, so its discovery never reaches a real network. Run it
// where the programs run, on an X server:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_StartUp
// Without a display it stops, unless QT_QPA_PLATFORM names a platform (the
// offscreen platform loads no OpenGL driver and draws nothing on a screen,
// so its ratios are not the goals').

#include "../BenchRatio.h"
#include "../BenchTempDir.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

kxvbench::TempDir* runFolder = nullptr;
int startCount = 0;

long long nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

// The environment of one start: this process's, with a fresh home,
// configuration and temporary folder, and the probe preloaded.
std::vector<std::string> startEnvironment(const std::string& folder)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name == "HOME" || name == "XDG_CONFIG_HOME" || name == "XDG_DATA_HOME" ||
            name == "XDG_CACHE_HOME" || name == "XDG_RUNTIME_DIR" || name == "TMPDIR" || name == "LD_PRELOAD" ||
            name == "KXV_STARTUP_PROBE_FD" || name == "DBUS_SESSION_BUS_ADDRESS" ||
            name.rfind("WENDMAR_", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("HOME=" + folder);
    env.push_back("XDG_CONFIG_HOME=" + folder + "/.config");
    env.push_back("XDG_DATA_HOME=" + folder + "/.local/share");
    env.push_back("XDG_CACHE_HOME=" + folder + "/.cache");
    env.push_back("XDG_RUNTIME_DIR=" + folder);
    env.push_back("TMPDIR=" + folder);
    env.push_back(std::string("LD_PRELOAD=") + STARTUP_PROBE_LIB);
    env.push_back("KXV_STARTUP_PROBE_FD=3");
    env.push_back("WENDMAR_ADAPTERS=bench0=127.61.1.1/24");
    env.push_back("WENDMAR_BROADCAST=subnet");
    env.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + folder + "/no-session-bus");
    return env;
}

struct Mark
{
    double wallNs = -1;
    double processorNs = 0;
};

// Starts the program and returns the time from the spawn to the probe's mark
// `which` ("first" or "main"): wall-clock and processor time; wall -1 when it
// never came.
Mark timeToMark(const char* program, const char* which)
{
    const std::string folder = runFolder->path() + "/start" + std::to_string(++startCount);
    if (mkdir(folder.c_str(), 0700) != 0 || mkdir((folder + "/.config").c_str(), 0700) != 0) return {};
    std::vector<std::string> env = startEnvironment(folder);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    pid_t pid = 0;
    const long long started = nowNs();
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    long long marked = -1;
    double processor = 0;
    std::string lines;
    const std::string wanted = std::string(which) + " ";
    while (spawned == 0 && marked < 0) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 20000) <= 0) break; // no window within 20 s
        char buffer[256];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        lines.append(buffer, size_t(n));
        // A line counts once it is whole: "<which> <wall ns> <processor ns>".
        for (size_t at = 0; (at = lines.find(wanted, at)) != std::string::npos; ++at) {
            if (at != 0 && lines[at - 1] != '\n') continue;
            if (lines.find('\n', at) == std::string::npos) break;
            long long wall = -1;
            long long used = 0;
            if (std::sscanf(lines.c_str() + at + wanted.size(), "%lld %lld", &wall, &used) == 2) {
                marked = wall;
                processor = double(used);
            }
            break;
        }
    }
    close(fds[0]);
    if (spawned == 0) {
        // The probe quits the program once both marks are out; one that
        // does not close within five seconds is killed.
        int status = 0;
        const long long deadline = nowNs() + 5000000000LL;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (nowNs() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            usleep(2000);
        }
    }
    kxvbench::TempDir::removeTree(folder);
    Mark mark;
    if (marked >= 0) mark = {double(marked - started), processor};
    return mark;
}

void startUp(benchmark::State& state, const char* program, const char* which)
{
    double processor = 0;
    for (auto _ : state) {
        const Mark mark = timeToMark(program, which);
        if (mark.wallNs < 0) {
            state.SkipWithError("no window painted (did the program start?)");
            break;
        }
        state.SetIterationTime(mark.wallNs * 1e-9);
        processor += mark.processorNs;
    }
    // The mean of what the probe read at each mark.
    state.counters["cpu_ms"] = processor * 1e-6 / double(std::max<int64_t>(1, state.iterations()));
}

struct Program
{
    const char* name;
    const char* path;
};

const Program kPrograms[] = {{"Trelvan", TRELVAN_EXE}, {"Dovrel", DOVREL_EXE},
                             {"Sarnik", SARNIK_EXE},   {"Wendmar", WENDMAR_EXE}};

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "bench_StartUp: no display. Run it on an X server, as the programs run:\n"
                             "  xvfb-run -a -s \"-screen 0 1920x1080x24\" %s\n",
                     argv[0]);
        return 2;
    }
    kxvbench::TempDir folder("bench_StartUp");
    runFolder = &folder;

    benchmark::RegisterBenchmark("EmptyWindow", [](benchmark::State& s) { startUp(s, EMPTY_WINDOW_EXE, "main"); })
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    std::vector<kxvbench::Ratio> ratios;
    for (const Program& p : kPrograms) {
        for (const char* which : {"first", "main"}) {
            const std::string name = std::string(p.name) + (which[0] == 'f' ? "/FirstWindow" : "/MainWindow");
            benchmark::RegisterBenchmark(name.c_str(), [p, which](benchmark::State& s) { startUp(s, p.path, which); })
                ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
            // The goal's figure is processor time; wall-clock time is shown.
            ratios.push_back({name + "/iterations:1/manual_time", "EmptyWindow/iterations:1/manual_time",
                              which[0] == 'f' ? 1.2 : 1.5, "cpu_ms"});
            ratios.push_back({name + "/iterations:1/manual_time", "EmptyWindow/iterations:1/manual_time", 0});
        }
    }
    // A start-up takes tens of milliseconds and the machine's state drifts
    // over a run: each case is repeated, the repetitions of all cases
    // interleaved at random, and medians compared (arguments given on the
    // command line come later and win).
    std::vector<char*> args = {argv[0], const_cast<char*>("--benchmark_repetitions=15"),
                               const_cast<char*>("--benchmark_enable_random_interleaving=true"),
                               const_cast<char*>("--benchmark_report_aggregates_only=true")};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    args.push_back(nullptr);
    return kxvbench::runWithRatios(count, args.data(), ratios);
}
