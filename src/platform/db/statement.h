#pragma once

#include "db/sql_descriptor.h"

#include <ibase.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wdx::db {

class Connection;
class Transaction;

// One SQL statement on a connection and a transaction. Its text is a list of
// lines; it is prepared when first executed and again after the text changes.
// Input parameters are "?" or ":NAME" markers; values are always bound,
// never pasted into the text.
class Statement {
public:
    Statement(Connection& connection, Transaction& transaction);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Connection& connection() const { return m_connection; }
    Transaction& transaction() const { return m_transaction; }

    void clearSql();
    void addSql(std::string_view line);
    const std::vector<std::string>& sqlLines() const { return m_lines; }
    // The lines joined by line breaks, as sent to the server (markers as written).
    std::string sqlText() const;

    // SQL dialect of the statement; 0 (the default) takes the connection's.
    void setSqlDialect(int dialect);

    // Parameters, by position (from 0) or by name (":USR" is "USR", any case).
    int paramCount();
    void setParamText(int index, std::string_view value);
    void setParamInt(int index, std::int64_t value);
    void setParamNull(int index);
    void setParamText(std::string_view name, std::string_view value);
    void setParamInt(std::string_view name, std::int64_t value);
    void setParamNull(std::string_view name);

    // Prepares if needed and executes; a select is positioned on its first row.
    void execute();
    // For a select: no current row any more.
    bool eof() const { return m_eof; }
    void next();
    // Closes an open cursor (execute does it too).
    void close();

    int columnCount() const;
    std::string columnName(int index) const;
    bool isNull(int index) const;
    // NULL reads as empty text; CHAR comes padded with blanks.
    std::string fieldAsText(int index) const;
    // As fieldAsText, without a copy: valid until the next row or execution.
    std::string_view fieldAsView(int index) const;
    // NULL reads as 0.
    std::int64_t fieldAsInt(int index) const;

    // Runs one statement without preparing it, in the given dialect (DDL).
    static void executeImmediate(Transaction& transaction, std::string_view sql, int dialect);

private:
    friend class Connection;
    struct ParamValue {
        enum Kind { Unset, Null, Text, Int } kind = Unset;
        std::string text;
        std::int64_t number = 0;
    };

    void abandon() noexcept;
    void invalidatePreparation();
    void translateMarkers();
    ParamValue& paramAt(int index);
    std::vector<int> positionsOf(std::string_view name);
    void prepare();
    void bindParams();
    void fetch();
    void requireRow(int index) const;
    const XSQLVAR& column(int index) const;
    std::string readBlob(const ISC_QUAD& id) const;

    Connection& m_connection;
    Transaction& m_transaction;
    isc_stmt_handle m_handle = 0;
    std::vector<std::string> m_lines;
    int m_dialect = 0;

    // The text with ":NAME" markers turned into "?", and the name of each position.
    bool m_translated = false;
    std::string m_serverText;
    std::vector<std::string> m_markerNames;
    std::vector<ParamValue> m_params;

    bool m_prepared = false;
    int m_statementType = 0;
    SqlDescriptor m_input;
    SqlDescriptor m_output;
    bool m_cursorOpen = false;
    bool m_eof = true;
    bool m_hasRow = false;
    // Text of the columns that are not text in the row buffer, for fieldAsView.
    mutable std::vector<std::string> m_converted;
};

} // namespace wdx::db
