// Pacing and locking costs of the port library's OS layer and log, each next
// to the bare system call doing the same, in the same run:
//   build/bench/bench_OsLayer --benchmark_min_time=0.5
// - OS_WaitMicroseconds paces board register writes (gaps of 1, 5, 10 and
//   100 us) by polling the monotonic clock. Anchor: the same poll written
//   out. Goal: the pacing within 1.05 x the bare poll (the figure that
//   matters is how far the real time per call exceeds the asked gap).
// - A log entry (the file opened, the entry appended, the file closed, as
//   the log does for every entry). Anchor: the same prefix and text
//   formatted and appended with fopen/fwrite/fclose to the same file.
//   Goal: within 1.2 x.
// - The port lock and an event set and taken (on every multi-step
//   sequence). Anchor: a POSIX semaphore posted and taken; shown for scale
//   (the layer's are a mutex and a condition variable, which also time out
//   and, for events, reset by hand).

#include "../BenchRatio.h"
#include "../BenchTempDir.h"
#include "CPortLog.h"
#include "OsLayer.h"

#include <benchmark/benchmark.h>

#include <semaphore.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

uint64_t nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return uint64_t(t.tv_sec) * 1000000000ull + uint64_t(t.tv_nsec);
}

void BM_WaitMicroseconds(benchmark::State& state)
{
    const auto us = static_cast<uint32_t>(state.range(0));
    for (auto _ : state)
        OS_WaitMicroseconds(us);
    state.SetLabel(std::to_string(us) + " us asked");
}
BENCHMARK(BM_WaitMicroseconds)->Arg(1)->Arg(5)->Arg(10)->Arg(100)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_BarePoll(benchmark::State& state)
{
    const uint64_t gap = uint64_t(state.range(0)) * 1000;
    for (auto _ : state) {
        const uint64_t target = nowNs() + gap;
        while (nowNs() < target) {
        }
    }
    state.SetLabel(std::to_string(state.range(0)) + " us asked");
}
BENCHMARK(BM_BarePoll)->Arg(1)->Arg(5)->Arg(10)->Arg(100)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PortLockUnlock(benchmark::State& state)
{
    OsSemHandle sem = OS_SemCreate(1, nullptr);
    for (auto _ : state) {
        OS_SemWait(sem, -1);
        OS_SemRelease(sem);
    }
    OS_SemDestroy(sem);
}
BENCHMARK(BM_PortLockUnlock);

void BM_EventSetWait(benchmark::State& state)
{
    OsEvent* event = OS_EventCreate(0, 0, nullptr);
    for (auto _ : state) {
        OS_EventSet(event);
        OS_EventWait(event, 0);
    }
    OS_EventDestroy(event);
}
BENCHMARK(BM_EventSetWait);

void BM_PosixSemaphore(benchmark::State& state)
{
    sem_t sem;
    sem_init(&sem, 0, 1);
    for (auto _ : state) {
        sem_wait(&sem);
        sem_post(&sem);
    }
    sem_destroy(&sem);
}
BENCHMARK(BM_PosixSemaphore);

constexpr uint32_t kLogCode = 0xD0000;

void BM_PortLogEntry(benchmark::State& state)
{
    // The log's folder under TMPDIR, removed with whatever the log made.
    kxvbench::TempDir folder("bench_OsLayer");
    const std::string logPath = folder.path() + "/port.log";
    CPortLog log;
    log.setPathWithId(1, logPath.c_str(), 1);
    for (auto _ : state)
        log.print(kLogCode, 0, "settings sent: %d bytes, status %s", 1024, "OK NO Error");
}
BENCHMARK(BM_PortLogEntry)->Unit(benchmark::kMicrosecond);

// The same entry, local time read, formatted and appended by hand.
void BM_BareLogEntry(benchmark::State& state)
{
    kxvbench::TempDir folder("bench_OsLayer");
    const std::string logPath = folder.path() + "/port_0000000001.log";
    for (auto _ : state) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        tm local{};
        localtime_r(&now.tv_sec, &local);
        char entry[2048];
        int n = std::snprintf(entry, sizeof entry, "%02d:%02d:%02d:%03d %04X %s ", local.tm_hour,
                              local.tm_min, local.tm_sec, int(now.tv_nsec / 1000000),
                              kLogCode & 0xFFFF, "DRV FN");
        n += std::snprintf(entry + n, sizeof entry - size_t(n), "settings sent: %d bytes, status %s\r\n",
                           1024, "OK NO Error");
        if (std::FILE* file = std::fopen(logPath.c_str(), "ab")) {
            std::fwrite(entry, 1, size_t(n), file);
            std::fclose(file);
        }
    }
}
BENCHMARK(BM_BareLogEntry)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    std::vector<kxvbench::Ratio> ratios;
    for (const char* us : {"1", "5", "10", "100"})
        ratios.push_back({std::string("BM_WaitMicroseconds/") + us + "/real_time",
                          std::string("BM_BarePoll/") + us + "/real_time", 1.05});
    ratios.push_back({"BM_PortLogEntry", "BM_BareLogEntry", 1.2});
    ratios.push_back({"BM_PortLockUnlock", "BM_PosixSemaphore", 0});
    ratios.push_back({"BM_EventSetWait", "BM_PosixSemaphore", 0});
    return kxvbench::runWithRatios(argc, argv, ratios);
}
