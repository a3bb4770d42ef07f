#pragma once
// A shipped program started as a fresh process with a probe preloaded
// (LD_PRELOAD), which writes "<mark> <wall ns> <processor ns>" lines to
// descriptor 3 (KXV_STARTUP_PROBE_FD names it) when something has been painted: the
// time from the spawn to a mark, as the user waits for it. Every start gets
// a fresh home, configuration and temporary folder of its own, removed
// afterwards.

#include "BenchTempDir.h"

#include <benchmark/benchmark.h>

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
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace kxvbench {

inline long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

struct Mark
{
    double wallNs = -1; // -1: the mark never came
    double processorNs = 0;
};

struct ProcessStart
{
    const char* program = nullptr;
    const char* probe = nullptr;             // the library preloaded
    std::vector<std::string> environment;    // set on top of the fresh folders
    std::vector<std::string> dropped;        // name prefixes of this process's environment left out
    // Called with the start's fresh home before the spawn (files the start
    // should find there).
    std::function<void(const std::string& home)> prepare;
};

// Starts the program in a fresh folder under `parent` (numbered by `serial`)
// and returns the time from the spawn to the probe's mark `which`; the
// program is expected to end once its marks are out (killed after 5 s).
inline Mark timeToMark(const std::string& parent, int serial, const ProcessStart& start,
                       const char* which)
{
    const std::string folder = parent + "/start" + std::to_string(serial);
    if (mkdir(folder.c_str(), 0700) != 0 || mkdir((folder + "/.config").c_str(), 0700) != 0) return {};
    if (start.prepare) start.prepare(folder);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = name == "HOME" || name == "XDG_CONFIG_HOME" || name == "XDG_DATA_HOME" ||
                        name == "XDG_CACHE_HOME" || name == "XDG_RUNTIME_DIR" || name == "TMPDIR" ||
                        name == "LD_PRELOAD" || name == "KXV_STARTUP_PROBE_FD" ||
                        name == "DBUS_SESSION_BUS_ADDRESS";
        for (const std::string& extra : start.environment)
            replaced = replaced || extra.compare(0, name.size() + 1, name + "=") == 0;
        for (const std::string& prefix : start.dropped)
            replaced = replaced || name.compare(0, prefix.size(), prefix) == 0;
        if (!replaced) env.push_back(entry);
    }
    env.push_back("HOME=" + folder);
    env.push_back("XDG_CONFIG_HOME=" + folder + "/.config");
    env.push_back("XDG_DATA_HOME=" + folder + "/.local/share");
    env.push_back("XDG_CACHE_HOME=" + folder + "/.cache");
    env.push_back("XDG_RUNTIME_DIR=" + folder);
    env.push_back("TMPDIR=" + folder);
    env.push_back(std::string("LD_PRELOAD=") + start.probe);
    env.push_back("KXV_STARTUP_PROBE_FD=3");
    // With no session bus Qt tries to start one and waits for it (some
    // 30 ms of every start, the anchor's too); an address where nothing
    // listens fails at once, as on a desktop without the bus.
    env.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + folder + "/no-session-bus");
    if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY"))
        env.push_back("QT_QPA_PLATFORM=offscreen");
    env.insert(env.end(), start.environment.begin(), start.environment.end());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(start.program), nullptr};

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    pid_t pid = 0;
    const long long started = monotonicNs();
    const int spawned = posix_spawn(&pid, start.program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    long long marked = -1;
    double processor = 0;
    std::string lines;
    const std::string wanted = std::string(which) + " ";
    while (spawned == 0 && marked < 0) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 20000) <= 0) break; // no mark within 20 s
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
        // The probe quits the program once its marks are out; one that does
        // not close within five seconds is killed.
        int status = 0;
        const long long deadline = monotonicNs() + 5000000000LL;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (monotonicNs() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            usleep(2000);
        }
    }
    TempDir::removeTree(folder);
    Mark mark;
    if (marked >= 0) mark = {double(marked - started), processor};
    return mark;
}

// A benchmark's iterations, one start each: an iteration's time is the
// spawn-to-mark time, and cpu_ms the mean of the processor time the probe
// read at the marks. A start without its mark ends the case with `missing`.
inline void timeStarts(benchmark::State& state, const std::function<Mark()>& start,
                       const char* missing)
{
    double processor = 0;
    for (auto _ : state) {
        const Mark mark = start();
        if (mark.wallNs < 0) {
            state.SkipWithError(missing);
            break;
        }
        state.SetIterationTime(mark.wallNs * 1e-9);
        processor += mark.processorNs;
    }
    state.counters["cpu_ms"] = processor * 1e-6 / double(std::max<int64_t>(1, state.iterations()));
}

} // namespace kxvbench
