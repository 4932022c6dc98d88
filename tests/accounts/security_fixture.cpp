#include "security_fixture.h"

#include "common/ascii_text.h"
#include "db/connection.h"
#include "db/errors.h"
#include "db/sql_text.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include <unistd.h>

namespace wdx::accounts::test {

namespace {

using db::quoteIdentifier;
using db::quoteLiteral;

} // namespace

void runAsSysdba(const std::string& sql) {
    db::Connection c;
    wdx::test::openAsSysdba(c, serverAccountsDatabase());
    db::Transaction t(c);
    // Tests running beside each other give admin flags at the same time, and
    // the server lets one of two such commits fail as a conflict: try again.
    for (int attempt = 1;; ++attempt) {
        try {
            db::TransactionScope scope(t);
            const db::ServerWarnings warnings = db::Statement::executeImmediate(t, sql, 3);
            if (!warnings.empty())
                throw std::runtime_error("fixture statement answered with a warning: " +
                                         warnings.message);
            scope.commit();
            return;
        } catch (const db::ServerError& e) {
            const bool conflict =
                e.gdsCode() == isc_deadlock || e.gdsCode() == isc_update_conflict ||
                std::string_view(e.what()).find("update conflicts") != std::string_view::npos;
            if (!conflict || attempt == 10)
                throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(50 * attempt));
        }
    }
}

namespace {

// One line per row of a query on the database, as SYSDBA.
std::vector<std::string> queryLines(const std::string& database, const std::string& sql,
                                    const std::function<std::string(const db::Statement&)>& line) {
    db::Connection c;
    wdx::test::openAsSysdba(c, database);
    db::Transaction t(c);
    db::TransactionScope scope(t);
    db::Statement s(c, t);
    s.addSql(sql);
    std::vector<std::string> lines;
    for (s.execute(); !s.eof(); s.next())
        lines.push_back(line(s));
    s.close();
    scope.commit();
    return lines;
}

} // namespace

std::string isc4Database() {
    return wdx::test::serverDatabase("isc4.gdb");
}

std::string serverAccountsDatabase() {
    return wdx::test::serverDatabase("privs.fdb");
}

std::optional<UsersRow> usersRow(const std::string& database, const std::string& userName) {
    db::Connection c;
    wdx::test::openAsSysdba(c, database);
    db::Transaction t(c);
    db::TransactionScope scope(t);
    db::Statement s(c, t);
    s.addSql("select USER_NAME, GROUP_NAME, PASSWD, FIRST_NAME, MIDDLE_NAME, LAST_NAME,");
    s.addSql("case when GROUP_NAME is null then 1 else 0 end from USERS");
    s.addSql("where USER_NAME = :USR");
    s.setParamText("USR", userName);
    s.execute();
    if (s.eof())
        return std::nullopt;
    UsersRow row{s.fieldAsText(0), s.fieldAsText(1), s.fieldAsText(2),
                 s.fieldAsText(3), s.fieldAsText(4), s.fieldAsText(5)};
    if (s.fieldAsInt(6) == 1)
        row.groupName.reset();
    s.close();
    scope.commit();
    return row;
}

std::vector<std::string> usersTableNames(const std::string& database) {
    return queryLines(database, "select USER_NAME from USERS order by USER_NAME",
                      [](const db::Statement& s) { return s.fieldAsText(0); });
}

std::optional<ServerAccount> serverAccount(const std::string& userName) {
    db::Connection c;
    wdx::test::openAsSysdba(c, serverAccountsDatabase());
    db::Transaction t(c);
    db::TransactionScope scope(t);
    db::Statement s(c, t);
    s.addSql("select SEC$FIRST_NAME, SEC$MIDDLE_NAME, SEC$LAST_NAME,");
    s.addSql("(select count(*) from SEC$USER_ATTRIBUTES A");
    s.addSql("where A.SEC$USER_NAME = U.SEC$USER_NAME and A.SEC$KEY = 'GROUP'),");
    s.addSql("(select A.SEC$VALUE from SEC$USER_ATTRIBUTES A");
    s.addSql("where A.SEC$USER_NAME = U.SEC$USER_NAME and A.SEC$KEY = 'GROUP')");
    s.addSql("from SEC$USERS U where U.SEC$USER_NAME = :USR");
    s.setParamText("USR", userName);
    s.execute();
    if (s.eof())
        return std::nullopt;
    ServerAccount account{s.fieldAsText(0), s.fieldAsText(1), s.fieldAsText(2), std::nullopt};
    if (s.fieldAsInt(3) > 0)
        account.group = s.fieldAsText(4);
    s.close();
    scope.commit();
    return account;
}

