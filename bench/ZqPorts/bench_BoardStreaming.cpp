// Moving recordings off the simulated boards, against anchors doing the
// same work in the same run:
//   build/bench/bench_BoardStreaming --benchmark_min_time=1
// - XdmaStreaming: a recording held in board memory streamed into the host
//   buffer by the streaming engine, against memcpy of the same bytes from
//   the same board memory into the same host buffer on as many threads as
//   the engine's channel readers used (a backlog of one piece goes to one
//   reader). Goal: at least 0.9x.
// - WriteToDisk: the write-to-disk writers storing a recording and fsync of
//   their files, against `dd conv=fsync` of as many bytes into the same
//   folder. Goal: at least 0.9x. `dd oflag=direct` is shown beside it; the
//   writers have no direct mode of their own, so it has no ratio.
//   The folder is a fresh one under KXV_BENCH_DIR (default TMPDIR, else
//   /tmp), removed at the end.

#include "CPCIPort.h"
#include "SimBoards.h"
#include "WriteToDisk.h"
#include "ZqPortPCIX.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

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

// memcpy of `bytes` from `from` to `to`, split evenly over `threads` threads
// that are waiting before the clock starts. Seconds taken.
double parallelCopy(uint8_t* to, const uint8_t* from, uint64_t bytes, uint32_t threads)
{
    std::atomic<bool> go { false };
    std::atomic<uint32_t> left { threads };
    std::vector<std::thread> pool;
    const uint64_t share = (bytes / threads + 4095) & ~uint64_t(4095);
    for (uint32_t t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            while (!go.load(std::memory_order_acquire))
                std::this_thread::yield();
            const uint64_t first = std::min(bytes, t * share);
            std::memcpy(to + first, from + first, std::min(bytes, first + share) - first);
            left.fetch_sub(1, std::memory_order_release);
        });
    }
    const auto start = Clock::now();
    go.store(true, std::memory_order_release);
    while (left.load(std::memory_order_acquire) != 0)
        std::this_thread::yield();
    const auto end = Clock::now();
    for (std::thread& t : pool)
        t.join();
    return seconds(start, end);
}

// ---- XDMA streaming against memcpy on the same threads

constexpr uint32_t kWidth = 2048, kRows = 512, kImage = kWidth * kRows; // 1 MiB
constexpr uint32_t kFrames = 96;
constexpr uint64_t kStreamBase = 8ull << 30; // single-board cameras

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
    // 100 us a frame: the link still keeps up, so the engine streams, and the
    // frame period it waits before taking the frames is small beside the copy.
    put32(block, 824, 100000);
    PoWriteData(port, 0, block.data(), 1024);
    const uint64_t bytes = uint64_t(kFrames) * kImage;
    auto* host = const_cast<uint8_t*>(board->dmaBuffer());
    double engine = 0, copy = 0;
    uint32_t threads = 0;
    for (auto _ : state) {
        PoStartGrab(port, 0, 0, int(kFrames), 0, 0);
        // The board holds the whole recording before the engine may move it:
        // only the engine's transfer is timed.
        simboards::step(0, kFrames);
        const auto start = Clock::now();
        while (board->transferredImages(0) < kFrames && seconds(start, Clock::now()) < 10)
            std::this_thread::yield();
        const auto end = Clock::now();
        threads = std::max<uint32_t>(1, board->channelsUsed(0));
        PoStopGrab(port, nullptr);
        // The same bytes, from the same board memory into the same host
        // buffer, on as many threads as the engine's readers that ran.
        const uint8_t* ddr = simboards::boardMemoryAt(0, kStreamBase, bytes);
        if (!ddr || !host) {
            state.SkipWithError("no board memory");
            break;
        }
        copy += parallelCopy(host, ddr, bytes, threads);
        engine += seconds(start, end);
        state.SetIterationTime(seconds(start, end));
    }
    const double moved = double(bytes) * double(state.iterations());
    if (engine > 0 && copy > 0) {
        state.counters["engine_GBps"] = moved / engine / 1e9;
        state.counters["memcpy_GBps"] = moved / copy / 1e9;
        state.counters["threads"] = threads;
        state.counters["ratio"] = copy / engine;
    }
    closePort(port);
}
BENCHMARK(BM_XdmaStreaming)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- write to disk with fsync against dd conv=fsync

// The camera keeps half the ring ahead of the writers, as a camera that
// outpaces nothing; its frames are made on the benchmark's thread meanwhile.
constexpr uint32_t kDiskFrame = 1u << 20, kDiskRing = 128, kDiskFrames = 256;

// A fresh folder for the recording, ending in a separator; empty when none
// can be made.
std::string benchFolder()
{
    const char* dir = std::getenv("KXV_BENCH_DIR");
    if (!dir || !*dir)
        dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/kxv_wtd_XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    return ::mkdtemp(name.data()) ? std::string(name.data()) + "/" : std::string();
}

bool syncFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Runs dd writing the recording's bytes into `file` with `flags`; seconds
// taken, or -1.
double ddSeconds(const std::string& file, const char* flags)
{
    ::unlink(file.c_str());
    const std::string command = "dd if=/dev/zero of='" + file + "' bs=1M count="
        + std::to_string(uint64_t(kDiskFrames) * kDiskFrame >> 20) + " " + flags + " status=none";
    const auto start = Clock::now();
    const int rc = std::system(command.c_str());
    const auto end = Clock::now();
    ::unlink(file.c_str());
    return rc == 0 ? seconds(start, end) : -1.0;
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
        ::rmdir(folder.c_str());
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
    double writers = 0, ddSync = 0, ddDirect = 0;
    const std::string files[2] = { folder + "benchImgA.00.raw", folder + "benchImgB.00.raw" };
    for (auto _ : state) {
        const std::vector<char> header(4096, 0);
        for (const std::string& name : files) {
            ::unlink(name.c_str());
            if (FILE* f = std::fopen(name.c_str(), "wb")) {
                std::fwrite(header.data(), 1, header.size(), f);
                std::fclose(f);
            }
            syncFile(name);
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
        // Durable as dd conv=fsync leaves its file.
        for (const std::string& name : files)
            syncFile(name);
        const auto end = Clock::now();
        PoStopGrab(port, nullptr);
        for (const std::string& name : files)
            ::unlink(name.c_str());
        const double sync = ddSeconds(folder + "dd.bin", "conv=fsync");
        const double direct = ddSeconds(folder + "dd.bin", "oflag=direct");
        if (sync <= 0 || direct <= 0) {
            state.SkipWithError("dd failed");
            break;
        }
        writers += seconds(start, end);
        ddSync += sync;
        ddDirect += direct;
        state.SetIterationTime(seconds(start, end));
    }
    const double bytes = double(kDiskFrames) * kDiskFrame * double(state.iterations());
    if (writers > 0 && ddSync > 0) {
        state.counters["writers_fsync_MBps"] = bytes / writers / 1e6;
        state.counters["dd_fsync_MBps"] = bytes / ddSync / 1e6;
        state.counters["dd_direct_MBps"] = bytes / ddDirect / 1e6;
        state.counters["ratio"] = ddSync / writers;
    }
    closePort(port);
    for (const char* name : { "rawfile.xml", "benchImgA.00.raw", "benchImgB.00.raw", "dd.bin" })
        ::unlink((folder + name).c_str());
    ::rmdir(folder.c_str());
}
BENCHMARK(BM_WriteToDisk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
