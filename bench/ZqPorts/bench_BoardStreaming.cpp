// Moving recordings off the simulated boards, against anchors doing the
// same work in the same run:
//   build/bench/bench_BoardStreaming --benchmark_repetitions=5
// (with repetitions the ratios are the medians').
// - XdmaStreaming: a recording held in board memory streamed into the host
//   buffer by the streaming engine, against memcpy of the same bytes from
//   the same board memory into the same host buffer on as many threads as
//   the engine's channel readers used, made as the engine makes them (same
//   processors, same priority). The camera has made every frame before the
//   clock starts, which starts the engine with the trigger (streaming from
//   the trigger, every frame a pre-trigger frame). Goal: at least 0.9x.
// - WriteToDisk: the write-to-disk writers storing a recording and fsync of
//   their files, against `dd conv=fsync` of as many bytes into the same
//   folder. The recording lies in the host buffer before the clock starts
//   (a triggered run whose pre-trigger frames are the whole recording), as
//   dd's bytes cost it nothing to make. Goal: at least 0.9x.
//   `dd oflag=direct` is shown beside it; the writers have no direct mode
//   of their own, so it has no ratio. The folder is a fresh one under
//   TMPDIR (else /tmp), removed at the end.
// - IdlePair: the processor time an open XDMA pair on the free clock costs
//   while it records nothing, as a share of one processor. Goal: at most 5 %.
// After the table each case's throughput ratio is printed with "met" or
// "NOT MET" against its goal.

#include "../BenchRatio.h"
#include "../BenchTempDir.h"
#include "CPCIPort.h"
#include "SimBoards.h"
#include "WriteToDisk.h"
#include "ZqPortPCIX.h"

#include <fcntl.h>
#include <sys/resource.h>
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

// memcpy of `bytes` from `from` to `to`, split evenly over `threads`
// threads started as the engine starts its channel readers at the trigger:
// made through the port's OS layer, placed on processors 1, 2, 3... at
// priority level 3, inside the timed window as the engine's are. Seconds
// taken, or -1 when a thread could not be made.
struct CopyShare {
    uint8_t* to;
    const uint8_t* from;
    uint64_t bytes;
    std::atomic<uint32_t>* left;
};

uint32_t copyShare(void* parameter)
{
    auto* c = static_cast<CopyShare*>(parameter);
    std::memcpy(c->to, c->from, c->bytes);
    c->left->fetch_sub(1, std::memory_order_release);
    return 0;
}

double parallelCopy(uint8_t* to, const uint8_t* from, uint64_t bytes, uint32_t threads)
{
    std::atomic<uint32_t> left { threads };
    std::vector<CopyShare> shares(threads);
    std::vector<OsThread*> pool;
    const uint64_t share = (bytes / threads + 4095) & ~uint64_t(4095);
    const auto start = Clock::now();
    for (uint32_t t = 0; t < threads; ++t) {
        const uint64_t first = std::min(bytes, t * share);
        shares[t] = { to + first, from + first, std::min(bytes, first + share) - first, &left };
        // Made suspended, placed, then let go, as the readers are.
        OsThread* thread = OS_ThreadCreate(&copyShare, &shares[t], 1);
        if (!thread)
            break;
        OS_ThreadSetAffinity(thread, t + 1);
        OS_ThreadSetPriority(thread, 3);
        OS_ThreadResume(thread);
        pool.push_back(thread);
    }
    left -= threads - uint32_t(pool.size());
    while (left.load(std::memory_order_acquire) != 0)
        std::this_thread::yield();
    const auto end = Clock::now();
    for (OsThread* thread : pool) {
        OS_ThreadWait(thread, -1);
        OS_ThreadDestroy(thread);
    }
    return pool.size() == threads ? seconds(start, end) : -1.0;
}

// ---- XDMA streaming against memcpy on the same threads

// A recording of some hundred megabytes: long beside the engine's set-up at
// the trigger (its threads, its first 1 ms poll), as real ones are.
constexpr uint32_t kWidth = 2048, kRows = 512, kImage = kWidth * kRows; // 1 MiB
constexpr uint32_t kFrames = 384;
constexpr uint64_t kStreamBase = 8ull << 30; // single-board cameras

