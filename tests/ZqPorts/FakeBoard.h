#pragma once
// A simulated board register window for the mailbox, flash and lens
// classes: plain words, a firmware hook that runs after every store, and a
// clock that advances on waits instead of spinning.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

struct FakeBoard
{
    std::map<uint32_t, uint32_t> words;
    struct Access
    {
        bool write;
        uint32_t offset;
        uint32_t value;
    };
    std::vector<Access> accesses;
    // Called after each store; may change any word (the board's answer).
    std::function<void(FakeBoard&, uint32_t offset, uint32_t value)> onWrite;
    // Called before each load; may change the word read.
    std::function<void(FakeBoard&, uint32_t offset)> onRead;
    uint64_t microseconds = 0;

    uint32_t read(uint32_t offset)
    {
        if (onRead) onRead(*this, offset);
        uint32_t v = words[offset];
        accesses.push_back({false, offset, v});
        return v;
    }
    void write(uint32_t offset, uint32_t value)
    {
        words[offset] = value;
        accesses.push_back({true, offset, value});
        if (onWrite) onWrite(*this, offset, value);
    }
    std::vector<Access> writes() const
    {
        std::vector<Access> out;
        for (const auto& a : accesses)
            if (a.write) out.push_back(a);
        return out;
    }
};