std::optional<PluginAccount> serverAccountIn(const std::string& userName,
                                             const std::string& plugin) {
    db::Connection c;
    wdx::test::openAsSysdba(c, serverAccountsDatabase());
    db::Transaction t(c);
    db::TransactionScope scope(t);
    db::Statement s(c, t);
    s.addSql("select iif(SEC$ACTIVE is false, 0, 1), iif(SEC$ADMIN, 1, 0), SEC$FIRST_NAME,");
    s.addSql("SEC$DESCRIPTION from SEC$USERS where SEC$USER_NAME = :USR and SEC$PLUGIN = :PLG");
    s.setParamText("USR", userName);
    s.setParamText("PLG", plugin);
    s.execute();
    if (s.eof())
        return std::nullopt;
    PluginAccount account{
        s.fieldAsInt(0) != 0, s.fieldAsInt(1) != 0, s.fieldAsText(2), s.fieldAsText(3), {}};
    s.close();
    db::Statement a(c, t);
    a.addSql("select SEC$KEY, SEC$VALUE from SEC$USER_ATTRIBUTES");
    a.addSql("where SEC$USER_NAME = :USR and SEC$PLUGIN = :PLG order by SEC$KEY");
    a.setParamText("USR", userName);
    a.setParamText("PLG", plugin);
    for (a.execute(); !a.eof(); a.next())
        account.tags.push_back(std::string(common::trimTrailingBlanks(a.fieldAsView(0))) + "=" +
                               a.fieldAsText(1));
    a.close();
    scope.commit();
    return account;
}

std::vector<std::string> pluginsOf(const std::string& userName) {
    db::Connection c;
    wdx::test::openAsSysdba(c, serverAccountsDatabase());
    db::Transaction t(c);
    db::TransactionScope scope(t);
    db::Statement s(c, t);
    s.addSql("select SEC$PLUGIN from SEC$USERS where SEC$USER_NAME = :USR");
    s.setParamText("USR", userName);
    std::vector<std::string> plugins;
    for (s.execute(); !s.eof(); s.next())
        plugins.emplace_back(common::trimTrailingBlanks(s.fieldAsView(0)));
    s.close();
    scope.commit();
    return plugins;
}

bool canLogIn(const std::string& userName, const std::string& password) {
    db::Connection c;
    c.setDatabaseName(serverAccountsDatabase());
    c.setLoginPrompt(wdx::test::loginAs(userName, password));
    try {
        c.open();
    } catch (const db::ServerError&) {
        return false;
    }
    return c.isConnected();
}

ApplicationDatabase::ApplicationDatabase(const std::string& testName)
    : WritableDatabase(testName) {
    db::Connection c;
    wdx::test::openAsSysdba(c, path());
    db::Transaction t(c);
    for (const char* sql :
         {"CREATE TABLE USERS (USER_NAME VARCHAR(31) NOT NULL, PASSWD VARCHAR(64))",
          "INSERT INTO USERS (USER_NAME, PASSWD) VALUES ('APPUSER', 'app-hash')"}) {
        db::TransactionScope scope(t);
        (void)db::Statement::executeImmediate(t, sql, 3);
        scope.commit();
    }
}

std::vector<std::string> applicationUsers(const std::string& database) {
    return queryLines(
        database, "select USER_NAME, PASSWD from USERS order by USER_NAME",
        [](const db::Statement& s) { return s.fieldAsText(0) + ":" + s.fieldAsText(1); });
}

std::string uniqueUserName(const std::string& stem) {
    return stem + "_" + std::to_string(getpid());
}

ServerAccountsCleanup::~ServerAccountsCleanup() {
    for (const std::string& name : m_names) {
        try {
            for (const std::string& plugin : pluginsOf(name))
                runAsSysdba("DROP USER " + quoteIdentifier(name) + " USING PLUGIN " +
                            quoteIdentifier(plugin));
        } catch (const std::exception&) {
            // Nothing more can be done here; the next run's server starts afresh.
        }
    }
}

std::string ServerAccountsCleanup::add(const std::string& name) {
    m_names.push_back(name);
    return name;
}

void createServerAccount(const std::string& userName, const std::string& password,
                         const std::string& group) {
    runAsSysdba("CREATE USER " + quoteIdentifier(userName) + " PASSWORD " + quoteLiteral(password) +
                " FIRSTNAME 'First' LASTNAME 'Last' TAGS (\"GROUP\" = " + quoteLiteral(group) +
                ")");
}

AdminRoleDatabase::AdminRoleDatabase(const std::string& testName,
                                     const std::vector<std::string>& holders)
    : WritableDatabase(testName) {
    db::Connection c;
    wdx::test::openAsSysdba(c, path());
    db::Transaction t(c);
    db::TransactionScope scope(t);
    for (const std::string& holder : holders)
        (void)db::Statement::executeImmediate(
            t, "GRANT RDB$ADMIN TO USER " + db::quoteIdentifier(holder), 3);
    scope.commit();
}

} // namespace wdx::accounts::test
