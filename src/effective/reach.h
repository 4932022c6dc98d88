#pragma once

#include "effective/access_index.h"
#include "effective/effective_privileges.h"
#include "effective/object_uses.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wdx::effective {

// An object on the way to what a user reaches, as a grantee type: View,
// Procedure, Function, Package or Trigger.
struct WayPoint {
    std::string name;
    ObjectType type = ObjectType::View;
    friend bool operator==(const WayPoint&, const WayPoint&) = default;
};

// A privilege she exercises through objects without holding it herself:
// "SELECT on EMPLOYEE through view PHONE_LIST".
struct ReachLine {
    std::string object;
    ObjectType objectType = ObjectType::Relation;
    PrivilegeKind privilege = PrivilegeKind::Select;
    // What she holds where the way begins.
    std::string entry;
    ObjectType entryType = ObjectType::Relation;
    PrivilegeKind entryPrivilege = PrivilegeKind::Select;
    // From the entry's object to the nearest one.
    std::vector<WayPoint> way;
    // The role she must name at login for the entry; empty when none.
    std::string role;

    const WayPoint& nearest() const { return way.back(); }
};

// What an object's body uses that the object lacks: "trigger
// SAVE_SALARY_CHANGE needs INSERT on SALARY_HISTORY".
struct Need {
    std::string object;
    ObjectType type = ObjectType::Trigger;
    PrivilegeKind privilege = PrivilegeKind::Select;
    std::string on;
    ObjectType onType = ObjectType::Relation;
    friend bool operator==(const Need&, const Need&) = default;
};

// A privilege she holds whose every statement the server refuses, because
// an object on the way lacks something that neither it nor she holds.
struct FailingPrivilege {
    std::string object;
    ObjectType objectType = ObjectType::Relation;
    PrivilegeKind privilege = PrivilegeKind::Select;
    std::string role;
    Need need;
};

struct Reach {
    // By object, kind and nearest object on the way.
    std::vector<ReachLine> lines;
    // By object and kind.
    std::vector<FailingPrivilege> failing;

    const FailingPrivilege* failure(std::string_view object, ObjectType type,
                                    PrivilegeKind p) const;
    std::vector<const ReachLine*> on(std::string_view object, ObjectType type) const;
};

// The privileges and the uses together, with the lookups the walks need.
// Both must outlive it.
class ReachIndex {
public:
    ReachIndex(const AccessIndex& access, const ObjectUses& uses);
    ReachIndex(const ReachIndex&) = delete;
    ReachIndex& operator=(const ReachIndex&) = delete;

    const AccessIndex& access() const { return m_access; }
    const ObjectUses& uses() const { return m_uses; }
    // A view, procedure, function, package or trigger, by its grantee type.
    const UsingObject* user(NameKey key) const;
    // The active triggers of a relation.
    std::span<const std::uint32_t> triggersOn(std::string_view relation) const;
    // The objects whose bodies use this one, and the relations whose
    // triggers use it.
    std::span<const std::uint32_t> usersOf(NameKey used) const;
    const UsingObject& at(std::uint32_t index) const { return m_uses.objects[index]; }

    // Whether the rows granted to that grantee give the privilege on the
    // whole object.
    bool grantedTo(NameKey grantee, const Use& use) const;

private:
    using Map = std::unordered_map<NameKey, std::vector<std::uint32_t>, NameKeyHash>;
    const AccessIndex& m_access;
    const ObjectUses& m_uses;
    std::unordered_map<NameKey, std::uint32_t, NameKeyHash> m_byName;
    std::unordered_map<std::string_view, std::vector<std::uint32_t>> m_triggers;
    Map m_usersOf;
};

// What the login reaches through objects and which of her privileges fail,
// as the server decides it (measured on Firebird 3.0.11):
// - a view reads and changes its base with its own grants (but for its
//   owner's statements), its owner's (his rows and PUBLIC's, not his
//   roles') and the user's; a DELETE through a view goes through with
//   SELECT on its base as well as with DELETE; a routine inside a view is not helped by the view's
//   owner, who still counts for calling it;
// - a procedure, function, package or trigger works with its own grants and
//   the user's; a routine that calls another passes on none of its own;
// - a trigger fired by a change made through a view counts the view's
//   owner too; one fired by a routine's change does not count the routine's;
// - the server checks every use in a statement before it runs, branches
//   never taken included: one lacking use fails the statement.
// SYSDBA, the database's owner and RDB$ADMIN hold everything: nothing fails
// and everything is held directly.
Reach reachOf(const ReachIndex& index, const UserPrivileges& view);
Reach reachOf(const ReachIndex& index, const Login& login);

// Each view's, procedure's, function's, package's and trigger's needs: what
// its body uses that it does not hold itself (a view: neither it nor its
// owner). Callers who hold a need themselves do not fail. By object.
std::vector<Need> needsOf(const ReachIndex& index);
// Whom to grant a need to, to mend it: the object itself, a view's owner
// (a view's own grants do not help its owner's statements).
NameKey mendingGrantee(const ReachIndex& index, const Need& need);
// The needs that make her statements fail, each once.
std::vector<Need> needsOf(const Reach& reach);

// Who reaches the object through another, and how: users (each with any of
// her roles) and PUBLIC.
struct Reacher {
    std::string grantee;
    ReachLine line;
};
std::vector<Reacher> whoReaches(const ReachIndex& index, NameKey object);

} // namespace wdx::effective
