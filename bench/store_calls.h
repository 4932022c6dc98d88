#pragma once

// The benchmarks' calls on the privilege store, each in one function, so
// that a change of the store's interface is met here alone.

#include <cstddef>
#include <string>

namespace wdx::effective {
struct AccessInput;
}

namespace wdx::store {
class StoreSession;
}

namespace wdx::bench {

// Loads everything the windows read of the privileges (catalogue, rows and
// what the store derives from them) on the session's connection.
void loadStore(store::StoreSession& session);

// Empties the session's store, as it is before a run's first load.
void emptyStore(store::StoreSession& session);

struct StoreSize {
    long grantees = 0;
    long objects = 0;
    // The records the store keeps: a grantee's on an object that it holds
    // or held anything on.
    long records = 0;
};
StoreSize storeSize(const store::StoreSession& session);

// One pass over every record the store keeps, taking none: the least any
// answer taken from the store costs. Returns the records passed.
std::size_t scanStore(const store::StoreSession& session);
// The database's objects with their owners, columns and bases, as the
// effective views read them once per connection.
effective::AccessInput readObjects(store::StoreSession& session);
// What the effective views compute from the store: the view of one user
// with any of her roles (returns her holdings) and the reverse view of one
// object (returns its holders), each from the rows its scope takes.
std::size_t userViewFromStore(const store::StoreSession& session,
                              const effective::AccessInput& objects, const std::string& user);
std::size_t objectViewFromStore(const store::StoreSession& session,
                                const effective::AccessInput& objects, const std::string& relation);

} // namespace wdx::bench
