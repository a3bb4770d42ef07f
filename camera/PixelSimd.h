#pragma once

// Vector types and run-time dispatch shared by the pixel kernels. The kernels
// are written once with the compiler's portable vector extensions; the
// clones below compile each for a newer instruction set as well, and the
// loader picks the best one for the processor at start-up. The shipped build
// thus stays runnable on any x86-64 while using byte shuffles (SSSE3) and
// 256-bit loops (AVX2) where they exist.

#include <cstdint>
#include <cstring>

// A file may define KXV_PIXEL_CLONES (empty) before including this to get
// the baseline code alone; the tests do, to check the portable path too.
#ifndef KXV_PIXEL_CLONES
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KXV_PIXEL_CLONES __attribute__((target_clones("avx2", "sse4.2", "default")))
#else
#define KXV_PIXEL_CLONES
#endif
// Kernels whose 256-bit form the compiler does not find by itself from the
// portable code get one written with AVX2 intrinsics, chosen at run time.
#if defined(__x86_64__) && defined(__GNUC__)
#define KXV_PIXEL_AVX2 1
#endif
#endif

// Byte shuffles by constant indices, 0-15 from the first register and 16-31
// from the second. GCC takes the indices as a mask vector, clang as the
// builtin's own arguments; the kernels name them once through these.
#if defined(__clang__)
#define KXV_SHUFFLE(v, ...) __builtin_shufflevector((v), (v), __VA_ARGS__)
#define KXV_SHUFFLE2(a, b, ...) __builtin_shufflevector((a), (b), __VA_ARGS__)
#else
#define KXV_SHUFFLE(v, ...) __builtin_shuffle((v), pixelsimd::u8x16{__VA_ARGS__})
#define KXV_SHUFFLE2(a, b, ...) __builtin_shuffle((a), (b), pixelsimd::u8x16{__VA_ARGS__})
#endif

namespace pixelsimd {

typedef uint8_t u8x16 __attribute__((vector_size(16)));
typedef uint16_t u16x8 __attribute__((vector_size(16)));

template <typename V, typename T>
inline V load(const T* p)
{
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename V, typename T>
inline void store(T* p, V v)
{
    std::memcpy(p, &v, sizeof v);
}

} // namespace pixelsimd
