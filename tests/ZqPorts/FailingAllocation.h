#pragma once
// Makes the global operator new fail on request, so that a test can see that
// no std::bad_alloc leaves the library: its functions report failure in
// their results and never throw. Include from one source file of a test
// program only, since it replaces the program's operator new and delete.

#include <atomic>
#include <cstdlib>
#include <new>

namespace failingAllocation {

// Allocations that still succeed before every further one fails; negative:
// none fails.
inline std::atomic<int> allowed { -1 };

// Fails every allocation after the first `allow` ones while it lives.
struct Scope {
    explicit Scope(int allow) { allowed.store(allow); }
    ~Scope() { allowed.store(-1); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

} // namespace failingAllocation

namespace failingAllocation {

inline void* allocate(std::size_t size)
{
    int left = allowed.load();
    while (left >= 0) {
        if (left == 0)
            throw std::bad_alloc();
        if (allowed.compare_exchange_weak(left, left - 1))
            break;
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

inline void* allocateOrNull(std::size_t size) noexcept
{
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace failingAllocation

// Every plain form is replaced, so that what one form allocates another may
// free (the address sanitizer checks that the pairs match).
void* operator new(std::size_t size) { return failingAllocation::allocate(size); }
void* operator new[](std::size_t size) { return failingAllocation::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return failingAllocation::allocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return failingAllocation::allocateOrNull(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
