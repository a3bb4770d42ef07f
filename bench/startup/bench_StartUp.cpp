// Start-up of the shipped programs, each a fresh process, against an empty Qt
// main window started the same way, the cases' repetitions interleaved at
// random. A small preloaded probe (startup_probe.cpp) reports when the first
// window the user sees and the main window have been painted; the time from
// the spawn to that mark is the case's time (closing the program is not
// counted). The mark is the end of the window's expose handling, where it
// was painted. Goals, medians against the empty window: first window <= 1.2,
// main window <= 1.5. The ratios are printed twice: of wall-clock time (what
// the user waits) and of the processor time the process had used by the mark
// (cpu_ms, all its threads, read by the probe itself at the mark), which a
// loaded machine stretches far less; on a quiet machine the two agree.
//
// Every start gets a fresh home, configuration and temporary folder inside
// one folder of this run (under TMPDIR), removed at the end. Wendmar is given
// a loopback adapter, so its discovery never reaches a real network. Run it
// where the programs would run:
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_StartUp
// Without a display the offscreen platform is used.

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
            ratios.push_back({name + "/iterations:1/manual_time", "EmptyWindow/iterations:1/manual_time",
                              which[0] == 'f' ? 1.2 : 1.5});
            ratios.push_back({name + "/iterations:1/manual_time", "EmptyWindow/iterations:1/manual_time",
                              which[0] == 'f' ? 1.2 : 1.5, "cpu_ms"});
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
