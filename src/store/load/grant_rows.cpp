#include "store/load/grant_rows.h"

namespace wdx::store {

std::optional<PrivilegeRow> privilegeRowOf(const GrantRow& row) {
    const auto kind = kindOfLetter(row.letter);
    if (!kind)
        return std::nullopt;
    PrivilegeRow value;
    value.slot.grantee = {std::string(row.user), row.userType};
    value.slot.object = {std::string(row.object), row.objectType};
    value.slot.kind = *kind;
    value.slot.column = std::string(row.field);
    value.grantOption = row.grantOption != 0;
    value.grantor = std::string(row.grantor);
    return value;
}

PrivilegeRows readPrivilegeRows(db::Connection& connection, db::Transaction& transaction) {
    PrivilegeRows rows;
    readGrantRows(connection, transaction, [&rows](const GrantRow& grant) {
        if (auto row = privilegeRowOf(grant))
            rows.push_back(std::move(*row));
    });
    return rows;
}

} // namespace wdx::store
