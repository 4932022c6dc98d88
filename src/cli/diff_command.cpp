/*
 * Compares the grants of SOURCE and TARGET and prints, or runs, the statements that make TARGET's
 * equal SOURCE's. runDiff reads both sides, has store::diffGrants make the plan, turns it into
 * text with statementLines and prints it or hands it to apply. apply runs it in one transaction,
 * logs it through ApplyJournal and compares the rows read back with those the plan expects. Since
 * a revoke can take more than it names, apply first checks that TARGET's rows are still those the
 * plan was made from; if not, it throws ChainChanged and runDiff plans again.
 */
#include "cli/commands.h"

#include "audit/audit_log.h"
#include "cli/diff_text.h"
#include "common/ascii_text.h"
#include "db/connection.h"
#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "store/edit_rules.h"
#include "store/load/defined_objects.h"
#include "store/load/grant_row_reader.h"
#include "store/load/grant_rows.h"
#include "store/load/grantee_rows_query.h"
#include "store/script/grant_diff.h"
#include "store/script/script_reader.h"
#include "store/write/reserved_words.h"
#include "store/write/save_retry.h"
#include "store/write/slot_writer.h"
#include "store/write/sql_names.h"
#include "store/write/write.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <future>
#include <istream>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>

namespace wdx::cli {

namespace {

// A grants script rather than a database: standard input, or a file of SQL.
bool isScriptSource(const std::string& source) {
    // The ending counts in any letter case and needs something before it: a.sql (5 characters) is
    // a script, a bare .sql (4) is taken as a database.
    const std::string upper = common::upperAscii(source);
    return source == "-" || (upper.size() > 4 && upper.substr(upper.size() - 4) == ".SQL");
}

std::string readScriptText(const std::string& source, std::istream& in) {
    if (source == "-") {
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad())
            throw std::runtime_error("the standard input could not be read");
        return text;
    }
    // Binary mode hands over the bytes as they are, with no line ending translated.
    std::ifstream file(source, std::ios::binary);
    if (!file)
        throw std::runtime_error(source + ": " + std::strerror(errno));
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad())
        throw std::runtime_error(source + ": the file could not be read");
    return text.str();
}

// One side of the comparison. For a script only rows is filled, as it has no objects of its own.
struct Database {
    store::PrivilegeRows rows;
    store::DefinedObjects objects;
};

// Both reads share the caller's transaction. Both callers open it as a snapshot, so the rows and
// the objects show the same moment.
Database readDatabase(db::Connection& connection, db::Transaction& transaction) {
    Database database;
    database.rows = store::readPrivilegeRows(connection, transaction);
    database.objects = store::readDefinedObjects(connection, transaction);
    return database;
}

// The database read in a snapshot of its own.
Database readSnapshot(db::Connection& connection) {
    db::Transaction transaction(connection);
    db::TransactionScope scope(transaction, db::Transaction::Isolation::Snapshot);
    Database database = readDatabase(connection, transaction);
    scope.commit();
    return database;
}

// One statement of the diff as it runs, or why it is not written.
struct StatementLine {
    std::string text;
    // Empty for a statement that can run; otherwise text is empty and the line must be skipped,
    // not executed.
    std::string refusal;
};

// Gives one line per statement, in the diff's order, which runStatements keeps. A statement that
// cannot be written becomes a refusal in its place and does not stop the rest.
std::vector<StatementLine> statementLines(const store::GrantDiff& diff,
                                          const store::SqlNames& names) {
    std::vector<StatementLine> lines;
    for (const store::GrantStatement& s : diff.statements) {
        try {
            lines.push_back({statementLine(s, names), {}});
        } catch (const store::SlotRefusal& e) {
            lines.push_back({{}, rowText({s.slot, s.withOption, s.grantedBy}) + ": " + e.what()});
        }
    }
    return lines;
}

// The lines of a diff: what it leaves alone, what the chain takes and
// gives back, the statements, a COMMIT when anything runs.
std::vector<std::string> planText(const store::GrantDiff& diff,
                                  const std::vector<StatementLine>& statements) {
    std::vector<std::string> lines = oneSidedLines(diff);
    const std::vector<std::string> chain = chainLines(diff);
    lines.insert(lines.end(), chain.begin(), chain.end());
    // Set by a statement that runs, so a plan of nothing but refusals gets no COMMIT.
    bool runs = false;
    for (const StatementLine& s : statements) {
        if (!s.refusal.empty()) {
            lines.push_back("-- not written: " + s.refusal);
            continue;
        }
        lines.push_back(s.text + ";");
        runs = true;
    }
    if (runs)
        lines.push_back("COMMIT;");
    return lines;
}

