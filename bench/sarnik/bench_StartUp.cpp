// Time from exec to exit of programs that show their first window and quit:
// Sarnik's start-up against an empty Qt main window. Goal: Sarnik's first
// window (its splash, painted) within 1.2 x the empty window. Sarnik's main
// window, built and shown behind the splash, is timed too (ratio shown, no
// goal). All run on the offscreen platform with a fresh, empty home folder.
//   build/bench/bench_StartUp

#include "../BenchRatio.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

void startAndWait(benchmark::State& state, const char* program, const char* argument = nullptr)
{
    char tmpl[] = "/tmp/bench_startup_XXXXXX";
    const std::string home = mkdtemp(tmpl);
    std::vector<std::string> env = {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
                                    "QT_QPA_PLATFORM=offscreen", "LC_ALL=C.UTF-8"};
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0) {
            state.SkipWithError("cannot start");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("did not exit 0");
    }
    const std::string cleanup = "rm -rf '" + home + "'";
    if (std::system(cleanup.c_str()) != 0) state.SkipWithError("cleanup failed");
}

void BM_EmptyQtWindow(benchmark::State& s)
{
    startAndWait(s, EMPTY_WINDOW_EXE);
}

void BM_SarnikFirstWindow(benchmark::State& s)
{
    startAndWait(s, SARNIK_EXE);
}

void BM_SarnikMainWindow(benchmark::State& s)
{
    startAndWait(s, SARNIK_EXE, "main");
}

} // namespace

BENCHMARK(BM_EmptyQtWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SarnikFirstWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SarnikMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // A start-up takes tens of milliseconds and the machine's state drifts
    // over a run: by default each case is repeated, the repetitions of the
    // cases interleaved at random, and medians compared (arguments given on
    // the command line come later and win).
    std::vector<char*> args = {argv[0], const_cast<char*>("--benchmark_repetitions=15"),
                               const_cast<char*>("--benchmark_enable_random_interleaving=true"),
                               const_cast<char*>("--benchmark_report_aggregates_only=true")};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    args.push_back(nullptr);
    return kxvbench::runWithRatios(
        count, args.data(),
        {{"BM_SarnikFirstWindow/real_time", "BM_EmptyQtWindow/real_time", 1.2},
         {"BM_SarnikMainWindow/real_time", "BM_EmptyQtWindow/real_time", 0}});
}
