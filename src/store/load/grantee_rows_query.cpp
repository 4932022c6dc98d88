#include "store/load/grantee_rows_query.h"

#include "db/statement.h"
#include "store/load/grant_rows.h"
#include "store/statement_factory.h"

#include <algorithm>
#include <set>
#include <string>

namespace wdx::store {

namespace {

// The pairs as a derived table P of the columns U (grantee) and O (object);
// a UNION keeps one of each, so a batch filled up with its last pair
// returns no row twice.
std::string pairsTable() {
    const std::string pair =
        "select cast(? as type of column RDB$USER_PRIVILEGES.RDB$USER) U,"
        "cast(? as type of column RDB$USER_PRIVILEGES.RDB$RELATION_NAME) O from RDB$DATABASE";
    std::string text = "(";
    for (int i = 0; i < GranteeRowsQuery::BatchSize; ++i)
        text += (i == 0 ? "" : " union ") + pair;
    return text + ") P";
}

} // namespace

GranteeRowsQuery::GranteeRowsQuery(db::Connection& connection, db::Transaction& transaction)
    : m_statement(newStatementOn(
          {"select trim(trailing from T.RDB$USER),trim(trailing from T.RDB$RELATION_NAME),"
           "T.RDB$PRIVILEGE,T.RDB$GRANT_OPTION,trim(trailing from T.RDB$GRANTOR),"
           "T.RDB$USER_TYPE,trim(trailing from T.RDB$FIELD_NAME),T.RDB$OBJECT_TYPE from",
           pairsTable(),
           "join RDB$USER_PRIVILEGES T on T.RDB$RELATION_NAME = P.O and T.RDB$USER = P.U"},
          connection, transaction)) {}

GranteeRowsQuery::~GranteeRowsQuery() = default;

void GranteeRowsQuery::run(const std::vector<GranteeOnObject>& pairs,
                           const std::function<void(const GrantRow&)>& take) {
    // A grantee of one name and another type on the same object shares its
    // names' pair: each pair of names is asked once.
    std::set<std::pair<std::string, std::string>> names;
    for (const GranteeOnObject& p : pairs)
        names.emplace(p.grantee.name, p.object.name);
    const std::set<GranteeOnObject> wanted(pairs.begin(), pairs.end());
    const std::vector<std::pair<std::string, std::string>> asked(names.begin(), names.end());
    // The cursor is closed however the run ends.
    const db::CursorScope closer(*m_statement);
    const std::size_t size = BatchSize;
    GranteeOnObject probe;
    for (std::size_t first = 0; first < asked.size(); first += size) {
        const std::size_t count = std::min(size, asked.size() - first);
        for (std::size_t i = 0; i < size; ++i) {
            const auto& [grantee, object] = asked[first + std::min(i, count - 1)];
            m_statement->setParamText(static_cast<int>(2 * i), grantee);
            m_statement->setParamText(static_cast<int>(2 * i + 1), object);
        }
        for (m_statement->execute(); !m_statement->eof(); m_statement->next()) {
            const GrantRow row = grantRowAt(*m_statement);
            probe.grantee = {std::string(row.user), row.userType};
            probe.object = {std::string(row.object), row.objectType};
            if (wanted.count(probe))
                take(row);
        }
    }
}

} // namespace wdx::store
