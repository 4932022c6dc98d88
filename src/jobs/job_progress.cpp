/*
 * Carries a job's progress and its cancel request between threads. Position and maximum are plain
 * atomic stores, while whether the job can still be cancelled is decided under one mutex. reset
 * prepares the object for a job, checkCancelled turns a pending request into an exception, and
 * passPointOfNoReturn ends the time in which requestCancel succeeds.
 */
#include "jobs/job_progress.h"

namespace wdx::jobs {

JobCancelled::JobCancelled()
    : std::runtime_error("Cancelled: nothing of it was kept.") {}

void JobProgress::setMaximum(std::int64_t maximum) {
    m_maximum.store(maximum, std::memory_order_relaxed);
}

void JobProgress::setPosition(std::int64_t position) {
    m_position.store(position, std::memory_order_relaxed);
}

void JobProgress::checkCancelled() const {
    // Without a request this returns before taking the lock, which keeps frequent calls cheap.
    if (!m_cancelRequested.load())
        return;
    const std::lock_guard lock(m_mutex);
    if (m_cancellable)
        throw JobCancelled();
}

bool JobProgress::passPointOfNoReturn() {
    const std::lock_guard lock(m_mutex);
    m_cancellable = false;
    // Takes back a request that came before this point but was not yet acted on, and reports
    // whether there was one.
    const bool dropped = m_cancelRequested.exchange(false);
    if (dropped && m_dropServerStop)
        m_dropServerStop();
    return dropped;
}

bool JobProgress::cancellable() const {
    const std::lock_guard lock(m_mutex);
    return m_cancellable;
}

bool JobProgress::requestCancel() {
    const std::lock_guard lock(m_mutex);
    if (!m_cancellable)
        return false;
    m_cancelRequested.store(true);
    // Under the lock, so that the point of no return cannot pass between
    // the request and the server's stop.
    if (m_stopServer)
        m_stopServer();
    return true;
}

void JobProgress::reset(std::function<void()> stopServer, std::function<void()> dropServerStop) {
    const std::lock_guard lock(m_mutex);
    m_stopServer = std::move(stopServer);
    m_dropServerStop = std::move(dropServerStop);
    m_position.store(0);
    m_maximum.store(0);
    m_cancelRequested.store(false);
    m_cancellable = true;
}

} // namespace wdx::jobs
