#pragma once

namespace wdx::db {

// The client library installs handlers of its own for SIGINT and SIGTERM
// when it attaches the first database; at such a signal it shuts every
// connection and leaves the program running. After this call it still runs
// the handlers that were installed before it (the program's own), but no
// longer shuts the connections: the program ends at the signal itself, in
// its own way. Call once, before the first attach.
void keepConnectionsAtSignals();

} // namespace wdx::db
