#pragma once

#include "effective/object_access.h"
#include "effective/reach.h"
#include "store/slot_key.h"

#include <string>
#include <utility>
#include <vector>

namespace wdx::mainwin {

// Who reaches one object through other objects, and whose privileges on it
// fail in use.
struct ObjectReach {
    std::vector<effective::Reacher> reachers;
    // Each with its holder: a user, or PUBLIC.
    std::vector<std::pair<std::string, effective::FailingPrivilege>> failing;
};

// What a login holds on these objects alone, in the order of a whole view:
// all a walk along ways among them asks of her.
effective::UserPrivileges privilegesOn(const effective::AccessIndex& index,
                                       const effective::Login& login,
                                       const std::vector<store::ObjectRef>& objects);

// The object's reach as effective::whoReaches tells it, each candidate's
// privileges read on the objects of the ways alone (reachObjects), not on
// the whole database; and which privileges of its users and PUBLIC on it
// fail in use. The index holds the rows on those objects.
ObjectReach objectReach(const effective::ReachIndex& index, const store::ObjectRef& object,
                        const std::vector<store::ObjectRef>& wayObjects,
                        const effective::ObjectAccess& access);

} // namespace wdx::mainwin
