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
#include "../ProcessMark.h"

#include <string>
#include <vector>

namespace {

kxvbench::TempDir* runFolder = nullptr;
int startCount = 0;

// The time from the spawn of the program to the probe's mark `which`
// ("first" or "main").
kxvbench::Mark timeToMark(const char* program, const char* which)
{
    kxvbench::ProcessStart start;
    start.program = program;
    start.probe = STARTUP_PROBE_LIB;
    // Wendmar is given a loopback adapter, so its discovery never reaches a
    // real network.
    start.environment = {"WENDMAR_ADAPTERS=bench0=127.61.1.1/24", "WENDMAR_BROADCAST=subnet"};
    start.dropped = {"WENDMAR_"};
    return kxvbench::timeToMark(runFolder->path(), ++startCount, start, which);
}

void startUp(benchmark::State& state, const char* program, const char* which)
{
    kxvbench::timeStarts(state, [&] { return timeToMark(program, which); },
                         "no window painted (did the program start?)");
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