void BM_XdmaStreaming(benchmark::State& state)
{
    CPCIPort::timing().xdmaSettleUs = 0;
    // Streaming from the trigger: nothing moves while the camera makes the
    // recording, every frame of which is a pre-trigger frame.
    CPCIPort::timing().streamingTypeOverride = CPCIPort::StreamRing;
    PoPort* port = openFirst("xdma=4880;clock=manual", 512);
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
    // 100 us a frame: the frame period the engine waits before taking the
    // frames is small beside the copy.
    put32(block, 824, 100000);
    PoWriteData(port, 0, block.data(), 1024);
    const uint64_t bytes = uint64_t(kFrames) * kImage;
    auto* host = const_cast<uint8_t*>(board->dmaBuffer());
    double engine = 0, copy = 0;
    uint32_t threads = 0;
    constexpr uint32_t kPre = kFrames - 1;
    // One recording: the board holds it whole before the engine may move
    // it, and only the engine's transfer, from the trigger on, is timed (its
    // count starts at the frames after the pre-trigger ones). Seconds, or
    // -1 when the frames did not all arrive.
    auto record = [&] {
        PoStartGrab(port, 0, 0, int(kFrames), int(kPre), 0);
        simboards::step(0, kFrames);
        const auto start = Clock::now();
        PoTrigger(port);
        while (board->transferredImages(0) < kFrames - kPre + kFrames && seconds(start, Clock::now()) < 10)
            std::this_thread::yield();
        const double taken = seconds(start, Clock::now());
        return board->transferredImages(0) >= kFrames - kPre + kFrames ? taken : -1.0;
    };
    // A first recording and copy, untimed, so that neither side is timed
    // touching memory for the first time.
    record();
    PoStopGrab(port, nullptr);
    const uint8_t* ddr = simboards::boardMemoryAt(0, kStreamBase, bytes);
    if (!ddr || !host) {
        state.SkipWithError("no board memory");
        closePort(port);
        return;
    }
    parallelCopy(host, ddr, bytes, 3);
    for (auto _ : state) {
        const double taken = record();
        if (taken < 0) {
            state.SkipWithError("the engine did not move the recording");
            break;
        }
        threads = std::max<uint32_t>(1, board->channelsUsed(0));
        PoStopGrab(port, nullptr);
        // The same bytes, from the same board memory into the same host
        // buffer, on as many threads as the engine's readers that ran.
        const double copied = parallelCopy(host, ddr, bytes, threads);
        if (copied < 0) {
            state.SkipWithError("no thread for the copy");
            break;
        }
        copy += copied;
        engine += taken;
        state.SetIterationTime(taken);
    }
    const double moved = double(bytes) * double(state.iterations());
    if (engine > 0 && copy > 0) {
        state.counters["engine_GBps"] = moved / engine / 1e9;
        state.counters["memcpy_GBps"] = moved / copy / 1e9;
        state.counters["threads"] = threads;
        state.counters["ratio"] = copy / engine;
    }
    closePort(port);
    CPCIPort::timing().streamingTypeOverride = -1;
}
constexpr int kXdmaIterations = 10;
BENCHMARK(BM_XdmaStreaming)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kXdmaIterations);

// ---- write to disk with fsync against dd conv=fsync

