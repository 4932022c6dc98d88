#pragma once

#include "firebird/identities.h"
#include "store/object_type.h"
#include "store/privilege_kind.h"

#include <compare>
#include <string>
#include <string_view>
#include <vector>

namespace wdx::store {

using firebird::PublicName;

// Who holds privileges: a name and its kind. A role and a user of one name
// are two grantees.
struct Grantee {
    std::string name;
    ObjectType type = ObjectType::User;

    bool isPublic() const { return type == ObjectType::User && name == PublicName; }
    friend auto operator<=>(const Grantee&, const Grantee&) = default;
};

// What privileges are held on: a name and its type as RDB$USER_PRIVILEGES
// stores it. A table and a role of one name are two objects.
struct ObjectRef {
    std::string name;
    ObjectType type = ObjectType::Relation;

    friend auto operator<=>(const ObjectRef&, const ObjectRef&) = default;
};

// A grantee on one object: all the grantee's rows there, whatever the kind.
struct GranteeOnObject {
    Grantee grantee;
    ObjectRef object;

    friend auto operator<=>(const GranteeOnObject&, const GranteeOnObject&) = default;
};

// One privilege slot: a grantee's privilege of one kind on one object,
// on one column or (column empty) on the whole object.
struct SlotKey {
    Grantee grantee;
    ObjectRef object;
    PrivilegeKind kind = PrivilegeKind::Select;
    std::string column;

    char letter() const { return kindInfo(kind).letter; }
    friend auto operator<=>(const SlotKey&, const SlotKey&) = default;
};

// One row of RDB$USER_PRIVILEGES: a slot, its grant (or admin) option and
// the grantor; the grantor is empty when the row names none.
struct PrivilegeRow {
    SlotKey slot;
    bool grantOption = false;
    std::string grantor;

    friend auto operator<=>(const PrivilegeRow&, const PrivilegeRow&) = default;
};
using PrivilegeRows = std::vector<PrivilegeRow>;

} // namespace wdx::store