// Writes the lines; false when the stream cannot take them.
bool writeLines(std::ostream& out, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        out << line << '\n';
    // Buffered text may fail only when it is flushed; doing it here lets the caller learn of it
    // before it picks an exit code.
    out << std::flush;
    return static_cast<bool>(out);
}

// The reason is left out when errno is 0, the value runCommand sets before the run. Returning
// Failed also keeps runCommand from reporting the same write again.
int outputFailed(const Output& output) {
    output.err << "wardex: the standard output could not be written"
               << (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string()) << '\n';
    return Failed;
}

// Refusals come from two places: items the diff marked as refused, and statements that
// statementLines could not write. With --apply either kind makes the run end in Failed.
bool refusesSomething(const store::GrantDiff& diff, const std::vector<StatementLine>& lines) {
    return std::any_of(diff.oneSided.begin(), diff.oneSided.end(),
                       [](const store::OneSidedItem& i) { return i.refused; }) ||
           std::any_of(lines.begin(), lines.end(),
                       [](const StatementLine& l) { return !l.refusal.empty(); });
}

// The rows TARGET holds on the objects after the commit.
store::PrivilegeRows readBack(db::Connection& connection, const std::set<store::ObjectRef>& objects,
                              std::size_t objectCount) {
    // The reader is asked by name alone, and the set passes a name shared by objects of different
    // types once.
    std::set<std::string> names;
    for (const store::ObjectRef& o : objects)
        names.insert(o.name);
    store::PrivilegeRows rows;
    db::Transaction transaction(connection);
    db::TransactionScope scope(transaction);
    store::GrantRowReader reader(connection, transaction, objectCount);
    reader.readAll({names.begin(), names.end()}, [&](const store::GrantRow& row) {
        // A name can bring rows of another type of object, so name and type together decide which
        // rows count.
        if (!objects.count(store::ObjectRef{std::string(row.object), row.objectType}))
            return;
        if (auto r = store::privilegeRowOf(row); r && store::isGrantedRow(*r))
            rows.push_back(std::move(*r));
    });
    scope.commit();
    // Sorted like the result of rowsOn, so that apply can compare the two lists with a plain !=.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The compared rows TARGET holds after the commit where the statements
// changed something, sorted: a grantee's rows on an object.
store::PrivilegeRows readBack(db::Connection& connection,
                              const std::vector<store::GranteeOnObject>& changed) {
    // Asks for the changed pairs of grantee and object only, so that another session's change
    // elsewhere in TARGET does not count against this run. apply compares the result with
    // diff.expected, row by row and in order.
    store::PrivilegeRows rows;
    db::Transaction transaction(connection);
    db::TransactionScope scope(transaction);
    store::GranteeRowsQuery query(connection, transaction);
    query.run(changed, [&](const store::GrantRow& row) {
        if (auto r = store::privilegeRowOf(row); r && store::isGrantedRow(*r))
            rows.push_back(std::move(*r));
    });
    scope.commit();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The objects whose rows a revoke of the diff may take down the chain.
std::set<store::ObjectRef> revokedObjects(const store::GrantDiff& diff) {
    std::set<store::ObjectRef> objects;
    for (const store::GrantStatement& s : diff.statements) {
        // Whatever is not a Grant counts as able to take rows away, so a new kind of action would
        // be covered by the stale check too.
        if (s.action != store::GrantStatement::Action::Grant)
            objects.insert(s.slot.object);
    }
    return objects;
}

// The granted rows on the objects, sorted, as readBack gives them.
store::PrivilegeRows rowsOn(const store::PrivilegeRows& rows,
                            const std::set<store::ObjectRef>& objects) {
    store::PrivilegeRows on;
    for (const store::PrivilegeRow& r : rows) {
        // The same two conditions as in readBack. If one side kept rows that the other drops, an
        // unchanged TARGET would look changed and each plan would be given up as stale.
        if (objects.count(r.slot.object) && store::isGrantedRow(r))
            on.push_back(r);
    }
    std::sort(on.begin(), on.end());
    return on;
}

// The set alone gives the right count; comparing with the row before only saves inserts. Rows on
// A, A, B make two inserts and the result 2. The pointer into rows stays valid because rows is not
// changed meanwhile.
std::size_t distinctObjects(const store::PrivilegeRows& rows) {
    std::set<store::ObjectRef> objects;
    const store::ObjectRef* last = nullptr;
    for (const store::PrivilegeRow& r : rows) {
        // The rows come object by object.
        if (!last || r.slot.object != *last)
            objects.insert(r.slot.object);
        last = &r.slot.object;
    }
    return objects.size();
}

// What became of the statements that were sent. committed is filled before the commit, so it holds
// true only once runStatements has returned.
struct Applied {
    std::vector<std::string> committed;
    // The statement and the server's text.
    std::vector<std::pair<std::string, std::string>> refused;
};

// The audit log's records of a run, in the order the statements ran: those
// the server took are done once committed, rolled back otherwise.
class ApplyJournal {
public:
    explicit ApplyJournal(audit::Session session)
        : m_session(std::move(session)) {}
    // Covers the ways out that skip committed(), an exception included: what is still pending is
    // logged as rolled back. After committed() the list is empty and nothing is written.
    ~ApplyJournal() { finish(audit::Outcome::RolledBack, m_reason); }
    // A copy would log the same records a second time from its own destructor.
    ApplyJournal(const ApplyJournal&) = delete;
    ApplyJournal& operator=(const ApplyJournal&) = delete;

    // Done is provisional here: finish changes it when the transaction does not commit.
    void ran(const std::string& statement) {
        m_records.push_back({"apply", statement, audit::Outcome::Done, {}});
    }
    void refused(const std::string& statement, const std::string& message) {
        m_records.push_back({"apply", statement, audit::Outcome::Refused, message});
    }
    void committed() { finish(audit::Outcome::Done, {}); }
    // Only keeps the reason; the destructor writes the records with it.
    void failed(std::string reason) { m_reason = std::move(reason); }

private:
    void finish(audit::Outcome outcome, const std::string& message) {
        if (m_records.empty())
            return;
        for (audit::Record& r : m_records) {
            // A refused record keeps its outcome and the server's message. With one statement
            // taken and one refused, a failed commit turns the first into RolledBack and leaves
            // the second Refused.
            if (r.outcome == audit::Outcome::Done) {
                r.outcome = outcome;
                r.message = message;
            }
        }
        audit::record(m_session, m_records);
        // Emptied so that the destructor does not log the records again.
        m_records.clear();
    }

    audit::Session m_session;
    std::vector<audit::Record> m_records;
    std::string m_reason;
};

// Runs the statements in one transaction and commits what the server took.
Applied runStatements(db::Transaction& transaction, const std::vector<StatementLine>& lines,
                      int dialect, ApplyJournal& journal) {
    Applied applied;
    db::TransactionScope scope(transaction);
    for (const StatementLine& line : lines) {
        // It has no text to run, and apply has already reported it.
        if (!line.refusal.empty())
            continue;
        // A refusal ends only its own statement: the loop goes on, and the statements the server
        // takes are still committed together.
        try {
            const db::ServerWarnings warnings =
                db::Statement::executeImmediate(transaction, line.text, dialect);
            // A warning counts as a refusal although no error was raised: the statement is not
            // listed as committed, and apply ends in Failed.
            if (!warnings.empty()) {
                applied.refused.emplace_back(line.text, warnings.message);
                journal.refused(line.text, warnings.message);
            } else {
                applied.committed.push_back(line.text);
                journal.ran(line.text);
            }
        } catch (const db::ServerError& e) {
            // Nothing more can run or commit without the connection, so the error goes up to apply
            // instead of being listed as one refusal per remaining statement.
            if (e.isLostConnection())
                throw;
            std::string message = e.what();
            // apply prints each refusal on a line of its own, so line breaks in the error's text
            // become spaces.
            std::replace(message.begin(), message.end(), '\n', ' ');
            // The journal copies the message, so this must come before the move below empties it.
            journal.refused(line.text, message);
            applied.refused.emplace_back(line.text, std::move(message));
        }
    }
    // The commit comes before the journal is told: if it throws, the records are still pending and
    // the destructor logs them as rolled back.
    scope.commit();
    journal.committed();
    return applied;
}

// Returns the run's exit code, or throws ChainChanged before any statement has run. targetRows,
// diff and lines must come from the same plan, because the stale check and the final comparison
// both hold TARGET against them.
int apply(const Options& options, db::Connection& connection, const store::Login& who,
          const store::PrivilegeRows& targetRows, const store::GrantDiff& diff,
          const std::vector<StatementLine>& lines, const Output& output) {
    const std::string& target = options.databases[1];
    // Without --yes the plan goes to the output as a plain diff prints it, while the reason and
    // the grants at stake go to the error stream.
    if (!diff.chain.empty() && !options.yes) {
        if (!writeLines(output.out, planText(diff, lines)))
            return outputFailed(output);
        output.err << "wardex: nothing was changed: the statements would take away, down the "
                      "chain, these grants of "
                   << target << " and grant them again (give --yes to apply anyway):\n";
        for (const store::ChainRemoval& r : diff.chain)
            output.err << "  " << rowText(r) << '\n';
        return Failed;
    }
    for (const store::OneSidedItem& item : diff.oneSided) {
        if (item.refused)
            output.err << "wardex: refused: " << item.text << '\n';
    }
    for (const StatementLine& line : lines) {
        if (!line.refusal.empty())
            output.err << "wardex: refused: " << line.refusal << '\n';
    }
    // What a revoke takes down the chain is what TARGET held when the plan
    // was made: another session's grants since then on those objects make
    // the plan stale, and it is made again.
    const std::set<store::ObjectRef> revoked = revokedObjects(diff);
    // Without a revoke there is no chain to lose, so the extra read is skipped. readBack opens a
    // new transaction and so sees what was committed after the plan's snapshot.
    if (!revoked.empty() &&
        readBack(connection, revoked, distinctObjects(targetRows)) != rowsOn(targetRows, revoked))
        throw store::ChainChanged("the grants of " + target + " changed since they were read");
    db::Transaction transaction(connection);
    Applied applied;
    {
        // The inner block ends the journal, and with it the logging, before the results are
        // reported. The handler sits inside the block because failed() must set the reason before
        // the destructor uses it.
        ApplyJournal journal({who.user, who.role, target});
        try {
            applied = runStatements(transaction, lines, connection.databaseSqlDialect(), journal);
        } catch (const std::exception& e) {
            journal.failed(e.what());
            output.err << "wardex: nothing was applied to " << target << ": " << e.what() << '\n';
            return Failed;
        }
    }
    for (const auto& [statement, message] : applied.refused)
        output.err << "wardex: refused: " << statement << ": " << message << '\n';
    const std::size_t count = applied.committed.size();
    const std::string committed =
        std::to_string(count) + (count == 1 ? " change" : " changes") + " committed";

    // The changes now stand in TARGET, so the messages from here on say how many were committed.
    // The output lists the statements the server took, not the whole plan.
    std::vector<std::string> text = oneSidedLines(diff);
    for (const std::string& statement : applied.committed)
        text.push_back(statement + ";");
    if (count > 0)
        text.push_back("COMMIT;");
    if (!writeLines(output.out, text)) {
        output.err << "wardex: " << committed << " to " << target
                   << "; the standard output could not be written\n";
        return Failed;
    }
    // diff.expected assumes that the whole plan ran. After a refusal the rows would differ for a
    // known reason, so they are not read back and the run ends in Failed.
    const bool allTaken = applied.refused.empty() && !refusesSomething(diff, lines);
    if (count > 0 && allTaken) {
        store::PrivilegeRows held;
        try {
            held = readBack(connection, diff.changed);
        } catch (const std::exception& e) {
            output.err << "wardex: " << committed << "; reading them back failed: " << e.what()
                       << '\n';
            // A code of its own, so that a calling script can tell changes that stand but were not
            // checked from a run that failed.
            return CommittedUnread;
        }
        // This can differ although each statement was taken, for instance when another session
        // changed the same grants in between.
        if (held != diff.expected) {
            output.err << "wardex: " << committed << ", but " << target
                       << " does not hold what they ask; a diff shows how it differs\n";
            return Failed;
        }
    }
    output.err << "wardex: " << committed << " to " << target;
    if (!applied.refused.empty())
        output.err << ", " << applied.refused.size() << " refused";
    output.err << '\n';
    return allTaken ? Done : Failed;
}

} // namespace

int runDiff(const Options& options, const LoginSettings& login, const Output& output) {
    const std::string& sourceName = options.databases[0];
    const bool fromScript = isScriptSource(sourceName);
    std::string scriptText;
    // Read once, before the loop: the standard input cannot be read again, while the text is
    // parsed anew for each plan.
    if (fromScript)
        scriptText = readScriptText(sourceName, output.in);

    db::Connection targetConnection;
    openWithLogin(targetConnection, options.databases[1], login);
    const store::Login who = store::readLogin(targetConnection);
    // The source is read on a thread of its own while the target is read
    // here: each server reads its rows at once, not one after the other.
    db::Connection sourceConnection;
    // Declared after sourceConnection and so destroyed before it. The destructor of a future from
    // std::async waits for its thread, so an early return or an exception cannot take the
    // connection away from a read still going on.
    std::future<Database> sourceRead;
    if (!fromScript) {
        openWithLogin(sourceConnection, sourceName, login);
        // std::launch::async forces a thread; by default the read could be put off until get() and
        // run after the target's.
        sourceRead = std::async(std::launch::async,
                                [&sourceConnection] { return readSnapshot(sourceConnection); });
    }
    // Kept outside the loop: a source database is read once, and later plans compare the same rows
    // with a newly read TARGET.
    Database source;
    // The same bound as the window's save: a plan that goes stale before it
    // is applied is made again, at most MostPlans times in all.
    for (int plan = 1;; ++plan) {
        Database target;
        store::GrantDiff diff;
        std::vector<StatementLine> lines;
        {
            // This block ends the snapshot before apply starts its own transactions on the same
            // connection. Each plan opens a new one and so sees TARGET as it is by then.
            db::Transaction transaction(targetConnection);
            db::TransactionScope scope(transaction, db::Transaction::Isolation::Snapshot);
            target = readDatabase(targetConnection, transaction);
            if (fromScript) {
                std::vector<store::ScriptStatement> script;
                try {
                    // The script's text does not settle which names are roles, so the reader asks
                    // TARGET's objects.
                    script = store::readGrantScript(scriptText, [&](std::string_view name) {
                        return target.objects.isRole(name);
                    });
                } catch (const store::ScriptError& e) {
                    output.err << "wardex: " << (sourceName == "-" ? "standard input" : sourceName)
                               << ", " << e.what() << "; nothing was compared or applied\n";
                    return Failed;
                }
                // Worked out again for each plan, because a script's rows depend on TARGET's rows
                // and objects, just read anew.
                source.rows = store::rowsOfScript(script, who.user, target.rows, target.objects);
            }
            // get() leaves the future without a result, so valid() is false from the second plan
            // on, and for a script from the start. An exception from the reading thread is thrown
            // again here.
            if (sourceRead.valid())
                source = sourceRead.get();
            // A script brings no list of defined objects, hence the null pointer in its place.
            diff = store::diffGrants(source.rows, target.rows, target.objects,
                                     fromScript ? nullptr : &source.objects, who.user);
            // reserved works with this transaction, and names calls it through a reference, so the
            // statements are written out before the commit below.
            store::ReservedWords reserved(targetConnection, transaction);
            const store::SqlNames names(
                targetConnection.databaseSqlDialect(),
                [&reserved](std::string_view word) { return reserved.isReserved(word); });
            lines = statementLines(diff, names);
            scope.commit();
        }
        // With no statement there is nothing to apply: the code below then prints what is
        // one-sided, and its refusals alone decide between Failed and Done.
        if (options.apply && !lines.empty()) {
            try {
                return apply(options, targetConnection, who, target.rows, diff, lines, output);
            } catch (const store::ChainChanged&) {
                // Goes back to reading TARGET. ChainChanged comes before anything has run, so no
                // statement is applied twice.
                if (plan < store::MostPlans)
                    continue;
                output.err << "wardex: " << store::SaveGaveUp().what() << '\n';
                return Failed;
            }
        }
        if (!writeLines(output.out, planText(diff, lines)))
            return outputFailed(output);
        if (options.apply)
            return refusesSomething(diff, lines) ? Failed : Done;
        // A refused statement has a line too, so it also counts as a difference. With no lines at
        // all, one-sided items give 3 and full agreement gives 0.
        if (!lines.empty())
            return DifferencesFound;
        return diff.oneSided.empty() ? Done : OneSidedOnly;
    }
}

} // namespace wdx::cli
