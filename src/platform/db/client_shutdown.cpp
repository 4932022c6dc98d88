#include "db/client_shutdown.h"

#include "db/errors.h"

#include <ibase.h>

namespace wdx::db {

namespace {

// Asked before the library shuts down: a non-zero answer cancels it.
int confirmShutdown(const int reason, const int /*mask*/, void* /*arg*/) {
    return reason == fb_shutrsn_signal ? 1 : 0;
}

} // namespace

void keepConnectionsAtSignals() {
    ISC_STATUS_ARRAY status{};
    fb_shutdown_callback(status, confirmShutdown, fb_shut_confirmation, nullptr);
    checkStatus(status);
}

} // namespace wdx::db
