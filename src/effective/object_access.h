#pragma once

#include "effective/effective_privileges.h"

#include <string>
#include <string_view>
#include <vector>

namespace wdx::effective {

// One grantee who holds a privilege on the object, or on one of its columns.
struct Holder {
    // A user; PUBLIC for everyone; or a grantee of another kind (a role
    // itself, a procedure, a trigger, a view …), as the rows name it.
    std::string grantee;
    ObjectType granteeType = ObjectType::User;
    bool everyone = false;
    Privilege privilege = Privilege::Select;
    // Empty: the whole object.
    std::string column;
    bool held = true;
    // Only users may pass a privilege on.
    bool grantable = false;
    // On a view, when not on the whole of it: the columns on which she may.
    std::vector<std::string> grantableColumns;
    // A Role source names the role to name at login; for a user it tells
    // that she is a member of it (or that everyone is, for PUBLIC).
    std::vector<Source> sources;

    bool needsRole() const;
};

// Who may do what on one object: the reverse of a user's view.
struct ObjectAccess {
    std::string object;
    ObjectType objectType = ObjectType::Relation;
    // By kind (display order) and column, then everyone, the users by name,
    // and the other grantees by type and name.
    std::vector<Holder> holders;

    std::vector<const Holder*> of(Privilege p) const;
};

ObjectAccess whoMay(const AccessIndex& index, NameKey object);

} // namespace wdx::effective
