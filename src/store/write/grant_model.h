#pragma once

#include "store/chain_removal.h"
#include "store/slot_key.h"
#include "store/write/grant_statement.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wdx::store {

// The rows of RDB$USER_PRIVILEGES on the objects a save touches, changed as
// the server changes them when it runs the save's statements, so that each
// slot is planned from what the database will hold by then and the grants
// the server removes down the chain are known before anything runs.
//
// What the server does, measured on Firebird 3, for every kind alike: a
// GRANT adds a row of the connected user as grantor, or gives an existing
// row of that grantor the option; a REVOKE erases the matching rows of its
// grantor, and REVOKE GRANT (ADMIN) OPTION FOR erases each and stores it
// again without the option. When a row that carried the option is erased
// and its grantee then holds no row of that kind on that object at all, the
// rows that grantee granted of it are erased too, each by the same rule.
class GrantModel {
public:
    using Row = PrivilegeRow;
    using Rows = std::vector<Row>;

    // Whether the rows of that kind on the object were read. The kinds are
    // apart: what the server does to the rows of one never touches another.
    bool knows(const ObjectRef& object, PrivilegeKind kind) const;
    // The object's rows of the kinds as read from the database, for kinds
    // not yet known; rows of other kinds or objects are left out.
    void addRows(const ObjectRef& object, std::string_view letters, const Rows& rows);
    // The rows of one grantee's privilege on an object, whatever the column.
    Rows rowsOf(const ObjectRef& object, const Grantee& grantee, PrivilegeKind kind) const;
    // Every row of the object the model holds now.
    Rows rowsOn(const ObjectRef& object) const;
    // The same without a copy, valid until the model next changes.
    const Rows& rowsHeldOn(const ObjectRef& object) const;

    struct Effect {
        // A revoke that finds no row: the server changes nothing and warns.
        bool matchedNothing = false;
        // The rows the statement itself revoked, or took the option of.
        PrivilegeRows revoked;
        // The rows removed down the chain.
        ChainRemovals chained;
    };
    // Follows a statement run in the name of the connected user.
    Effect apply(const GrantStatement& statement, std::string_view connectedUser);

private:
    struct ObjectRows {
        // The letters whose rows were read.
        std::string letters;
        Rows rows;
    };
    void erase(Rows& rows, std::size_t index, Effect& effect);
    void removeGrantsOf(Rows& rows, const std::string& grantor, PrivilegeKind kind, Effect& effect);

    std::map<ObjectRef, ObjectRows> m_objects;
};

} // namespace wdx::store
