#pragma once

#include "effective/access_index.h"
#include "firebird/login.h"

#include <string>
#include <string_view>
#include <vector>

namespace wdx::effective {

// Whose privileges, and which roles count (firebird/login.h).
using firebird::Login;

// Where a privilege comes from.
enum class SourceKind {
    Grant,         // a row granted to the user herself
    Public,        // a row granted to PUBLIC: everyone
    Role,          // a row granted to a role she must name at login
    Owner,         // she owns the object
    Sysdba,        // she is SYSDBA
    DatabaseOwner, // she created the database
    Admin,         // she holds RDB$ADMIN and must name it at login
};

struct Source {
    SourceKind kind = SourceKind::Grant;
    // Role: the role to name at login; Admin: RDB$ADMIN.
    std::string role;
    // Grant, Public, Role: the row's grantor (empty when it names none),
    // its grant option (1 grant, 2 admin option) and field.
    std::string grantor;
    int grantOption = 0;
    std::string column;
    // REFERENCES that SELECT on a table gives: a foreign key to a table
    // needs SELECT or REFERENCES on it (measured).
    bool throughSelect = false;

    // A source of that kind, before the row (if any) fills in the rest.
    static Source of(SourceKind kind, std::string role = {}) {
        Source s;
        s.kind = kind;
        s.role = std::move(role);
        return s;
    }

    bool needsRole() const { return kind == SourceKind::Role || kind == SourceKind::Admin; }
    // Whether this source lets her grant the privilege to others. A grant
    // option counts only on her own rows: PUBLIC's and a role's do not
    // (measured), nor a SELECT for the REFERENCES it gives; owning an object
    // does not either, but for a role. On a view the bases have their say
    // too (GrantOptionCheck).
    bool allowsGrant(PrivilegeKind p) const;
    // Whether it gives the privilege itself. Ownership of a role and the
    // administrators give only the right to grant it: they are no members.
    bool gives(PrivilegeKind p) const;

    friend bool operator==(const Source&, const Source&) = default;
};

// One privilege a grantee holds in effect on one object, or on one column
// of it: an entry of a user's view (UserPrivileges) and of an object's
// (ObjectAccess) alike.
struct Holding {
    // A user; PUBLIC for everyone; or a grantee of another kind (a role
    // itself, a procedure, a trigger, a view …), as the rows name it.
    std::string grantee;
    ObjectType granteeType = ObjectType::User;
    // The grantee is PUBLIC.
    bool everyone = false;
    std::string object;
    ObjectType objectType = ObjectType::Relation;
    PrivilegeKind privilege = PrivilegeKind::Select;
    // Empty: the whole object.
    std::string column;
    // False for a role she may grant but not name at login (its owner, an
    // administrator who is no member).
    bool held = true;
    // She may grant it to others; only users may pass a privilege on.
    bool grantable = false;
    // On a view, when she may not grant it on the whole of it: the columns
    // on which she still may (UPDATE, REFERENCES).
    std::vector<std::string> grantableColumns;
    // A Role source names the role to name at login; in an object's view it
    // tells that a user is a member of it (or that everyone is, for PUBLIC).
    std::vector<Source> sources;

    // Held only through a role that she must name at login.
    bool needsRole() const;
};

struct UserPrivileges {
    Login login;
    // The role the login gets, empty when none.
    std::string activeRole;
    // By object name, object type, kind (display order) and column, the
    // whole object before its columns.
    std::vector<Holding> holdings;

    const Holding* find(std::string_view object, ObjectType type, PrivilegeKind p,
                        std::string_view column = {}) const;
    // Held on that column (or the whole object): a grant on the whole
    // object covers every column.
    bool holds(std::string_view object, ObjectType type, PrivilegeKind p,
               std::string_view column = {}) const;
    bool mayGrant(std::string_view object, ObjectType type, PrivilegeKind p,
                  std::string_view column = {}) const;
    // The holdings on one object, in order.
    std::vector<const Holding*> on(std::string_view object, ObjectType type) const;
};

// The role the server gives a login that names login.role: empty unless she
// (or PUBLIC) is a member of it.
std::string activeRole(const AccessIndex& index, const Login& login);

UserPrivileges effectivePrivileges(const AccessIndex& index, const Login& login);
// The same, for one object only: what one cell or one sentence needs.
UserPrivileges effectivePrivilegesOn(const AccessIndex& index, const Login& login, NameKey object);

} // namespace wdx::effective
