/*
 * Smooths a frame over time by averaging each pixel with the same pixel in four or eight
 * neighbouring frames, weighted by how close the values are. Both entry points lead to runFilter,
 * which builds one weight table, cuts the frame into slices and runs the kernel on each, in
 * threads when the frame is large enough. Slices write separate parts of the output and share only
 * the table, which is complete before a thread starts, so no locking is needed. The call returns
 * after all slices are done.
 */
#include "NoiseFilter.h"

#include "OsLayer.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {

// Table index of difference 0; a difference of -4095, the lowest between 12-bit samples, lands on
// entry 0.
constexpr int kCentre = 4095;
constexpr int32_t kSplitFrom = 100000;
constexpr int32_t kWorkerWaitMs = 10000;
constexpr uint32_t kMaxWorkers = 64;

struct Worker {
    const uint8_t* frames[9];
    uint8_t* output;
    const uint16_t* table;
    int32_t pixels;
    int32_t frameCount;     // 5 or 9
    int32_t bitDepth;
    int32_t strength;
    const int32_t* weights;
    OsThread* thread;
};

inline uint32_t sample(const uint8_t* frame, int32_t i, bool wide)
{
    if (!wide)
        return frame[i];
    // Copying the bytes avoids any demand on the alignment of the frame pointer.
    uint16_t v;
    std::memcpy(&v, frame + 2 * size_t(i), 2);
    return v;
}

inline int32_t weightOf(const int32_t* weights, int64_t difference)
{
    // Only differences the table holds weigh anything; samples beyond 12 bits
    // cannot index outside it.
    const int64_t index = kCentre + difference;
    return index >= 0 && index < kNoiseWeightEntries ? weights[index] : 0;
}

void kernel(const Worker& w)
{
    const bool wide = w.bitDepth > 8;
    const bool expand = !wide && w.table;
    const int centreIndex = w.frameCount == 9 ? 4 : 2;
    const uint8_t* t = w.frames[centreIndex];
    const uint8_t* before = w.frames[centreIndex - 1];
    for (int32_t i = 0; i < w.pixels; ++i) {
        int64_t h = sample(t, i, wide);
        if (w.strength != 0) {
            const int64_t one = int64_t(1) << w.bitDepth;
            // Mixes in the previous frame in fractions of 2^bitDepth. At 8 bits with strength 64,
            // values 100 and 200 give (192 * 100 + 64 * 200) >> 8 = 125. This happens before the
            // table lookup, while both values are still in input depth.
            h = ((one - w.strength) * h + int64_t(w.strength) * sample(before, i, wide)) >> w.bitDepth;
        }
        if (expand)
            h = w.table[h & 0xFF];
        // The blended centre value enters with weight 100, so the loop skips the centre frame. As
        // table weights are not negative, the divisor is at least 100. With h = 100 and one
        // neighbour of 110 weighing 36, the result is 13960 / 136 = 102.
        int64_t sum = 100 * h, weight = 100;
        for (int k = 0; k < w.frameCount; ++k) {
            if (k == centreIndex)
                continue;
            int64_t x = sample(w.frames[k], i, wide);
            if (expand)
                x = w.table[x];
            const int32_t wk = weightOf(w.weights, x - h);
            sum += wk * x;
            weight += wk;
        }
        const int64_t result = sum / weight;
        if (wide || expand) {
            const uint16_t v = static_cast<uint16_t>(result);
            std::memcpy(w.output + 2 * size_t(i), &v, 2);
        } else {
            w.output[i] = static_cast<uint8_t>(result);
        }
    }
}

uint32_t workerRoutine(void* parameter)
{
    kernel(*static_cast<Worker*>(parameter));
    return 0;
}

