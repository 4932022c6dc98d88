#pragma once

#include "store/slot_key.h"

#include <map>
#include <string_view>

namespace wdx::store {
class PrivList;
}

namespace wdx::store_access {

using RowsByObject = std::map<store::ObjectRef, store::PrivilegeRows>;

// The rows the database will hold on the objects of the list's pending
// edits once they are saved, from the rows held on them now (every row on
// those objects, as the saved copy gives them): each changed slot as the
// save writes it, in the connected user's name (revokes of other grantors'
// rows in theirs), followed in the store's model of the server, so that the
// grants a user passed on go down the chain with her last grant option.
// A forecast: the save itself plans from the rows the database holds when
// it runs, and the server may refuse a slot.
struct SavingForecast {
    RowsByObject rows;
    // The rows the save takes down the chain, not asked to.
    store::PrivilegeRows chained;
};
SavingForecast rowsAfterSaving(const store::PrivList& list, RowsByObject rowsNow,
                               std::string_view connectedUser);

} // namespace wdx::store_access
