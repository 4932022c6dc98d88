#pragma once

#include "store/edit_rules.h"
#include "store/slot_failure.h"

namespace wdx::store {

class ObjectCatalogue;
class PrivList;

// Puts the edits pending in `from` onto `to`, a fresh load of the same
// database with its catalogue, as the window's edits make them for `login`:
// each whose object the catalogue still lists, whose grantee still exists
// (a user always does), and whose slot the edit rules let the login change
// as the database holds it now. An edit that asks for what the database
// already holds is no edit any more. Returns the edits not kept, with why.
SlotFailures carryEdits(const PrivList& from, PrivList& to, const ObjectCatalogue& catalogue,
                        const Login& login);

} // namespace wdx::store
