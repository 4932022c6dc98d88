#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>

namespace wdx::jobs {

// A job stopped because its cancel was asked: nothing of it is kept.
class JobCancelled : public std::runtime_error {
public:
    JobCancelled();
};

// What a job running on a SessionWorker tells while it works, and what it is
// asked: written by the worker, read by the window's thread (every member is
// safe to use from both). The worker shows it as the job's progress and
// uses it to stop the job.
class JobProgress {
public:
    // How many steps the work has, when known; 0 for not known.
    void setMaximum(std::int64_t maximum);
    // The steps done so far; never throws (it may be put back from a
    // destructor).
    void setPosition(std::int64_t position);
    // Moves to the position, then throws JobCancelled when a cancel was
    // asked: every step is a point where the job stops.
    void advance(std::int64_t position) {
        setPosition(position);
        checkCancelled();
    }
    // Throws JobCancelled when a cancel was asked and the job still takes it.
    void checkCancelled() const;

    // From here on the job can no longer be undone (its transaction has
    // committed): a cancel asked now is ignored, and one asked before but
    // not yet met is dropped, also on the server. Returns whether a cancel
    // was dropped.
    bool passPointOfNoReturn();
    bool cancellable() const;

    std::int64_t position() const { return m_position.load(std::memory_order_relaxed); }
    std::int64_t maximum() const { return m_maximum.load(std::memory_order_relaxed); }
    bool cancelRequested() const { return m_cancelRequested.load(); }

private:
    friend class SessionWorker;
    // Asks the job to stop, and the server with it; false when the job can
    // no longer be stopped.
    bool requestCancel();
    // stopServer stops the server's call under way; dropServerStop takes
    // back a stop that met no call.
    void reset(std::function<void()> stopServer, std::function<void()> dropServerStop);

    std::atomic<std::int64_t> m_position{0};
    std::atomic<std::int64_t> m_maximum{0};
    std::atomic<bool> m_cancelRequested{false};
    // Guards the pair of the request and the point of no return.
    mutable std::mutex m_mutex;
    bool m_cancellable = true;
    std::function<void()> m_stopServer;
    std::function<void()> m_dropServerStop;
};

} // namespace wdx::jobs
