#pragma once

// Loading the store against a plain fetch of the same rows through the same
// client library, on one connection, with the resident memory the load adds.
#include "db/forward.h"
#include "store_calls.h"

namespace wdx::bench {

struct LoadFigures {
    int rounds = 0;
    double fetchSeconds = 0; // median of the rounds
    double loadSeconds = 0;  // median of the rounds
    // The resident memory added by a load into the empty store.
    double memoryBytes = 0;
    long privilegeRows = 0;
    StoreSize size;

    // Resident memory per grantee and catalogue object.
    double bytesPerRecord() const {
        return memoryBytes /
               (static_cast<double>(size.grantees) * static_cast<double>(size.objects));
    }
};

// Warms the server's cache, measures the memory of one load, then times
// `rounds` plain fetches and loads.
// The plain fetches run on the session's connection and transaction; the
// session is left loaded.
LoadFigures measureLoad(store::StoreSession& session, int rounds);

// Every figure but the ratio, one to a line.
void printLoadFigures(const LoadFigures& figures);

} // namespace wdx::bench
