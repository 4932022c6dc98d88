/*
 * Routes returned calls to the count that the calling thread watches, through a per-thread
 * pointer.
 */
#include "db/call_watch.h"

namespace wdx::db {

namespace {

thread_local CallCount* t_watched = nullptr;

} // namespace

CallWatch::CallWatch(CallCount& count) noexcept
    : m_previous(t_watched) {
    t_watched = &count;
}

CallWatch::~CallWatch() {
    // Puts back what was set before, null when there was none.
    t_watched = m_previous;
}

void noteCallReturned() noexcept {
    if (CallCount* count = t_watched)
        count->noteReturned();
}

} // namespace wdx::db
