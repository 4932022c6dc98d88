#pragma once

#include <atomic>
#include <cstdint>

namespace wdx::db {

// The calls of the client library that returned on one thread, counted for a
// watcher on another: a count that stands still while a call is under way
// tells that the server has not answered it.
class CallCount {
public:
    std::uint64_t returned() const noexcept { return m_count.load(std::memory_order_relaxed); }
    void noteReturned() noexcept { m_count.fetch_add(1, std::memory_order_relaxed); }

private:
    std::atomic<std::uint64_t> m_count{0};
};

// While it lives, every call of this layer on the thread that made it counts
// on the given count when it returns (failed or not). One watch per thread
// at a time; the count must outlive it.
class CallWatch {
public:
    explicit CallWatch(CallCount& count) noexcept;
    ~CallWatch();
    CallWatch(const CallWatch&) = delete;
    CallWatch& operator=(const CallWatch&) = delete;

private:
    CallCount* m_previous;
};

// Counts a returned call on the thread's watch, if it has one.
void noteCallReturned() noexcept;

} // namespace wdx::db
