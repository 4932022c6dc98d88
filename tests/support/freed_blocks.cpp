/*
 * Replaces the global operator new and delete of the program it is linked into, so that a test can
 * see what memory still contains at the moment it is given back. Each block carries its size,
 * which lets release search its bytes for the needle and copy the watched block before freeing it.
 * A FreedBlocks object switches this on for its lifetime. The state is one global, so only one
 * such object may exist at a time.
 */
#include "support/freed_blocks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Each block carries its size in a header before the bytes handed out.
constexpr std::size_t Header = alignof(std::max_align_t);

// Fixed storage throughout, so that recording inside release never has to allocate.
struct Watch {
    bool active = false;
    const char* needle = nullptr;
    std::size_t needleSize = 0;
    const void* watched = nullptr;
    int holding = 0;
    int freed = 0;
    // Filled when the watched block goes; large enough for a test's secrets.
    char watchedBytes[4096];
    std::size_t watchedSize = 0;
};
Watch watch;

// With a Header of 16, a request for 24 bytes takes 40 and returns the address 16 bytes in, which
// keeps the alignment malloc gave. A request for 0 bytes still gets a block of its own.
void* allocate(std::size_t size) {
    void* block = std::malloc(size + Header);
    if (!block)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    return static_cast<char*>(block) + Header;
}

// The last start tried is size - needleSize: 10 bytes and a needle of 4 give 0 to 6. An empty
// needle is never found.
bool holds(const char* bytes, std::size_t size, const char* needle, std::size_t needleSize) {
    if (needleSize == 0 || size < needleSize)
        return false;
    for (std::size_t i = 0; i + needleSize <= size; ++i) {
        if (std::memcmp(bytes + i, needle, needleSize) == 0)
            return true;
    }
    return false;
}

void release(void* p) noexcept {
    if (!p)
        return;
    // Steps back to the address malloc returned; only pointers from allocate may come here.
    char* block = static_cast<char*>(p) - Header;
    const std::size_t size = *reinterpret_cast<std::size_t*>(block);
    if (watch.active) {
        watch.active = false; // what follows allocates nothing, but stay safe
        ++watch.freed;
        const char* bytes = static_cast<const char*>(p);
        // Counts blocks, not occurrences: a needle found twice in one block adds one.
        if (holds(bytes, size, watch.needle, watch.needleSize))
            ++watch.holding;
        // Matches only the start of a block as new returned it. Should the address be handed out
        // and freed again, the later bytes replace the earlier ones.
        if (p == watch.watched) {
            watch.watchedSize = std::min(size, sizeof watch.watchedBytes);
            std::memcpy(watch.watchedBytes, bytes, watch.watchedSize);
        }
        watch.active = true;
    }
    std::free(block);
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// The nothrow forms must report failure as null, so the exception from allocate ends here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
// The size passed in is not needed, since the header has it.
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}

namespace wdx::test {

namespace {
// Owns the bytes that watch.needle points to, so it has to outlive the watching.
std::string needleText;
}

FreedBlocks::FreedBlocks(std::string needle, const void* watched) {
    needleText = std::move(needle);
    // Clears the counts and bytes of an earlier use; active is set last, once the needle is in
    // place.
    watch = Watch{};
    watch.needle = needleText.data();
    watch.needleSize = needleText.size();
    watch.watched = watched;
    watch.active = true;
}

FreedBlocks::~FreedBlocks() {
    watch.active = false;
}

int FreedBlocks::holdingNeedle() const {
    return watch.holding;
}

int FreedBlocks::freed() const {
    return watch.freed;
}

// Empty until the watched block is freed, and cut at 4096 bytes.
std::string FreedBlocks::watchedBytes() const {
    return std::string(watch.watchedBytes, watch.watchedSize);
}

} // namespace wdx::test
