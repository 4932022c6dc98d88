/*
 * Reads the privilege table with plain SQL over a separate connection, inside a transaction that
 * is committed once the rows are copied, so tests can compare the result with what the store
 * reports.
 */
#include "privilege_rows.h"

#include "common/ascii_text.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/test_env.h"

namespace wdx::test {

std::vector<PrivilegeRow> readPrivilegeRows(const std::string& database) {
    db::Connection reader;
    openAsSysdba(reader, database);
    db::Transaction t(reader);
    db::TransactionScope scope(t);
    db::Statement s(reader, t);
    s.addSql("select RDB$USER, RDB$RELATION_NAME, RDB$PRIVILEGE, RDB$GRANTOR,");
    s.addSql("  RDB$GRANT_OPTION, RDB$FIELD_NAME, RDB$USER_TYPE, RDB$OBJECT_TYPE");
    s.addSql("from RDB$USER_PRIVILEGES");
    const auto text = [&s](int i) {
        return std::string(wdx::common::trimTrailingBlanks(s.fieldAsView(i)));
    };
    const auto number = [&s](int i) { return static_cast<int>(s.fieldAsInt(i)); };
    std::vector<PrivilegeRow> rows;
    // The numbers are positions in the select list above, and the braces fill PrivilegeRow in
    // member order, so all three must change together.
    for (s.execute(); !s.eof(); s.next())
        rows.push_back(
            {text(0), text(1), text(2), text(3), number(4), text(5), number(6), number(7)});
    s.close();
    scope.commit();
    return rows;
}

} // namespace wdx::test
