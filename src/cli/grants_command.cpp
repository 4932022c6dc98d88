/*
 * Writes the grants of a database, narrowed by the filter, as a script. The lines are read in one
 * transaction that is committed before anything is written, so a slow reader of the output does
 * not hold it open. Names that match nothing stop the run before any output; grants that could
 * only be written as comments do not, but they still make the result Failed.
 */
#include "cli/commands.h"

#include "db/connection.h"
#include "db/transaction.h"
#include "store/script/grant_script.h"

#include <algorithm>
#include <ostream>

namespace wdx::cli {

int runGrants(const Options& options, const LoginSettings& login, const Output& output) {
    db::Connection connection;
    openWithLogin(connection, options.databases.front(), login);
    std::vector<store::ScriptLine> lines;
    std::vector<std::string> unmatched;
    {
        db::Transaction transaction(connection);
        db::TransactionScope scope(transaction);
        lines = store::databaseGrantScript(connection, transaction, options.filter, &unmatched);
        scope.commit();
    }
    if (!unmatched.empty()) {
        // Each unmatched name is reported before the run gives up, so several can be corrected at
        // once.
        for (const std::string& name : unmatched)
            output.err << "wardex: " << name << " names nothing that " << options.databases.front()
                       << " holds grants of or on\n";
        return Failed;
    }
    if (!store::writeScript(output.out, lines)) {
        output.err << "wardex: the script could not be written to the standard output\n";
        return Failed;
    }
    // Comment lines stand for grants without SQL. With three of them the script is already out in
    // full, the message says "3 grants" and the run returns Failed, so a calling program can tell
    // it is incomplete.
    const auto unwritten = std::count_if(lines.begin(), lines.end(),
                                         [](const store::ScriptLine& l) { return l.comment; });
    if (unwritten > 0) {
        output.err << "wardex: " << unwritten << (unwritten == 1 ? " grant" : " grants") << " of "
                   << options.databases.front()
                   << " not written as SQL: the script names them, and why, in comments\n";
        return Failed;
    }
    return Done;
}

} // namespace wdx::cli
