#pragma once
// Edge-preserving temporal average: each pixel is combined with the same
// pixel of neighbouring frames, each neighbour weighted by how close its
// value is to the centre value. Large images are split over one worker per
// processor.

#include <cstdint>

// Weight table entries: index 4095 + (neighbour - centre).
constexpr int kNoiseWeightEntries = 8192;
void buildNoiseWeights(double sigma, int32_t table[kNoiseWeightEntries]);

// Filters `pixels` pixels of the centre frame t with the neighbours t-2,
// t-1, t+1, t+2. Bit depth 8 takes 8-bit frames; then with a table
// (256 entries) the output is u16, else u8. Above 8 the frames and the
// output are u16 and the table is ignored.
void temporalFilter5(int32_t pixels, const void* tm2, const void* tm1, const void* t, const void* tp1,
                     const void* tp2, void* output, double sigma, int32_t strength, int32_t bitDepth,
                     const uint16_t* table);

// The same over eight neighbours, t-4 to t+4.
void temporalFilter9(int32_t pixels, const void* const frames[9], void* output, double sigma, int32_t strength,
                     int32_t bitDepth, const uint16_t* table);

// Worker count and slice for a pixel count on a machine with `processors`.
struct NoiseSlices {
    uint32_t workers;
    int32_t slice;
    int32_t last;
};
NoiseSlices noiseSlicesFor(int32_t pixels, uint32_t processors);
