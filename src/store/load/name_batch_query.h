#pragma once

#include "db/forward.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wdx::store {

// A select of the rows of a table whose name column equals one of many
// names: BatchSize names per execution of one prepared statement instead of
// one query per name, since on a loopback server a query costs far more
// than the rows it returns. The names go to the server as parameters, cast
// to the column's own type, in a derived table that the table joins by its
// index on the column: as many index lookups as names, and no long IN list,
// which the server would test item by item on every row. The last batch is
// filled up with its last name; the derived table is a UNION, which keeps
// one of each name, so no row comes twice.
class NameBatchQuery {
public:
    static constexpr int BatchSize = 128;

    // select `columns` from `table` T where T.`nameColumn` is one of the
    // names `condition`: the columns and the condition name the table's
    // columns as T.<column>; markers in the condition come after the names,
    // from position BatchSize on.
    NameBatchQuery(std::string_view columns, std::string_view table, std::string_view nameColumn,
                   std::string_view condition, db::Connection& connection,
                   db::Transaction& transaction);
    ~NameBatchQuery();
    NameBatchQuery(const NameBatchQuery&) = delete;
    NameBatchQuery& operator=(const NameBatchQuery&) = delete;

    // For the markers of the condition: position BatchSize + index.
    void setConditionParamText(int index, std::string_view value);

    // Runs the query over the names, calling onRow on each row selected.
    void run(const std::vector<std::string>& names,
             const std::function<void(const db::Statement&)>& onRow);

private:
    std::unique_ptr<db::Statement> m_statement;
};

} // namespace wdx::store
