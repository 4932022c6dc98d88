#pragma once

#include "effective/effective_privileges.h"

#include <string>
#include <string_view>
#include <vector>

namespace wdx::effective {

// One link of the chain that gives a privilege.
struct ChainStep {
    enum class Kind {
        Grant,         // a row: grantee was granted it by grantor
        Membership,    // a row: grantee was made a member of the role by grantor
        Owner,         // user owns the object
        Sysdba,        // user is SYSDBA
        DatabaseOwner, // user created the database
        Admin,         // user holds RDB$ADMIN
        EngineRow,     // the row names no grantor: the engine made it
        Unexplained,   // user made the grant but holds no option for it now
    };
    Kind kind = Kind::Grant;
    // Grant and Membership: the row (a membership's object is the role).
    std::string grantee;
    ObjectType granteeType = ObjectType::User;
    std::string object;
    ObjectType objectType = ObjectType::Relation;
    PrivilegeKind privilege = PrivilegeKind::Select;
    std::string column;
    std::string grantor;
    int grantOption = 0;
    // Owner, Sysdba, DatabaseOwner, Admin, Unexplained: the user concerned.
    std::string user;
};

// Why she holds a privilege through one of its sources.
struct Explanation {
    Source source;
    // For a role (RDB$ADMIN included): her membership, then how its
    // grantor could grant it, up to an owner or an administrator.
    std::vector<ChainStep> membership;
    // For a grant: the row that gives it, then how each grantor could make
    // it, up to an owner or an administrator. For ownership and the
    // administrators, the one step that says so.
    std::vector<ChainStep> grants;
};

// The explanations of one cell: one per source of the holding on that
// column (or the whole object), the whole object's first. Empty when she
// does not hold it.
std::vector<Explanation> explain(const AccessIndex& index, const Login& login, NameKey object,
                                 PrivilegeKind p, std::string_view column = {});

// The explanations of what a grantee that logs in as nobody (a role, a
// procedure, a trigger, a view) holds on the object: one per row granted to
// it, on the whole object first, then on the column, each followed up its
// grantors; REFERENCES also by the SELECT on a table that gives it.
std::vector<Explanation> explainGrantee(const AccessIndex& index, NameKey grantee, NameKey object,
                                        PrivilegeKind p, std::string_view column = {});

} // namespace wdx::effective
