#pragma once

#include "db/errors.h"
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
// never pasted into the text. Once its transaction or its connection is
// destroyed, the statement's operations throw UsageError.
class Statement {
public:
    // The transaction must belong to the connection.
    Statement(Connection& connection, Transaction& transaction);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Transaction& transaction() const;

    void clearSql();
    void addSql(std::string_view line);
    // The text is a block of procedural SQL (EXECUTE BLOCK), whose ":NAME"
    // are its own variables: only "?" markers are parameters then.
    void setProceduralText(bool procedural);

    // Parameters, by position (from 0) or by name (":USR" is "USR", any case).
    void setParamText(int index, std::string_view value);
    void setParamInt(int index, std::int64_t value);
    void setParamText(std::string_view name, std::string_view value);
    void setParamInt(std::string_view name, std::int64_t value);

    // Prepares if needed and executes; a select is positioned on its first row.
    void execute();
    // After an insert, update or delete has run: the rows it inserted,
    // updated and deleted, as the server counts them.
    std::int64_t changedRows() const;
    // For a select: no current row any more.
    bool eof() const { return m_eof; }
    void next();
    // Closes an open cursor (execute does it too). Never throws.
    void close() noexcept;

    // NULL reads as empty text; CHAR comes padded with blanks.
    std::string fieldAsText(int index) const;
    // As fieldAsText. A CHAR or VARCHAR column is viewed in the row buffer,
    // valid until the next row or execution; a column of another type is
    // viewed in a text of its own, which a later fieldAsView of the same
    // column replaces, so that view ends then too.
    std::string_view fieldAsView(int index) const;
    // NULL reads as 0; a scaled or floating value is cut toward zero. A value
    // that no 64-bit integer holds, or text that is no integer, throws ServerError.
    std::int64_t fieldAsInt(int index) const;

    // Runs one statement without preparing it, in the given dialect (DDL).
    // What the server warned of is part of the result: a REVOKE of something
    // not granted succeeds, changes nothing and says so only as a warning.
    [[nodiscard]] static ServerWarnings executeImmediate(Transaction& transaction,
                                                         std::string_view sql, int dialect);

private:
    friend class Connection;
    struct ParamValue {
        enum class Kind { Unset, Text, Int } kind = Kind::Unset;
        std::string text;
        std::int64_t number = 0;
    };

    // The connection closes: the server frees the statement with the attachment.
    void abandon() noexcept;
    // The transaction is destroyed.
    void loseTransaction() noexcept;
    // The connection is destroyed (after abandon).
    void detach() noexcept;
    void resetCursor() noexcept;
    void invalidatePreparation() noexcept;
    void requireUsable() const;
    std::string sqlText() const;
    void translateMarkers();
    ParamValue& paramAt(int index);
    std::vector<int> positionsOf(std::string_view name);
    void prepare();
    void bindParams();
    void fetch();
    int columnCount() const;
    const XSQLVAR& column(int index) const;
    const XSQLVAR& currentColumn(int index) const;
    bool isNull(const XSQLVAR& v) const;
    std::string readBlob(const ISC_QUAD& id) const;

    Connection* m_connection;
    Transaction* m_transaction;
    isc_stmt_handle m_handle = 0;
    std::vector<std::string> m_lines;

    // The text with ":NAME" markers turned into "?", and the name of each position.
    bool m_translated = false;
    bool m_procedural = false;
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

// Closes the statement's cursor when the scope ends, however it ends.
class CursorScope {
public:
    explicit CursorScope(Statement& statement)
        : m_statement(statement) {}
    ~CursorScope() { m_statement.close(); }
    CursorScope(const CursorScope&) = delete;
    CursorScope& operator=(const CursorScope&) = delete;

private:
    Statement& m_statement;
};

} // namespace wdx::db
