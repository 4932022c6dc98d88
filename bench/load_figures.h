#pragma once

// Loading the store against a plain fetch of the rows it reads, the load's
// own query through the same client library in the same kind of
// transaction, on one connection, with the resident memory the load adds.
#include "db/forward.h"
#include "store_calls.h"

namespace wdx::bench {

struct LoadFigures {
    int rounds = 0;
    double fetchSeconds = 0; // median of the rounds
    double loadSeconds = 0;  // median of the rounds
    // The median of each round's load over its fetch: a round's two timings
    // share the machine's state of the moment.
    double ratio = 0;
    // The resident memory added by a load into the empty store.
    double memoryBytes = 0;
    long privilegeRows = 0;
    StoreSize size;

    // Resident memory per privilege row read, and per record the store
    // holds (a grantee's slots on one object that hold or held anything).
    double bytesPerRow() const { return memoryBytes / static_cast<double>(privilegeRows); }
    double bytesPerRecord() const { return memoryBytes / static_cast<double>(size.records); }
};

// Reads every row of the load's query once, touching every column as the
// load reads it, in a transaction of that isolation on the given
// connection: what a load must read at the least, and nothing more.
// Returns a checksum of what it read.
std::size_t plainFetch(db::Connection& connection, db::Transaction& transaction,
                       bool snapshot = false);

// Warms the server's cache, measures the memory of one load, then times
// `rounds` plain fetches and loads.
// The plain fetches run on the session's connection and transaction; the
// session is left loaded.
LoadFigures measureLoad(store::StoreSession& session, int rounds);

// Every figure but the ratio, one to a line.
void printLoadFigures(const LoadFigures& figures);

} // namespace wdx::bench
