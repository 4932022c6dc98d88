/*
 * Fetches the rows of a table for a list of names through one prepared statement with a fixed
 * number of name markers. The constructor joins the markers, as a derived table, to the table
 * asked; run refills them batch by batch and passes each row on. Markers in the extra condition
 * must be set before run.
 */
#include "store/load/name_batch_query.h"

#include "db/statement.h"
#include "store/statement_factory.h"

#include <algorithm>

namespace wdx::store {

namespace {

// The names as a derived table NAMES with the one column N.
std::string namesTable(std::string_view table, std::string_view nameColumn) {
    // The cast gives the marker its type, which the server could not infer from a bare marker in a
    // select list.
    const std::string name = "select cast(? as type of column " + std::string(table) + "." +
                             std::string(nameColumn) + ") N from RDB$DATABASE";
    std::string text = "(";
    for (int i = 0; i < NameBatchQuery::BatchSize; ++i)
        text += (i == 0 ? "" : " union ") + name;
    return text + ") NAMES";
}

} // namespace

NameBatchQuery::NameBatchQuery(std::string_view columns, std::string_view table,
                               std::string_view nameColumn, std::string_view condition,
                               db::Connection& connection, db::Transaction& transaction)
    : m_statement(newStatementOn(
          {"select " + std::string(columns) + " from", namesTable(table, nameColumn),
           "join " + std::string(table) + " T on T." + std::string(nameColumn) + " = NAMES.N",
           condition},
          connection, transaction)) {}

NameBatchQuery::~NameBatchQuery() = default;

void NameBatchQuery::setConditionParamText(int index, std::string_view value) {
    // The name markers come first in the statement, so condition marker 0 is number BatchSize.
    m_statement->setParamText(BatchSize + index, value);
}

void NameBatchQuery::run(const std::vector<std::string>& names,
                         const std::function<void(const db::Statement&)>& onRow) {
    // The cursor is closed however the run ends.
    const db::CursorScope closer(*m_statement);
    const std::size_t size = BatchSize;
    for (std::size_t first = 0; first < names.size(); first += size) {
        const std::size_t count = std::min(size, names.size() - first);
        // A short last batch repeats its last name, and the UNION drops the repeats. With a batch
        // of 4, six names run as 1 2 3 4, then 5 6 6 6. A name repeated across batches would
        // return its rows twice.
        for (std::size_t i = 0; i < size; ++i)
            m_statement->setParamText(static_cast<int>(i), names[first + std::min(i, count - 1)]);
        for (m_statement->execute(); !m_statement->eof(); m_statement->next())
            onRow(*m_statement);
    }
}

} // namespace wdx::store
