/*
 * Turns privilege rows into the text of a GRANT script. Rows from a caller's list or straight from
 * the database are added to a ScriptRows built with the filter, which then gives the finished
 * lines for a set of names. The lines become text through appendScriptLine, either in one string
 * or in blocks to a stream, and both ways end with ScriptEnd, so they give the same text.
 */
#include "store/script/grant_script.h"

#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "store/load/grant_rows.h"
#include "store/script/script_rows.h"
#include "store/statement_factory.h"
#include "store/store_session.h"
#include "store/write/reserved_words.h"
#include "store/write/sql_names.h"

#include <algorithm>
#include <ostream>

namespace wdx::store {

bool ScriptFilter::takes(const PrivilegeRow& row) const {
    return takes(row.slot.grantee.name, row.slot.object.name, row.slot.kind);
}

bool ScriptFilter::takes(std::string_view grantee, std::string_view object,
                         PrivilegeKind kind) const {
    // The names are made strings only where a set is given.
    return (grantees.empty() || grantees.count(std::string(grantee))) &&
           (objects.empty() || objects.count(std::string(object))) &&
           (kinds.empty() || kinds.count(kind));
}

std::vector<ScriptLine> grantScript(const PrivilegeRows& rows, const SqlNames& names,
                                    const ScriptFilter& filter) {
    ScriptRows taken(filter);
    for (const PrivilegeRow& r : rows)
        taken.add(r);
    return taken.script(names);
}

std::vector<ScriptLine> databaseGrantScript(db::Connection& connection,
                                            db::Transaction& transaction,
                                            const ScriptFilter& filter,
                                            std::vector<std::string>* unmatched,
                                            const ScriptRowsRead& rowsRead) {
    // Told in steps: a call per row would cost more than the row.
    constexpr std::size_t TellEvery = 256;
    // `names` asks `reserved` through a reference, so it has to be declared first and live until
    // rows.script(names) has returned.
    ReservedWords reserved(connection, transaction);
    const SqlNames names(connection.databaseSqlDialect(),
                         [&reserved](std::string_view word) { return reserved.isReserved(word); });
    // The rows go straight into the script's own compact form.
    ScriptRows rows(filter);
    std::size_t read = 0;
    readGrantRows(connection, transaction, [&rows, &read, &rowsRead](const GrantRow& row) {
        rows.add(row);
        // The count goes up before rowsRead is tested. With 600 rows the calls say 256, 512 and,
        // after the loop, 600; with exactly 512 rows the last number is told twice.
        if (++read % TellEvery == 0 && rowsRead)
            rowsRead(read);
    });
    if (rowsRead)
        rowsRead(read);
    // Names are added behind what the caller's list already holds, and only after the last row,
    // when it is known that none matched.
    if (unmatched) {
        for (const std::string& name : rows.unmatchedGrantees())
            unmatched->push_back("--grantee " + name);
        for (const std::string& name : rows.unmatchedObjects())
            unmatched->push_back("--object " + name);
    }
    return rows.script(names);
}

std::vector<ScriptLine> databaseGrantScript(StoreSession& session, const ScriptFilter& filter,
                                            std::vector<std::string>* unmatched,
                                            const ScriptRowsRead& rowsRead) {
    db::Transaction& idle = session.idleTransaction();
    db::TransactionScope reading(idle);
    std::vector<ScriptLine> lines =
        databaseGrantScript(session.database(), idle, filter, unmatched, rowsRead);
    // The lines own their text, so they stay valid once the transaction has ended.
    reading.commit();
    return lines;
}

void appendScriptLine(std::string& text, const ScriptLine& line) {
    if (line.comment) {
        // A comment ends at the line's end: no line break of the reason may leave it.
        std::string reason = line.text;
        std::replace(reason.begin(), reason.end(), '\n', ' ');
        text += "-- ";
        text += reason;
        text += '\n';
    } else {
        text += line.text;
        text += ";\n";
    }
}

std::string scriptText(const std::vector<ScriptLine>& lines) {
    std::size_t size = 0;
    // An estimate: a statement adds 2 characters (";\n"), a comment 4 ("-- " and the line break).
    // The 8 below is the length of ScriptEnd.
    for (const ScriptLine& line : lines)
        size += line.text.size() + 3;
    std::string text;
    text.reserve(size + 8);
    for (const ScriptLine& line : lines)
        appendScriptLine(text, line);
    text += ScriptEnd;
    return text;
}

bool writeScript(std::ostream& out, const std::vector<ScriptLine>& lines) {
    // Written in blocks of some hundred kilobytes.
    constexpr std::size_t Block = 1 << 18;
    std::string block;
    block.reserve(Block + 4096);
    for (const ScriptLine& line : lines) {
        appendScriptLine(block, line);
        // Tested after a whole line is added, so a block can pass 262144 bytes by part of a line;
        // the 4096 spare bytes take that up for usual lines.
        if (block.size() >= Block) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
    block += ScriptEnd;
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    out.flush();
    // A stream that has failed ignores later writes and keeps its state, so one test after the
    // flush covers every block.
    return static_cast<bool>(out);
}

} // namespace wdx::store
