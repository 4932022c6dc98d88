/*
 * Streams the privilege rows of a set of named objects to a callback, by a pass over the whole
 * table or by batched lookups. readLetters and readAll both go through read, which picks the way
 * from the size of the request; scan then filters the names here, while lookUp leaves that to the
 * server's join. Prepared statements are kept per number of letters and reused by later calls.
 * They are bound to the connection and transaction given at construction, which must outlive the
 * reader.
 */
#include "store/load/grant_row_reader.h"

#include "db/statement.h"
#include "store/load/grant_rows.h"
#include "store/load/name_batch_query.h"
#include "store/statement_factory.h"

#include <stdexcept>
#include <unordered_set>

namespace wdx::store {

namespace {

// The columns of GrantRowSelect, in its order, of the table named T.
constexpr std::string_view TrimmedColumns =
    "trim(trailing from T.RDB$USER),trim(trailing from T.RDB$RELATION_NAME),T.RDB$PRIVILEGE,"
    "T.RDB$GRANT_OPTION,trim(trailing from T.RDB$GRANTOR),T.RDB$USER_TYPE,"
    "trim(trailing from T.RDB$FIELD_NAME),T.RDB$OBJECT_TYPE";
constexpr std::string_view Table = "RDB$USER_PRIVILEGES";
constexpr std::string_view NameColumn = "RDB$RELATION_NAME";
constexpr auto MostLetters = static_cast<std::size_t>(KindCount);

// The condition that the privilege is one of that many letters, one
// marker each: a list of one letter per letter asked, since the server
// tests every row against each item.
std::string letterCondition(std::size_t count) {
    // No condition at all means rows of every privilege, which is what readAll needs. A count of 3
    // gives "in (?,?,?)".
    if (count == 0)
        return {};
    std::string text = "where T.RDB$PRIVILEGE in (";
    for (std::size_t i = 0; i < count; ++i)
        text += i == 0 ? "?" : ",?";
    return text + ")";
}

} // namespace

GrantRowReader::GrantRowReader(db::Connection& connection, db::Transaction& transaction,
                               std::size_t objectCount)
    : m_connection(connection)
    , m_transaction(transaction)
    , m_objectCount(objectCount) {}

// Defined here because the header only forward-declares NameBatchQuery, and unique_ptr needs the
// complete type to delete it.
GrantRowReader::~GrantRowReader() = default;

void GrantRowReader::readLetters(const std::vector<std::string>& objects, std::string_view letters,
                                 const RowTaker& take) {
    // An empty string has to be refused here, because read takes it as a request for every row.
    if (letters.empty() || letters.size() > MostLetters)
        throw std::invalid_argument("Between 1 and " + std::to_string(MostLetters) +
                                    " privilege letters are read at once, not " +
                                    std::to_string(letters.size()));
    read(objects, letters, take);
}

void GrantRowReader::readAll(const std::vector<std::string>& objects, const RowTaker& take) {
    read(objects, {}, take);
}

void GrantRowReader::read(const std::vector<std::string>& objects, std::string_view letters,
                          const RowTaker& take) {
    // Without this, an empty request on a count of 0 would meet the condition below and scan the
    // table for nothing.
    if (objects.empty())
        return;
    // Multiplying avoids the rounding of a division. With 3000 objects, 1000 names give 3000 and
    // are scanned, while 999 give 2997 and are looked up.
    if (objects.size() * 3 >= m_objectCount)
        scan(objects, letters, take);
    else
        lookUp(objects, letters, take);
}

void GrantRowReader::scan(const std::vector<std::string>& objects, std::string_view letters,
                          const RowTaker& take) {
    // The reference points into the map, so a statement made below stays cached. If preparing it
    // throws, the slot stays null and the next call tries again.
    std::unique_ptr<db::Statement>& statement = m_scans[letters.size()];
    if (!statement)
        statement = newStatementOn(
            {"select " + std::string(TrimmedColumns) + " from " + std::string(Table) + " T",
             letterCondition(letters.size())},
            m_connection, m_transaction);
    // Bound on every call, since a cached statement may have last run with other letters.
    for (std::size_t i = 0; i < letters.size(); ++i)
        statement->setParamText(static_cast<int>(i), letters.substr(i, 1));
    // The cursor is closed however the scan ends.
    const db::CursorScope closer(*statement);
    // Names equal as the server compares them: byte for byte once the
    // trailing blanks are cut.
    const std::unordered_set<std::string_view> wanted(objects.begin(), objects.end());
    for (statement->execute(); !statement->eof(); statement->next()) {
        const GrantRow row = grantRowAt(*statement);
        if (wanted.count(row.object))
            take(row);
    }
}

void GrantRowReader::lookUp(const std::vector<std::string>& objects, std::string_view letters,
                            const RowTaker& take) {
    std::unique_ptr<NameBatchQuery>& query = m_lookups[letters.size()];
    if (!query)
        query = std::make_unique<NameBatchQuery>(TrimmedColumns, Table, NameColumn,
                                                 letterCondition(letters.size()), m_connection,
                                                 m_transaction);
    // The letters are bound once, ahead of run, which rebinds only the names from batch to batch.
    for (std::size_t i = 0; i < letters.size(); ++i)
        query->setConditionParamText(static_cast<int>(i), letters.substr(i, 1));
    query->run(objects, [&take](const db::Statement& s) { take(grantRowAt(s)); });
}

} // namespace wdx::store
