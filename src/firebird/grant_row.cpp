/*
 * Reads privilege rows from the server and hands each to a callback as soon as it is fetched.
 * grantRowAt decodes the current row; one overload of readGrantRows walks the whole table, while
 * the other drops repeated grantees and runs a parameterised query for each one left. A row's
 * strings are views into the statement, so a callback has to copy whatever it keeps.
 */
#include "firebird/grant_row.h"

#include "common/ascii_text.h"
#include "db/statement.h"
#include "db/statement_factory.h"

#include <set>
#include <utility>

namespace wdx::firebird {

// The indexes follow the column order of GrantRowSelect, so a change to that list has to be
// matched here.
GrantRow grantRowAt(const db::Statement& statement) {
    const std::string_view privilege = statement.fieldAsView(2);
    GrantRow row;
    row.user = common::trimTrailingBlanks(statement.fieldAsView(0));
    row.object = common::trimTrailingBlanks(statement.fieldAsView(1));
    row.letter = privilege.empty() ? NoPrivilegeLetter : privilege.front();
    const auto option = statement.fieldAsInt(3);
    row.grantOption = option == 1 || option == 2 ? static_cast<int>(option) : 0;
    row.grantor = common::trimTrailingBlanks(statement.fieldAsView(4));
    row.userType = static_cast<ObjectType>(statement.fieldAsInt(5));
    row.field = common::trimTrailingBlanks(statement.fieldAsView(6));
    row.objectType = static_cast<ObjectType>(statement.fieldAsInt(7));
    return row;
}

void readGrantRows(db::Connection& connection, db::Transaction& transaction,
                   const std::function<void(const GrantRow&)>& take) {
    const auto statement =
        db::newStatementOn({GrantRowSelect, "from RDB$USER_PRIVILEGES"}, connection, transaction);
    for (statement->execute(); !statement->eof(); statement->next())
        take(grantRowAt(*statement));
}

namespace {

void readAll(db::Statement& statement, const std::function<void(const GrantRow&)>& take) {
    for (statement.execute(); !statement.eof(); statement.next())
        take(grantRowAt(statement));
}

// One statement, executed once per grantee.
void readRowsOfGrantees(db::Connection& connection, db::Transaction& transaction,
                        const std::vector<GranteeKey>& grantees,
                        const std::function<void(const GrantRow&)>& take) {
    const auto statement = db::newStatementOn(
        {GrantRowSelect, "from RDB$USER_PRIVILEGES where RDB$USER = ? and RDB$USER_TYPE = ?"},
        connection, transaction);
    for (const GranteeKey& grantee : grantees) {
        // Both parameters are set again before each execution of the same statement.
        statement->setParamText(0, grantee.name);
        statement->setParamInt(1, typeCode(grantee.type));
        readAll(*statement, take);
    }
}

} // namespace

void readGrantRows(db::Connection& connection, db::Transaction& transaction,
                   const GrantRowFilter& filter, const std::function<void(const GrantRow&)>& take) {
    // Each grantee once.
    std::vector<GranteeKey> grantees;
    // These views point into filter.grantees, which does not change during the call. Views into
    // the growing vector could dangle once it reallocates.
    std::set<std::pair<std::string_view, int>> seen;
    for (const GranteeKey& g : filter.grantees) {
        // The type is part of the key, so a user and a role of the same name both stay.
        if (seen.emplace(g.name, typeCode(g.type)).second)
            grantees.push_back(g);
    }
    if (!grantees.empty())
        readRowsOfGrantees(connection, transaction, grantees, take);
}

} // namespace wdx::firebird
