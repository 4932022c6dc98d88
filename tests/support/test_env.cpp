/*
 * Supplies the tests with settings, fixture databases, child processes and logged-in connections.
 * Settings come from the environment first and from a fallback second, and the server and fixture
 * paths are put together from them. Databases and accounts made for one test belong to objects
 * whose destructors remove them and ignore a failure to do so. runAsSysdba and serverFootprint
 * connect through openAsSysdba, while runIsql starts the command line tool and leaves collecting
 * its result to finishProcess.
 */
#include "support/test_env.h"

#include "common/secret.h"
#include "db/errors.h"
#include "db/sql_text.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace wdx::test {

std::string setting(const std::string& name) {
    // A variable that is set but empty still wins over the file, because only a null pointer falls
    // through.
    if (const char* value = std::getenv(name.c_str()))
        return value;
    std::ifstream file(WARDEX_SOURCE_DIR "/scripts/test-settings");
    std::string line;
    while (std::getline(file, line)) {
        // The equals sign belongs to the prefix: for the name A, the line A=b gives b, while AB=c
        // does not match. The first matching line counts.
        if (line.rfind(name + "=", 0) == 0)
            return line.substr(name.size() + 1);
    }
    throw std::runtime_error("test setting " + name + " is not set");
}

std::string sysdbaPassword() {
    return setting("WARDEX_SYSDBA_PASSWORD");
}

std::string fixtureDir() {
    if (const char* dir = std::getenv("WARDEX_FIXTURE_DIR"))
        return dir;
    return WARDEX_FIXTURE_DIR;
}

namespace {

// "<host>/<port>" of the tests' private server, which CTest sets; else where
// scripts/server starts it by default.
std::string testServer() {
    if (const char* server = std::getenv("WARDEX_TEST_SERVER"))
        return server;
    return "127.0.0.1/" + setting("WARDEX_TEST_PORT");
}

// Keeps letters and digits and turns every other byte into an underscore, so Suite/Case becomes
// Suite_Case and the slash does not name a folder. The cast matters because isalnum is undefined
// for negative char values.
std::string fileNamePart(std::string name) {
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

} // namespace

std::string serverDatabase(const std::string& file) {
    return testServer() + ":" + fixtureDir() + "/" + file;
}

// The process id keeps test processes running side by side apart; two objects with the same test
// name in one process would share a file. m_serverPath is built from m_file, so m_file must stay
// declared before it.
WritableDatabase::WritableDatabase(const std::string& testName, const std::string& templateFile)
    : m_file(fixtureDir() + "/write-" + fileNamePart(testName) + "-" + std::to_string(getpid()) +
             ".fdb")
    , m_serverPath(testServer() + ":" + m_file) {
    std::filesystem::copy_file(fixtureDir() + "/" + templateFile, m_file,
                               std::filesystem::copy_options::overwrite_existing);
    // Everyone may read and write the copy, so that a server running under another account than
    // the test can open it.
    std::filesystem::permissions(
        m_file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                    std::filesystem::perms::group_read | std::filesystem::perms::group_write |
                    std::filesystem::perms::others_read | std::filesystem::perms::others_write);
}

WritableDatabase::~WritableDatabase() {
    std::error_code ignored;
    std::filesystem::remove(m_file, ignored);
}

void PrintTo(const ProcessRun& run, std::ostream* out) {
    *out << "exit " << run.exitCode << "\n--- stdout\n" << run.out << "--- stderr\n" << run.err;
}

ProcessRun finishProcess(QProcess& process) {
    ProcessRun run;
    // After a timeout the process is killed and waited for again, so that its output can still be
    // read below; exitCode keeps its -1.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.err = "the process did not end\n";
    } else if (process.exitStatus() == QProcess::NormalExit) {
        // A crashed process has no meaningful exit code, so -1 stays for it as well.
        run.exitCode = process.exitCode();
    }
    run.out = process.readAllStandardOutput().toStdString();
    // Appended rather than assigned, to keep the timeout message set above.
    run.err += process.readAllStandardError().toStdString();
    return run;
}

ProcessRun runIsql(const std::string& database, const std::string& script) {
    QProcess isql;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ISC_USER", "SYSDBA");
    environment.insert("ISC_PASSWORD", QString::fromStdString(sysdbaPassword()));
    isql.setProcessEnvironment(environment);
    isql.start("isql-fb", {"-q", "-bail", "-ch", "UTF8", QString::fromStdString(database)});
    if (!isql.waitForStarted())
        return {-1, {}, "isql-fb did not start"};
    isql.write(QByteArray::fromStdString(script));
    // Closing the channel gives isql the end of its input. Without it the tool would wait for more
    // statements until finishProcess kills it.
    isql.closeWriteChannel();
    return finishProcess(isql);
}

