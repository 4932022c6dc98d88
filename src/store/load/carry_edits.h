#pragma once

#include "store/column_grants.h"
#include "store/edit_rules.h"
#include "store/slot_failure.h"
#include "store/slot_key.h"

#include <vector>

namespace wdx::store {

class ObjectCatalogue;
class PrivList;

// One edit that waits to be saved: what it asks of its slot, as the list's
// current copy holds it (the grantor is the login's, whoever makes it).
struct PendingEdit {
    SlotKey slot;
    bool granted = false;
    bool grantOption = false;
    // Asked on these columns only when not empty; else on the whole object.
    ColumnGrants columns;
    friend bool operator==(const PendingEdit&, const PendingEdit&) = default;
};
using PendingEditList = std::vector<PendingEdit>;

// The edits pending in the list, in the order of its changed slots.
PendingEditList pendingEditsOf(const PrivList& list);

// Puts the edits onto `to`, a fresh load of the database they were made on
// with its catalogue, as the window's edits make them for `login`: each
// whose object the catalogue still lists, whose grantee still exists (a
// user always does), and whose slot the edit rules let the login change as
// the database holds it now. An edit that asks for what the database
// already holds is no edit any more. Returns the edits not kept, with why.
SlotFailures carryEdits(const PendingEditList& edits, PrivList& to,
                        const ObjectCatalogue& catalogue, const Login& login);
// The same with the edits pending in `from`.
SlotFailures carryEdits(const PrivList& from, PrivList& to, const ObjectCatalogue& catalogue,
                        const Login& login);

} // namespace wdx::store
