#pragma once

#include "db/forward.h"
#include "store/slot_key.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wdx::store {

class SqlNames;
class StoreSession;

// Which rows a script takes: by grantee name, object name and kind; an
// empty set takes all.
struct ScriptFilter {
    std::set<std::string> grantees;
    std::set<std::string> objects;
    std::set<PrivilegeKind> kinds;

    bool takes(const PrivilegeRow& row) const;
    bool takes(std::string_view grantee, std::string_view object, PrivilegeKind kind) const;
};

// One line of a script: a statement, or a comment where a row cannot be
// written (a name the dialect cannot write).
struct ScriptLine {
    std::string text;
    bool comment = false;
};

// The GRANT statements that recreate the rows exactly, each in the form of
// its kind, with its option, its column and GRANTED BY its grantor; the
// privileges of one grantee on a whole table with the same option and
// grantor in one statement, as isql -x writes them ("GRANT DELETE, INSERT,
// SELECT ON T TO ..."), memberships, columns and the other kinds one a
// statement. Ordered so that a database without those grants
// takes them: memberships first, and within each object's kind a grantor's
// own grant with the option before the grants that grantor made; otherwise
// by object, kind and grantee. Left out: the rows the database makes itself,
// those without grantor (the engine's) and an owner's rows on its own
// objects (grantor and grantee the same user).
std::vector<ScriptLine> grantScript(const PrivilegeRows& rows, const SqlNames& names,
                                    const ScriptFilter& filter = {});

// The script of the database's rows that the filter takes, its names
// written for the database's SQL dialect: read in the given transaction,
// which the caller starts and ends.
// `unmatched`, when given, gets the filter's grantee and object names that
// no row of the database names (whatever its kind), as the options say
// them: "--grantee NAME", "--object NAME".
// `rowsRead`, when given, is told how many rows have been read, every few
// hundred and once at the end; what it throws stops the reading.
using ScriptRowsRead = std::function<void(std::size_t rows)>;
std::vector<ScriptLine> databaseGrantScript(db::Connection& connection,
                                            db::Transaction& transaction,
                                            const ScriptFilter& filter = {},
                                            std::vector<std::string>* unmatched = nullptr,
                                            const ScriptRowsRead& rowsRead = {});
// The same read in a transaction of the session's own.
std::vector<ScriptLine> databaseGrantScript(StoreSession& session, const ScriptFilter& filter = {},
                                            std::vector<std::string>* unmatched = nullptr,
                                            const ScriptRowsRead& rowsRead = {});

// The lines as the text of a script for isql: one statement per line,
// ended by ";", and a COMMIT at the end.
std::string scriptText(const std::vector<ScriptLine>& lines);
// The same in pieces, for a writer that goes step by step: one line of it
// appended to the text, and the script's end.
void appendScriptLine(std::string& text, const ScriptLine& line);
inline constexpr std::string_view ScriptEnd = "COMMIT;\n";
// The same text written to the stream as it is made, without a copy of the
// whole; false when the stream cannot take it.
bool writeScript(std::ostream& out, const std::vector<ScriptLine>& lines);

} // namespace wdx::store
