// Moving recordings off the simulated boards, against their anchors in the
// same run:
//   build/bench/bench_BoardStreaming --benchmark_min_time=1
// - XdmaStreaming: a recording streamed from board memory into the host
//   buffer by the streaming engine (three channel readers), against memcpy of
//   the same bytes. Goal: at least 0.5x.
// - WriteToDisk: the write-to-disk writers storing a recording, against
//   `dd oflag=direct` of as many bytes into the same folder. Goal: at least
//   0.9x. KXV_BENCH_DIR picks the volume (default: the system's temp folder).

#include "CPCIPort.h"
#include "SimBoards.h"
#include "WriteToDisk.h"
#include "ZqPortPCIX.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void put32(std::vector<uint8_t>& block, size_t offset, uint32_t v) { std::memcpy(block.data() + offset, &v, 4); }

PoPort* openFirst(const char* boards, uint32_t mib)
{
    PoLinkDeinit();
    if (!simboards::configure(boards))
        return nullptr;
    PortLinkConfig config {};
    config.dmaSizeMiB = mib;
    PoLinkInit(&config);
    std::vector<PortInfo> list(2);
    uint32_t count = 2;
    PoEnumerate(list.data(), &count, 0);
    PoPort* port = nullptr;
    if (count != 1 || PoOpen(&list[0], &port) != 0)
        return nullptr;
    return port;
}

void closePort(PoPort* port)
{
    if (port)
        PoClose(port);
    PoLinkDeinit();
    simboards::configure(nullptr);
}

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// ---- XDMA streaming against memcpy

constexpr uint32_t kWidth = 2048, kRows = 512, kImage = kWidth * kRows; // 1 MiB
constexpr uint32_t kFrames = 96;

void BM_XdmaStreaming(benchmark::State& state)
{
    CPCIPort::timing().xdmaSettleUs = 0;
    PoPort* port = openFirst("xdma=4880;clock=manual", 256);
    if (!port) {
        state.SkipWithError("no simulated XDMA board");
        return;
    }
    auto* board = static_cast<CPCIPort*>(reinterpret_cast<CCamPort*>(port));
    std::vector<uint8_t> block(1024, 0);
    put32(block, 0, 1024);
    put32(block, 24, kWidth);
    put32(block, 28, kRows);
    put32(block, 428, 1);
    put32(block, 452, kFrames);
    put32(block, 824, 1000000); // 1 ms: the link keeps up, so the engine streams
    PoWriteData(port, 0, block.data(), 1024);
    std::vector<uint8_t> from(uint64_t(kFrames) * kImage, 1), to(from.size());
    double engine = 0, copy = 0;
    for (auto _ : state) {
        PoStartGrab(port, 0, 0, int(kFrames), 0, 0);
        // The board holds the whole recording before the engine may move it:
        // only the engine's transfer is timed.
        simboards::step(0, kFrames);
        const auto start = Clock::now();
        while (board->transferredImages(0) < kFrames - 1 && seconds(start, Clock::now()) < 10)
            std::this_thread::yield();
        const auto end = Clock::now();
        PoStopGrab(port, nullptr);
        const auto c0 = Clock::now();
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        const auto c1 = Clock::now();
        engine += seconds(start, end);
        copy += seconds(c0, c1);
        state.SetIterationTime(seconds(start, end));
    }
    const double bytes = double(kFrames - 1) * kImage * double(state.iterations());
    state.counters["engine_GBps"] = bytes / engine / 1e9;
    state.counters["memcpy_GBps"] = double(from.size()) * double(state.iterations()) / copy / 1e9;
    state.counters["ratio"] = (bytes / engine) / (double(from.size()) * double(state.iterations()) / copy);
    closePort(port);
}
BENCHMARK(BM_XdmaStreaming)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- write to disk against dd oflag=direct

constexpr uint32_t kDiskFrame = 1u << 20, kDiskRing = 128, kDiskFrames = 256;

std::string benchFolder()
{
    const char* dir = std::getenv("KXV_BENCH_DIR");
    std::string base = dir && *dir ? dir : (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    base += "/kxv_wtd_bench";
    std::string command = "mkdir -p '" + base + "'";
    if (std::system(command.c_str()) != 0)
        return {};
    return base + "/";
}

void BM_WriteToDisk(benchmark::State& state)
{
    const std::string folder = benchFolder();
    if (folder.empty() || folder.size() >= 64) {
        state.SkipWithError("no folder for the recording");
        return;
    }
    CPCIPort::timing().minimumFreeBytes = 0;
    PoPort* port = openFirst("pci=0x4200;clock=manual;frame=1048576", kDiskRing + 16);
    if (!port) {
        state.SkipWithError("no simulated board");
        return;
    }
    std::vector<uint8_t> block(1024, 0);
    put32(block, 0, 1024);
    put32(block, 24, 1024);
    put32(block, 28, 1024);
    put32(block, 428, 1);
    put32(block, 452, kDiskRing);
    put32(block, 460, 5);
    PoWriteData(port, 0, block.data(), 1024);
    double writers = 0, dd = 0;
    for (auto _ : state) {
        const std::vector<char> header(4096, 0);
        for (char letter : { 'A', 'B' }) {
            const std::string name = folder + "benchImg" + letter + ".00.raw";
            if (FILE* f = std::fopen(name.c_str(), "wb")) {
                std::fwrite(header.data(), 1, header.size(), f);
                std::fclose(f);
            }
        }
        WriteToDiskConfig c {};
        c.totalFrames = kDiskFrames;
        c.volumeCount = 1;
        std::memcpy(c.volumePaths[0], folder.c_str(), folder.size());
        std::strcpy(c.recordingName, "bench");
        PoStartGrab(port, 0, 0, int(kDiskRing), 0, 0);
        const auto start = Clock::now();
        PoConfigureWriteToDisk(port, 1, &c, 0, 0);
        // The camera keeps half a ring ahead of the writers.
        int written = 0;
        uint32_t recorded = 0;
        while (written < int(kDiskFrames) && seconds(start, Clock::now()) < 60) {
            if (recorded < kDiskFrames + 8 && recorded < uint32_t(written) + kDiskRing / 2)
                recorded += simboards::step(0, 1);
            else
                std::this_thread::yield();
            PoGetPortParameter(port, 2061, &written);
        }
        PoConfigureWriteToDisk(port, 0, nullptr, 0, 0);
        const auto end = Clock::now();
        PoStopGrab(port, nullptr);
        const std::string command = "dd if=/dev/zero of='" + folder + "dd.bin' bs=1M count="
            + std::to_string(uint64_t(kDiskFrames) * kDiskFrame >> 20) + " oflag=direct status=none";
        const auto d0 = Clock::now();
        const int rc = std::system(command.c_str());
        const auto d1 = Clock::now();
        if (rc != 0) {
            state.SkipWithError("dd failed");
            break;
        }
        writers += seconds(start, end);
        dd += seconds(d0, d1);
        state.SetIterationTime(seconds(start, end));
    }
    const double bytes = double(kDiskFrames) * kDiskFrame * double(state.iterations());
    if (writers > 0 && dd > 0) {
        state.counters["writers_MBps"] = bytes / writers / 1e6;
        state.counters["dd_direct_MBps"] = bytes / dd / 1e6;
        state.counters["ratio"] = dd / writers;
    }
    closePort(port);
    std::system(("rm -rf '" + folder + "'").c_str());
}
BENCHMARK(BM_WriteToDisk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
