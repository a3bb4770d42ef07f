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

void* operator new(std::size_t size)
{
    int left = failingAllocation::allowed.load();
    while (left >= 0) {
        if (left == 0)
            throw std::bad_alloc();
        if (failingAllocation::allowed.compare_exchange_weak(left, left - 1))
            break;
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
