#pragma once

#include "effective/access_index.h"
#include "store/slot_key.h"
#include "store_access/access_scope.h"

#include <memory>
#include <set>
#include <string>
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

// The store's rows that one scope takes, read in one pass over the store,
// with the objects (their owners, columns and bases, and the database's
// owner: readAccessObjects) they are answered with. The store keeps one row
// per slot and column: where the database holds the same privilege from
// several grantors, the rows name the grantor the store keeps (the one the
// grid shows).
class StoreRows {
public:
    // The list must outlive the rows' use of it; the objects are shared.
    StoreRows(const store::PrivList& list, std::shared_ptr<const effective::AccessInput> objects,
              std::string connectedUser, const AccessScope& scope);

    bool pending() const { return m_pending; }
    // Made once, on the first call.
    const AccessIndexes& indexes() const;
    // With the rows that the chains behind the rows on the object need, each
    // grantor's looked up in the list (what one cell's why needs); the
    // indexes themselves when the object's rows are all taken already.
    AccessIndexes indexesWithChainsOn(const store::ObjectRef& object) const;

    // The grantee's rows of that kind on the object that saving takes down
    // the chain (its grantor's last grant option goes), without being asked.
    store::PrivilegeRows chainedOf(const store::Grantee& grantee, const store::ObjectRef& object,
                                   store::PrivilegeKind kind) const;

private:
    AccessIndexes indexesOf(const store::PrivilegeRows& added) const;
    // The grantors' rows on the object, up the chains, that are not taken.
    store::PrivilegeRows chainRows(const store::ObjectRef& object) const;

    const store::PrivList& m_list;
    std::shared_ptr<const effective::AccessInput> m_objects;
    // In the order of their keys.
    store::PrivilegeRows m_now;
    store::PrivilegeRows m_afterSaving;
    store::PrivilegeRows m_chained;
    bool m_pending = false;
    // The objects whose every row is taken.
    std::set<store::ObjectRef> m_whole;
    mutable AccessIndexes m_indexes;
};

// The indexes of the scope at once (its chainsOn looked up as well).
AccessIndexes storeAccessIndexes(const store::PrivList& list, const effective::AccessInput& objects,
                                 std::string_view connectedUser, const AccessScope& scope);

} // namespace wdx::store_access
