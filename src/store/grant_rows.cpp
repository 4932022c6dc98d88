/*
 * Turns the current record of a privilege query into a GrantRow, reading the fields by position.
 */
#include "store/grant_rows.h"

#include "common/ascii_text.h"
#include "db/statement.h"

#include <cstdint>

namespace wdx::store {

namespace {

// RDB$GRANT_OPTION of a grant with grant option; any other value is none.
constexpr std::int64_t WithGrantOption = 1;

} // namespace

GrantRow grantRowAt(const db::Statement& statement) {
    // The query must select user, object, privilege, grant option, grantor, user type and field
    // name in this order; a changed select list has to be matched here.
    const std::string_view privilege = statement.fieldAsView(2);
    GrantRow row;
    row.user = common::trimTrailingBlanks(statement.fieldAsView(0));
    row.object = common::trimTrailingBlanks(statement.fieldAsView(1));
    // An empty privilege has no first character to take, hence the substitute letter.
    row.letter = privilege.empty() ? NoPrivilegeLetter : privilege.front();
    row.grantOption = statement.fieldAsInt(3) == WithGrantOption;
    row.grantor = common::trimTrailingBlanks(statement.fieldAsView(4));
    row.userType = static_cast<ObjectType>(statement.fieldAsInt(5));
    row.field = common::trimTrailingBlanks(statement.fieldAsView(6));
    return row;
}

} // namespace wdx::store
