// The driver a fuzz target gets when it is not built for libFuzzer: runs
// every seed of the corpus once, then mutations of them (bits flipped, bytes
// set, ranges cut, copied or spliced from another seed) drawn from a fixed
// random sequence until the time is up, so a run is repeatable. A crash ends
// the program, which fails its test; the input that did it is written to
// replay-crash.bin in the working folder first. A report that comes after
// the last input (a leak check at exit) has no input of its own and leaves
// that file as it is.
//
// fuzz_x [-seconds=N] [-runs=N] <corpus folder or file>...

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// The input being run. Plain storage that no exit handler frees: the
// signal handler may run while static objects are destroyed (a sanitizer's
// leak report aborts then), and must not touch freed memory.
const uint8_t* g_current = nullptr;
size_t g_currentSize = 0;
volatile sig_atomic_t g_running = 0;

void saveCurrent(int sig)
{
    // Only a crash inside an input belongs to that input; anything later
    // would overwrite the file with one that did nothing wrong.
    if (g_running) {
        if (FILE* f = std::fopen("replay-crash.bin", "wb")) {
            std::fwrite(g_current, 1, g_currentSize, f);
            std::fclose(f);
        }
    }
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

bool readFile(const std::string& path, std::vector<uint8_t>& out)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    out.clear();
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        out.insert(out.end(), buffer, buffer + n);
    std::fclose(f);
    return true;
}

void collect(const std::string& path, std::vector<std::vector<uint8_t>>& seeds)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return;
    if (S_ISREG(st.st_mode)) {
        std::vector<uint8_t> bytes;
        if (readFile(path, bytes))
            seeds.push_back(std::move(bytes));
        return;
    }
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return;
    std::vector<std::string> names;
    while (dirent* e = readdir(dir))
        if (e->d_name[0] != '.')
            names.push_back(e->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    for (const std::string& n : names)
        collect(path + "/" + n, seeds);
}

struct Random
{
    uint64_t state = 0x9E3779B97F4A7C15ull;
    uint64_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    size_t below(size_t n) { return n ? size_t(next() % n) : 0; }
};

void mutate(std::vector<uint8_t>& v, const std::vector<std::vector<uint8_t>>& seeds, Random& r)
{
    static const uint8_t kInteresting[] = {0, 1, 0x7F, 0x80, 0xFF, '0', '9', '-', '<', '>', '|', '/', '\n'};
    const int steps = 1 + int(r.below(4));
    for (int s = 0; s < steps; ++s) {
        switch (r.below(8)) {
        case 0: // flip a bit
            if (!v.empty())
                v[r.below(v.size())] ^= uint8_t(1u << r.below(8));
            break;
        case 1: // set a byte to a random or telling value
            if (!v.empty())
                v[r.below(v.size())] =
                    r.below(2) ? uint8_t(r.next()) : kInteresting[r.below(sizeof kInteresting)];
            break;
        case 2: { // a 32-bit word to an edge value
            if (v.size() >= 4) {
                static const uint32_t kWords[] = {0, 1, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFu, 0x10000u};
                const uint32_t w = kWords[r.below(sizeof kWords / sizeof *kWords)];
                std::memcpy(v.data() + r.below(v.size() - 3), &w, 4);
            }
            break;
        }
        case 3: // cut the tail
            v.resize(r.below(v.size() + 1));
            break;
        case 4: { // remove a range
            if (!v.empty()) {
                const size_t at = r.below(v.size());
                const size_t n = std::min(v.size() - at, 1 + r.below(16));
                v.erase(v.begin() + long(at), v.begin() + long(at + n));
            }
            break;
        }
        case 5: { // insert random bytes
            const size_t at = r.below(v.size() + 1);
            const size_t n = 1 + r.below(8);
            std::vector<uint8_t> bytes(n);
            for (uint8_t& b : bytes)
                b = uint8_t(r.next());
            v.insert(v.begin() + long(at), bytes.begin(), bytes.end());
            break;
        }
        case 6: { // copy a range of itself elsewhere
            if (!v.empty() && v.size() < (1u << 20)) {
                const size_t from = r.below(v.size());
                const size_t n = std::min(v.size() - from, 1 + r.below(64));
                std::vector<uint8_t> part(v.begin() + long(from), v.begin() + long(from + n));
                v.insert(v.begin() + long(r.below(v.size() + 1)), part.begin(), part.end());
            }
            break;
        }
        default: { // splice with another seed
            const std::vector<uint8_t>& other = seeds[r.below(seeds.size())];
            const size_t keep = r.below(v.size() + 1);
            const size_t from = r.below(other.size() + 1);
            v.resize(keep);
            v.insert(v.end(), other.begin() + long(from), other.end());
            break;
        }
        }
    }
}

void run(const std::vector<uint8_t>& input)
{
    // Sized exactly, so that a sanitizer build catches any read past the end;
    // an empty input still comes with a pointer, as libFuzzer gives it. A
    // separate copy from the one the target reads: a target that writes
    // over its input must not change what is saved.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[input.size()]);
    std::unique_ptr<uint8_t[]> kept(new uint8_t[input.size()]);
    if (!input.empty()) {
        std::memcpy(exact.get(), input.data(), input.size());
        std::memcpy(kept.get(), input.data(), input.size());
    }
    g_current = kept.get();
    g_currentSize = input.size();
    g_running = 1;
    LLVMFuzzerTestOneInput(exact.get(), input.size());
    g_running = 0;
    g_current = nullptr;
    g_currentSize = 0;
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = 2;
    long runs = -1;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-seconds=", 9) == 0)
            seconds = std::atof(argv[i] + 9);
        else if (std::strncmp(argv[i], "-runs=", 6) == 0)
            runs = std::atol(argv[i] + 6);
        else
            inputs.push_back(argv[i]);
    }
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::vector<uint8_t>> seeds;
    for (const std::string& in : inputs)
        collect(in, seeds);
    if (seeds.empty()) {
        std::fprintf(stderr, "replay: no seeds in the given corpus\n");
        return 1;
    }
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(sig, saveCurrent);
    for (const auto& seed : seeds)
        run(seed);
    Random random;
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::microseconds(int64_t(seconds * 1e6));
    long done = 0;
    std::vector<uint8_t> input;
    while ((runs < 0 || done < runs) && (runs >= 0 || std::chrono::steady_clock::now() < end)) {
        input = seeds[random.below(seeds.size())];
        mutate(input, seeds, random);
        run(input);
        ++done;
    }
    std::printf("replay: %zu seeds, %ld mutations, no crash\n", seeds.size(), done);
    return 0;
}
