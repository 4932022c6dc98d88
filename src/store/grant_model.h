#pragma once

#include "store/chain_removal.h"
#include "store/grant_statement.h"
#include "store/privilege_list.h"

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
// What the server does, measured on Firebird 3: a GRANT adds a row of the
// connected user as grantor, or gives an existing row of that grantor the
// grant option; a REVOKE erases the matching rows of its grantor, and
// REVOKE GRANT OPTION FOR erases each and stores it again without the
// option. When a row that carried the grant option is erased and its user
// then holds no row of that privilege on that object at all, the rows that
// user granted of it are erased too, each by the same rule.
class GrantModel {
public:
    struct Row {
        std::string user;
        ObjectType userType = ObjectType::User;
        char letter = ' ';
        bool grantOption = false;
        // Empty when the row names no grantor: no REVOKE reaches it.
        std::string grantor;
        std::string column;
    };

    // Whether the rows of that privilege on the object were read. The
    // privileges are apart: what the server does to the rows of one never
    // touches those of another.
    bool knows(std::string_view object, char letter) const;
    // The object's rows of the privileges of the letters as read from the
    // database, for letters not yet known; rows of other letters are left out.
    void addRows(std::string_view object, std::string_view letters, const std::vector<Row>& rows);
    // The rows of one grantee's privilege on an object.
    std::vector<Row> rowsOf(std::string_view object, std::string_view user, ObjectType userType,
                            char letter) const;

    struct Effect {
        // A revoke that finds no row: the server changes nothing and warns.
        bool matchedNothing = false;
        // The rows removed down the chain.
        ChainRemovals chained;
    };
    // Follows a statement run in the name of the connected user.
    Effect apply(const GrantStatement& statement, std::string_view connectedUser);

private:
    using Rows = std::vector<Row>;
    struct ObjectRows {
        // The letters whose rows were read.
        std::string letters;
        Rows rows;
    };
    void erase(Rows& rows, std::size_t index, std::string_view object, Effect& effect);
    void removeGrantsOf(Rows& rows, const std::string& user, char letter, std::string_view object,
                        Effect& effect);

    std::map<std::string, ObjectRows, std::less<>> m_objects;
};

} // namespace wdx::store
