#pragma once

#include "store/slot_key.h"

#include <string>
#include <vector>

namespace wdx::store {

class ObjectCatalogue;
class PrivList;

// What the grants of two databases have apart from the slots they share.
struct OneSided {
    std::vector<ObjectRef> sourceObjects;
    std::vector<ObjectRef> targetObjects;
    std::vector<Grantee> sourceGrantees;
    std::vector<Grantee> targetGrantees;
};

// Edits the target's current copy so that every slot of an object and a
// grantee both databases have holds what the source's holds (granted,
// option, and the columns of a privilege granted on some columns only; the
// grantor becomes `grantor`, in whose name a save would run). A database
// has the grantees that hold anything in it and the roles it defines.
// Returns what exists on one side only, which it leaves alone. The target's
// change count is the number of slots that differ.
OneSided matchGrants(const PrivList& source, const ObjectCatalogue& sourceCatalogue,
                     PrivList& target, const ObjectCatalogue& targetCatalogue,
                     std::string_view grantor);

} // namespace wdx::store
