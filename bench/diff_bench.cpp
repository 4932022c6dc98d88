// wardex diff SOURCE TARGET --apply --yes on the big database against a copy
// of it that lacks 10,000 of its grants, against isql-fb running the same
// statements from a script in one transaction, in one run.
//
//   diff_bench <database> <folder> [rounds]
//
// The copy is made in the folder once per run. Before each timing the
// copy's 10,000 grants are revoked again (not timed). The diff reads each
// database's rows once, compares them, runs its statements in one
// transaction and reads back the rows of the objects they touched. The last
// line reads "diff/isql ratio: <number>".
#include "bench_support.h"

#include "cli/command_line.h"
#include "cli/login.h"
#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "store/load/grant_rows.h"
#include "store/script/grant_diff.h"
#include "store/write/grant_statement.h"
#include "store/write/sql_names.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace wdx;

namespace {

constexpr std::size_t DifferingGrants = 10000;

// The server's name of a database path ("127.0.0.1/3057:/path") and its file.
std::string fileOf(const std::string& database) {
    const auto colon = database.find(":/");
    return colon == std::string::npos ? database : database.substr(colon + 1);
}

std::string serverOf(const std::string& database) {
    const auto colon = database.find(":/");
    return colon == std::string::npos ? std::string() : database.substr(0, colon + 1);
}

// Grants spread over the whole database that take nothing down a chain
// when revoked: without the option, on whole tables, of users.
std::vector<store::PrivilegeRow> chosenGrants(db::Connection& connection) {
    db::Transaction t(connection);
    db::TransactionScope scope(t);
    store::PrivilegeRows rows = store::readPrivilegeRows(connection, t);
    scope.commit();
    std::erase_if(rows, [](const store::PrivilegeRow& r) {
        return !store::isGrantedRow(r) || r.grantOption || !r.slot.column.empty() ||
               r.slot.grantee.type != store::ObjectType::User ||
               r.slot.object.type != store::ObjectType::Relation;
    });
    std::vector<store::PrivilegeRow> chosen;
    const std::size_t step = std::max<std::size_t>(1, rows.size() / DifferingGrants);
    for (std::size_t i = 0; i < rows.size() && chosen.size() < DifferingGrants; i += step)
        chosen.push_back(rows[i]);
    return chosen;
}

void revoke(db::Connection& connection, const std::vector<store::PrivilegeRow>& grants) {
    const store::SqlNames names(3, nullptr);
    db::Transaction t(connection);
    db::TransactionScope scope(t);
    for (const store::PrivilegeRow& r : grants) {
        store::GrantStatement s;
        s.action = store::GrantStatement::Action::Revoke;
        s.slot = r.slot;
        s.grantedBy = r.grantor;
        (void)db::Statement::executeImmediate(t, store::statementText(s, names), 3);
    }
    scope.commit();
}

struct Run {
    int exitCode = 0;
    std::string out;
    std::string err;
};

Run wardexDiff(const std::string& source, const std::string& target, const char* password) {
    cli::LoginEnvironment environment;
    environment.user = "SYSDBA";
    environment.password = common::Secret(password);
    std::ostringstream out;
    std::ostringstream err;
    const int code = cli::runCommand(
        {"diff", source, target, "--apply", "--yes"}, environment,
        [](const std::string&) { return std::nullopt; }, out, err);
    return {code, out.str(), err.str()};
}

double isqlRun(const std::string& database, const std::string& script, const char* password) {
    QProcess isql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    env.insert(QStringLiteral("ISC_PASSWORD"), QString::fromLocal8Bit(password));
    isql.setProcessEnvironment(env);
    isql.setStandardInputFile(QString::fromStdString(script));
    const auto start = bench::Clock::now();
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-ch"),
                QStringLiteral("UTF8"), QString::fromStdString(database)});
    if (!isql.waitForFinished(-1) || isql.exitCode() != 0)
        throw std::runtime_error("isql-fb failed: " + isql.readAllStandardError().toStdString());
    return bench::secondsSince(start);
}

int run(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const auto arguments = bench::readArguments(argc, argv, "<database> <folder>", 2, 3);
    if (!arguments)
        return 2;
    const std::string source = argv[1];
    const std::string copyFile = std::string(argv[2]) + "/diff-target.fdb";
    const std::string target = serverOf(source) + copyFile;
    const std::string script = std::string(argv[2]) + "/diff-statements.sql";
    // The server opens the source only once the copy is made.
    std::filesystem::copy_file(fileOf(source), copyFile,
                               std::filesystem::copy_options::overwrite_existing);

    db::Connection connection;
    connection.setDatabaseName(target);
    connection.setLoginPrompt(bench::sysdbaLogin(arguments->password));
    connection.open();
    const std::vector<store::PrivilegeRow> grants = chosenGrants(connection);

    std::vector<double> diffTimes;
    std::vector<double> isqlTimes;
    std::size_t statements = 0;
    for (int round = 0; round < arguments->rounds; ++round) {
        revoke(connection, grants);
        auto start = bench::Clock::now();
        const Run diff = wardexDiff(source, target, arguments->password);
        diffTimes.push_back(bench::secondsSince(start));
        if (diff.exitCode != 0)
            throw std::runtime_error("wardex diff --apply failed (exit " +
                                     std::to_string(diff.exitCode) + "): " + diff.err);
        statements = 0;
        for (char c : diff.out)
            statements += c == '\n' ? 1 : 0;
        --statements; // COMMIT

        // The same statements from a script, in one transaction.
        revoke(connection, grants);
        {
            std::ofstream file(script, std::ios::trunc);
            file << "SET AUTODDL OFF;\n" << diff.out;
        }
        isqlTimes.push_back(isqlRun(target, script, arguments->password));
        const Run again = wardexDiff(source, target, arguments->password);
        if (again.exitCode != 0 || !again.out.empty())
            throw std::runtime_error("the copy differs after isql-fb ran the statements");
    }
    connection.close();
    std::filesystem::remove(script);
    std::filesystem::remove(copyFile);

    const double diff = bench::median(diffTimes);
    const double isql = bench::median(isqlTimes);
    std::printf("differing grants: %zu, statements applied: %zu\n", grants.size(), statements);
    std::printf("diff --apply (read both, compare, apply, read back): %.1f ms (median of %d)\n",
                diff * 1000, arguments->rounds);
    std::printf("isql-fb script:                                      %.1f ms (median of %d)\n",
                isql * 1000, arguments->rounds);
    std::printf("diff/isql ratio: %.3f\n", diff / isql);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return wdx::bench::runReportingErrors("diff_bench", [&] { return run(argc, argv); });
}
