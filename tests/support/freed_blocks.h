#pragma once

// What the program's own allocations held when they were freed. A test
// binary that links freed_blocks.cpp replaces the global operator new and
// delete (which the standard allows) to look at each block as it goes.

#include <cstddef>
#include <string>
#include <string_view>

namespace wdx::test {

// While it lives, counts the blocks freed through operator delete that still
// held `needle`, and keeps what the block at `watched` held when it was freed.
class FreedBlocks {
public:
    explicit FreedBlocks(std::string needle, const void* watched = nullptr);
    ~FreedBlocks();
    FreedBlocks(const FreedBlocks&) = delete;
    FreedBlocks& operator=(const FreedBlocks&) = delete;

    // Blocks freed with the needle in them.
    int holdingNeedle() const;
    // Blocks freed at all (so that a test can tell it saw something).
    int freed() const;
    // The bytes of the watched block as it was freed; empty until then.
    std::string watchedBytes() const;
};

} // namespace wdx::test
