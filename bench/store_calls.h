#pragma once

// The benchmarks' calls on the privilege store, each in one function, so
// that a change of the store's interface is met here alone.

namespace wdx::bench {

// Loads everything the windows read of the privileges (catalogue, rows and
// what the store derives from them) on the store's default connection.
void loadStore();

// Empties the store, as it is before a run's first load.
void emptyStore();

struct StoreSize {
    long grantees = 0;
    long objects = 0;
    // The records the store keeps: a grantee's on an object that it holds
    // or held anything on.
    long records = 0;
};
StoreSize storeSize();

} // namespace wdx::bench
