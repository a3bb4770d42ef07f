// A target for checking the replay driver itself: an input starting with
// "crash" aborts inside the run; "late" makes the process abort at exit,
// after every input has been run, as a leak report at exit does.

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size >= 5 && std::memcmp(data, "crash", 5) == 0)
        std::abort();
    static bool registered = false;
    if (!registered && size >= 4 && std::memcmp(data, "late", 4) == 0) {
        registered = true;
        std::atexit([] { std::abort(); });
    }
    return 0;
}
