#pragma once

#include "effective/access_index.h"
#include "store_access/access_scope.h"

#include <memory>
#include <string_view>

namespace wdx::store {
class PrivList;
}

namespace wdx::store_access {

// What the computation answers from, twice: what the database holds now
// (the store's saved copy) and what it will hold once the pending edits are
// saved (the current copy, with what the save takes down the chain).
struct AccessIndexes {
    std::shared_ptr<const effective::AccessIndex> now;
    // The same index as now when nothing is pending.
    std::shared_ptr<const effective::AccessIndex> afterSaving;

    bool pending() const { return now != afterSaving; }
};

// The two inputs of the scope: the objects (with their owners, columns and
// bases, and the database's owner: readAccessObjects) and the store's rows
// that the scope takes. The store keeps one row per slot and column: where
// the database holds the same privilege from several grantors, the input
// names the grantor the store keeps (the one the grid shows).
struct AccessInputs {
    effective::AccessInput now;
    effective::AccessInput afterSaving;
    bool pending = false;
};
AccessInputs storeAccessInputs(const store::PrivList& list, const effective::AccessInput& objects,
                               std::string_view connectedUser, const AccessScope& scope);

AccessIndexes storeAccessIndexes(const store::PrivList& list, const effective::AccessInput& objects,
                                 std::string_view connectedUser, const AccessScope& scope);

} // namespace wdx::store_access
