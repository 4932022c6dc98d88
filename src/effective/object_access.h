#pragma once

#include "effective/effective_privileges.h"

#include <string>
#include <string_view>
#include <vector>

namespace wdx::effective {

// Who may do what on one object: the reverse of a user's view.
struct ObjectAccess {
    std::string object;
    ObjectType objectType = ObjectType::Relation;
    // By kind (display order) and column, then everyone, the users by name,
    // and the other grantees by type and name.
    std::vector<Holding> holders;

    std::vector<const Holding*> of(PrivilegeKind p) const;
};

ObjectAccess whoMay(const AccessIndex& index, NameKey object);

} // namespace wdx::effective
