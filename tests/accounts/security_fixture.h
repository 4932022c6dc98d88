#pragma once

#include "support/test_env.h"

#include <optional>
#include <string>
#include <vector>

namespace wdx::accounts::test {

// The InterBase-layout security database of the fixtures, through the
// tests' server; tests that only read use it as it is.
std::string isc4Database();
// Any database of the server reaches the server's own accounts.
std::string serverAccountsDatabase();

// A private copy of the InterBase-layout fixture, for a test that writes.
class WritableIsc4 : public wdx::test::WritableDatabase {
public:
    explicit WritableIsc4(const std::string& testName)
        : WritableDatabase(testName, "isc4-template.gdb") {}
};

// One row of USERS as stored.
struct UsersRow {
    std::string userName;
    std::optional<std::string> groupName; // none: NULL
    std::string passwd;
    std::string firstName;
    std::string middleName;
    std::string lastName;
};
// The row of USERS whose name is exactly `userName`, read on a connection of its own.
std::optional<UsersRow> usersRow(const std::string& database, const std::string& userName);
// USER_NAME of every row, in order.
std::vector<std::string> usersTableNames(const std::string& database);

// One of the server's accounts, from SEC$USERS and SEC$USER_ATTRIBUTES.
struct ServerAccount {
    std::string firstName;
    std::string middleName;
    std::string lastName;
    std::optional<std::string> group; // none: no GROUP attribute
};
std::optional<ServerAccount> serverAccount(const std::string& userName);

// What SEC$USERS and SEC$USER_ATTRIBUTES hold of the account of a name in one plugin.
struct PluginAccount {
    bool active = true; // NULL reads as active
    bool admin = false;
    std::string firstName;
    std::string description;
    // Every attribute, GROUP too, as "KEY=value", in key order.
    std::vector<std::string> tags;
};
std::optional<PluginAccount> serverAccountIn(const std::string& userName,
                                             const std::string& plugin);
// The plugins that keep an account of exactly that name, in the server's order.
std::vector<std::string> pluginsOf(const std::string& userName);
// Runs a statement as SYSDBA on the server's accounts database.
void runAsSysdba(const std::string& sql);

// Whether the server lets `userName` log in with `password`.
bool canLogIn(const std::string& userName, const std::string& password);

// A name for a server account that only this test process uses.
std::string uniqueUserName(const std::string& stem);

// Removes the server accounts it was told of when it goes (those that
// exist, in every plugin).
class ServerAccountsCleanup {
public:
    ServerAccountsCleanup() = default;
    ~ServerAccountsCleanup();
    ServerAccountsCleanup(const ServerAccountsCleanup&) = delete;
    ServerAccountsCleanup& operator=(const ServerAccountsCleanup&) = delete;

    // Returns name.
    std::string add(const std::string& name);

private:
    std::vector<std::string> m_names;
};

// A copy of the privilege fixture with an application's own table USERS
// (USER_NAME, PASSWD) holding one row, APPUSER with PASSWD "app-hash".
class ApplicationDatabase : public wdx::test::WritableDatabase {
public:
    explicit ApplicationDatabase(const std::string& testName);
};
// The rows of that table as "USER_NAME:PASSWD".
std::vector<std::string> applicationUsers(const std::string& database);

// Makes a server account directly, for tests that edit one.
void createServerAccount(const std::string& userName, const std::string& password,
                         const std::string& group);

// A copy of the privilege fixture in which the holders hold RDB$ADMIN.
class AdminRoleDatabase : public wdx::test::WritableDatabase {
public:
    AdminRoleDatabase(const std::string& testName, const std::vector<std::string>& holders);
};

} // namespace wdx::accounts::test
