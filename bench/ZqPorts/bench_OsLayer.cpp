// Pacing and locking costs of the port library's OS layer and log:
//   build/bench/bench_OsLayer --benchmark_min_time=0.5
// OS_WaitMicroseconds paces board register writes (gaps of 1, 5, 10 us): the
// interesting figure is how far the real time per call exceeds the asked
// gap. The port lock and the log entry sit on every multi-step sequence.

#include "../BenchTempDir.h"
#include "CPortLog.h"
#include "OsLayer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

static void BM_WaitMicroseconds(benchmark::State& state)
{
    const auto us = static_cast<uint32_t>(state.range(0));
    for (auto _ : state)
        OS_WaitMicroseconds(us);
    state.SetLabel(std::to_string(us) + " us asked");
}
BENCHMARK(BM_WaitMicroseconds)->Arg(1)->Arg(5)->Arg(10)->Arg(100)->UseRealTime()->Unit(benchmark::kMicrosecond);

static void BM_PortLockUnlock(benchmark::State& state)
{
    OsSemHandle sem = OS_SemCreate(1, nullptr);
    for (auto _ : state) {
        OS_SemWait(sem, -1);
        OS_SemRelease(sem);
    }
    OS_SemDestroy(sem);
}
BENCHMARK(BM_PortLockUnlock);

static void BM_EventSetWait(benchmark::State& state)
{
    OsEvent* event = OS_EventCreate(0, 0, nullptr);
    for (auto _ : state) {
        OS_EventSet(event);
        OS_EventWait(event, 0);
    }
    OS_EventDestroy(event);
}
BENCHMARK(BM_EventSetWait);

static void BM_PortLogEntry(benchmark::State& state)
{
    // The log's folder under TMPDIR, removed with whatever the log made.
    kxvbench::TempDir folder("bench_OsLayer");
    const std::string logPath = folder.path() + "/port.log";
    CPortLog log;
    log.setPathWithId(1, logPath.c_str(), 1);
    for (auto _ : state)
        log.print(0xD0000, 0, "settings sent: %d bytes, status %s", 1024, "OK NO Error");
}
BENCHMARK(BM_PortLogEntry)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