void runFilter(int32_t pixels, const void* const* frames, int32_t frameCount, void* output, double sigma,
               int32_t strength, int32_t bitDepth, const uint16_t* table)
{
    // Unusable arguments end the call with the output untouched and no error reported.
    if (pixels <= 0 || !output || bitDepth < 1 || bitDepth > 16)
        return;
    for (int k = 0; k < frameCount; ++k)
        if (!frames[k])
            return;
    int32_t weights[kNoiseWeightEntries];
    buildNoiseWeights(sigma, weights);
    const NoiseSlices plan = noiseSlicesFor(pixels, OS_GetProcessorCount());
    const bool wideIn = bitDepth > 8;
    const size_t inStep = wideIn ? 2 : 1;
    // An 8-bit input with a table produces 16-bit output, so input and output offsets of a slice
    // can differ in bytes.
    const size_t outStep = wideIn || table ? 2 : 1;
    Worker workers[kMaxWorkers];
    for (uint32_t k = 0; k < plan.workers; ++k) {
        Worker& w = workers[k];
        const size_t first = size_t(k) * size_t(plan.slice);
        for (int f = 0; f < frameCount; ++f)
            w.frames[f] = static_cast<const uint8_t*>(frames[f]) + first * inStep;
        w.output = static_cast<uint8_t*>(output) + first * outStep;
        w.table = wideIn ? nullptr : table;
        w.pixels = k + 1 == plan.workers ? plan.last : plan.slice;
        w.frameCount = frameCount;
        w.bitDepth = bitDepth;
        w.strength = strength;
        w.weights = weights;
        w.thread = nullptr;
    }
    // Small frames and single-processor systems run on the calling thread, with no thread created.
    if (plan.workers == 1) {
        kernel(workers[0]);
        return;
    }
    for (uint32_t k = 0; k < plan.workers; ++k) {
        workers[k].thread = OS_ThreadCreate(&workerRoutine, &workers[k], 0);
        // A worker that cannot start is done here instead.
        if (!workers[k].thread)
            kernel(workers[k]);
    }
    for (uint32_t k = 0; k < plan.workers; ++k) {
        if (!workers[k].thread)
            continue;
        // The weight table and the records live on this stack: a worker that
        // overruns its wait is waited for to its end, never abandoned.
        if (OS_ThreadWait(workers[k].thread, kWorkerWaitMs) != 0)
            OS_ThreadWait(workers[k].thread, -1);
        OS_ThreadDestroy(workers[k].thread);
    }
}

} // namespace

void buildNoiseWeights(double sigma, int32_t table[kNoiseWeightEntries])
{
    std::memset(table, 0, sizeof(int32_t) * kNoiseWeightEntries);
    table[kCentre] = 100;
    const double s2 = sigma * sigma;
    for (int d = 1; d <= 63; ++d) {
        // A Gaussian in whole percent, cut off beyond a difference of 63. For sigma 10, difference
        // 10 weighs 36 and 22 already truncates to 0. With sigma 0 only equal values count.
        const double w = s2 > 0 ? 100.0 * std::exp(-double(int64_t(d) * d) / s2) : 0.0;
        const int32_t v = static_cast<int32_t>(w);
        table[kCentre + d] = v;
        table[kCentre - d] = v;
    }
}

NoiseSlices noiseSlicesFor(int32_t pixels, uint32_t processors)
{
    uint32_t workers = processors == 0 ? 1 : processors;
    if (workers > kMaxWorkers)
        workers = kMaxWorkers;
    if (pixels < kSplitFrom)
        workers = 1;
    if (workers == 1)
        return { 1, pixels, pixels };
    // Slices are rounded down to an even pixel count and the last takes the remainder: 100001
    // pixels on 3 workers give 33332, 33332 and 33337. The split threshold and the worker limit
    // keep a slice from becoming empty.
    const int32_t slice = (pixels / int32_t(workers)) & ~1;
    return { workers, slice, pixels - slice * int32_t(workers - 1) };
}

void temporalFilter5(int32_t pixels, const void* tm2, const void* tm1, const void* t, const void* tp1,
                     const void* tp2, void* output, double sigma, int32_t strength, int32_t bitDepth,
                     const uint16_t* table)
{
    // Worker frame order: t-2, t-1, t, t+1, t+2.
    const void* frames[5] = { tm2, tm1, t, tp1, tp2 };
    runFilter(pixels, frames, 5, output, sigma, strength, bitDepth, table);
}

// frames[4] is the frame being filtered and frames[3] the one blended into it when strength is not
// 0.
void temporalFilter9(int32_t pixels, const void* const frames[9], void* output, double sigma, int32_t strength,
                     int32_t bitDepth, const uint16_t* table)
{
    if (!frames)
        return;
    runFilter(pixels, frames, 9, output, sigma, strength, bitDepth, table);
}