db::LoginPrompt loginAs(std::string user, std::string password) {
    // The prompt holds its own copies of name and password, so it can outlive the caller's strings
    // and answer more than once.
    return [user = std::move(user), password = std::move(password)](db::LoginRequest& request) {
        request.userName = user;
        request.password = common::Secret(password);
        return true;
    };
}

db::LoginPrompt sysdbaLogin() {
    return loginAs("SYSDBA", sysdbaPassword());
}

void openAsSysdba(db::Connection& connection, const std::string& database) {
    connection.setDatabaseName(database);
    connection.params().setValue("USER_NAME", "SYSDBA");
    connection.setLoginPrompt(sysdbaLogin());
    connection.open();
}

std::optional<std::string> serverRefusal(const std::string& database, const std::string& user,
                                         const std::string& role, const std::string& sql) {
    db::Connection c;
    c.setDatabaseName(database);
    c.params().setValue("USER_NAME", user);
    if (!role.empty())
        c.params().setValue("SQL_ROLE_NAME", role);
    c.setLoginPrompt(loginAs(user, sysdbaPassword()));
    // Opening stands outside the try block: a refused login leaves the function as an exception
    // and is not mistaken for a refusal of the statement.
    c.open();
    db::Transaction t(c);
    t.start();
    std::optional<std::string> refusal;
    try {
        // The statement lives inside the try block, so it is gone before the transaction is rolled
        // back.
        db::Statement s(c, t);
        s.addSql(sql);
        s.execute();
    } catch (const db::ServerError& e) {
        refusal = e.what();
    }
    t.rollback();
    return refusal;
}

namespace {

void runAsSysdba(const common::Secret& sql) {
    db::Connection c;
    openAsSysdba(c, serverDatabase("privs.fdb"));
    db::Transaction t(c);
    db::TransactionScope scope(t);
    const db::ServerWarnings warnings = db::Statement::executeImmediate(t, sql.view(), 3);
    // A warning counts as a failure: the exception leaves before commit is reached.
    if (!warnings.empty())
        throw std::runtime_error("the statement was answered with a warning: " + warnings.message);
    scope.commit();
}

} // namespace

ServerAccount::ServerAccount(std::string name, const std::string& password)
    : m_name(std::move(name)) {
    // The text is assembled in a Secret because it will contain the password, which is added as a
    // quoted literal; the name goes in as a quoted identifier.
    common::Secret sql("CREATE OR ALTER USER " + db::quoteIdentifier(m_name) + " PASSWORD ");
    db::appendLiteral(sql, password);
    runAsSysdba(sql);
}

ServerAccount::~ServerAccount() {
    try {
        runAsSysdba(common::Secret("DROP USER " + db::quoteIdentifier(m_name)));
    } catch (const std::exception&) {
        // The next run's server starts with a security database of its own.
    }
}

void PrintTo(const ServerFootprint& footprint, std::ostream* out) {
    *out << footprint.attachments << " attachments, " << footprint.transactions << " transactions, "
         << footprint.statements << " statements";
}

ServerFootprint serverFootprint() {
    // Firebird keeps the monitoring tables' picture stable within a transaction, so the new
    // connection and transaction of each call give fresh figures.
    db::Connection monitor;
    openAsSysdba(monitor, serverDatabase("privs.fdb"));
    db::Transaction t(monitor);
    db::TransactionScope scope(t);
    db::Statement s(monitor, t);
    // Shared by the three subqueries, each of which must therefore call MON$ATTACHMENTS by the
    // alias A. The second condition leaves out the connection that is asking.
    const char* ofThisProcess = "where A.MON$REMOTE_PID = :PID"
                                " and A.MON$ATTACHMENT_ID <> CURRENT_CONNECTION";
    s.addSql("select (select count(*) from MON$ATTACHMENTS A");
    s.addSql(ofThisProcess);
    s.addSql("), (select count(*) from MON$TRANSACTIONS T join MON$ATTACHMENTS A");
    s.addSql("on A.MON$ATTACHMENT_ID = T.MON$ATTACHMENT_ID");
    s.addSql(ofThisProcess);
    s.addSql("), (select count(*) from MON$STATEMENTS S join MON$ATTACHMENTS A");
    s.addSql("on A.MON$ATTACHMENT_ID = S.MON$ATTACHMENT_ID");
    s.addSql(ofThisProcess);
    // RDB$DATABASE holds a single row, so the three counts come back as one row with the fields 0,
    // 1 and 2.
    s.addSql(") from RDB$DATABASE");
    s.setParamInt("PID", static_cast<std::int64_t>(getpid()));
    s.execute();
    ServerFootprint footprint;
    footprint.attachments = static_cast<int>(s.fieldAsInt(0));
    footprint.transactions = static_cast<int>(s.fieldAsInt(1));
    footprint.statements = static_cast<int>(s.fieldAsInt(2));
    scope.commit();
    return footprint;
}

} // namespace wdx::test