// A triggered run whose pre-trigger frames are the whole recording: the
// camera has recorded kDiskFrames + 1 frames of 1 MiB into a ring with room
// for them before the writers are started, and the trigger sends the writers
// from the first frame to the newest. Half the host buffer must hold the
// pre-trigger frames.
constexpr uint32_t kDiskFrame = 1u << 20, kDiskFrames = 256, kDiskRing = kDiskFrames + 8;
constexpr uint32_t kDiskMiB = 2 * (kDiskFrames + 8);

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
    const kxvbench::TempDir dir("bench_BoardStreaming");
    const std::string folder = dir.path() + "/";
    if (!dir.isValid() || folder.size() >= 64) {
        state.SkipWithError("no folder for the recording");
        return;
    }
    CPCIPort::timing().minimumFreeBytes = 0;
    CPCIPort::timing().monitorPollMs = 1;
    PoPort* port = openFirst("pci=0x4200;clock=manual;frame=1048576", kDiskMiB);
    if (!port) {
        state.SkipWithError("no simulated board");
        return;
    }
    // The board's frames are 1 MiB with their 32 header bytes a line.
    std::vector<uint8_t> block(1024, 0);
    put32(block, 0, 1024);
    put32(block, 24, 1024 - 32);
    put32(block, 28, 1024);
    put32(block, 428, 1);
    put32(block, 452, kDiskRing);
    put32(block, 460, 1);
    PoWriteData(port, 0, block.data(), 1024);
    double writers = 0, ddSync = 0, ddDirect = 0;
    // Where the writers' time goes: the frames written (trigger to the
    // last report), the run stopped (files updated and closed), the files
    // synced.
    double writeSeconds = 0, stopSeconds = 0, syncSeconds = 0;
    const std::string files[2] = { folder + "benchImgA.00.raw", folder + "benchImgB.00.raw" };
    struct Done {
        std::atomic<uint32_t> status { 0 };
        static void report(uint64_t context, uint32_t, uint32_t, uint32_t, uint32_t status)
        {
            if (status != 0)
                reinterpret_cast<Done*>(context)->status = status;
        }
    };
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
        c.triggerMode = 1;
        c.volumeCount = 1;
        std::memcpy(c.volumePaths[0], folder.c_str(), folder.size());
        std::strcpy(c.recordingName, "bench");
        // The newest frame is number kDiskFrames; as many frames before it
        // are the pre-trigger frames, from frame 0.
        PoStartGrab(port, 0, 0, int(kDiskRing), int(kDiskFrames), 0);
        if (simboards::step(0, kDiskFrames + 1) != kDiskFrames + 1) {
            state.SkipWithError("the board did not record");
            break;
        }
        Done done;
        const WriteToDiskCallback callback = &Done::report;
        PoConfigureWriteToDisk(port, 1, &c, reinterpret_cast<uint64_t>(callback), reinterpret_cast<uint64_t>(&done));
        const auto start = Clock::now();
        PoTrigger(port);
        while (done.status.load() == 0 && seconds(start, Clock::now()) < 60)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        const auto wrote = Clock::now();
        PoConfigureWriteToDisk(port, 0, nullptr, 0, 0);
        const auto stopped = Clock::now();
        // Durable as dd conv=fsync leaves its file; the two files side by
        // side, as their two writers wrote them (synced one after the other,
        // the second waited for the first's flush to end before its own
        // began).
        std::thread second([&] { syncFile(files[1]); });
        syncFile(files[0]);
        second.join();
        const auto end = Clock::now();
        writeSeconds += seconds(start, wrote);
        stopSeconds += seconds(wrote, stopped);
        syncSeconds += seconds(stopped, end);
        PoStopGrab(port, nullptr);
        int written = 0;
        PoGetPortParameter(port, 2061, &written);
        for (const std::string& name : files)
            ::unlink(name.c_str());
        if (done.status.load() != WriteToDiskStatus::Complete || written != int(kDiskFrames)) {
            state.SkipWithError("the writers did not complete the recording");
            break;
        }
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
        const double n = double(state.iterations());
        state.counters["write_ms"] = writeSeconds * 1e3 / n;
        state.counters["stop_ms"] = stopSeconds * 1e3 / n;
        state.counters["sync_ms"] = syncSeconds * 1e3 / n;
    }
    closePort(port);
}
constexpr int kDiskIterations = 3;
BENCHMARK(BM_WriteToDisk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kDiskIterations);

// ---- an open pair that records nothing

// The processor time an open XDMA pair on the free clock costs the process
// while it records nothing (its firmware threads and the port's), as a
// share of one processor over two seconds. Goal: at most 5 %.
void BM_IdlePair(benchmark::State& state)
{
    PoPort* port = openFirst("xdma=352/2", 80);
    if (!port) {
        state.SkipWithError("no simulated pair");
        return;
    }
    double share = 0;
    for (auto _ : state) {
        // What the open itself started has settled.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        rusage before {}, after {};
        getrusage(RUSAGE_SELF, &before);
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        getrusage(RUSAGE_SELF, &after);
        const auto end = Clock::now();
        auto cpu = [](const rusage& r) {
            return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
        };
        share = (cpu(after) - cpu(before)) / seconds(start, end);
        state.SetIterationTime(seconds(start, end));
    }
    state.counters["cpu_percent"] = share * 100;
    closePort(port);
}
BENCHMARK(BM_IdlePair)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Throughput ratios (the anchor's time over the project's, so higher is
// better) against the goal of at least 0.9 set in bench/README.md.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    kxvbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    constexpr double kGoal = 0.9;
    std::printf("\n%-44s %-22s %8s %8s\n", "case", "anchor", "ratio", "goal");
    auto named = [](const char* name, int iterations) {
        return std::string(name) + "/iterations:" + std::to_string(iterations) + "/manual_time";
    };
    const struct {
        std::string name;
        const char* anchor;
    } cases[] = { { named("BM_XdmaStreaming", kXdmaIterations), "memcpy, same threads" },
                  { named("BM_WriteToDisk", kDiskIterations), "dd conv=fsync" } };
    for (const auto& c : cases) {
        const double ratio = reporter.time(c.name, "ratio");
        if (ratio <= 0)
            continue; // filtered out or skipped
        std::printf("%-44s %-22s %8.2f %5s%.1f %s\n", c.name.c_str(), c.anchor, ratio, ">= ", kGoal,
                    std::round(ratio * 100.0) >= std::round(kGoal * 100.0) ? "met" : "NOT MET");
    }
    // A figure of its own: the idle pair's share of a processor.
    const double idle = reporter.time("BM_IdlePair/iterations:1/manual_time", "cpu_percent");
    if (idle >= 0)
        std::printf("%-44s %-22s %7.2f%% %5s%d%% %s\n", "BM_IdlePair (processor time)", "one processor", idle,
                    "<= ", 5, idle <= 5.0 ? "met" : "NOT MET");
    benchmark::Shutdown();
    return 0;
}
