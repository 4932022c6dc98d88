#pragma once

#include "db/connection.h"

#include <ostream>

class QProcess;
#include <optional>
#include <string>

namespace wdx::test {

// A setting of the test environment: the environment variable, else the
// default of scripts/test-settings.
std::string setting(const std::string& name);

std::string sysdbaPassword();

// Folder of the fixture databases that scripts/fixtures builds.
std::string fixtureDir();
// "<test server>:<fixture folder>/<file>": opened through the tests' private
// server (WARDEX_TEST_SERVER, "127.0.0.1/<port>").
std::string serverDatabase(const std::string& file);

// A private copy of a never-opened fixture template (by default the privilege
// fixture's), for a test that writes or that opens it with the embedded
// engine (which takes a file for itself alone); removed when the object goes.
class WritableDatabase {
public:
    explicit WritableDatabase(const std::string& testName,
                              const std::string& templateFile = "privs-template.fdb");
    ~WritableDatabase();
    WritableDatabase(const WritableDatabase&) = delete;
    WritableDatabase& operator=(const WritableDatabase&) = delete;

    // Through the tests' private server ("127.0.0.1/<port>:...").
    const std::string& path() const { return m_serverPath; }
    // For the embedded engine.
    const std::string& file() const { return m_file; }

private:
    std::string m_file;
    std::string m_serverPath;
};

// How a process that a test ran ended: its exit code (-1 when it crashed,
// did not start or did not end), and what it wrote.
struct ProcessRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};
void PrintTo(const ProcessRun& run, std::ostream* out);
// Waits for the started process to end (killed after two minutes) and reads
// what it wrote.
ProcessRun finishProcess(QProcess& process);

// Runs isql-fb on a database as SYSDBA with the script as its input (-bail:
// it stops at the first statement refused).
ProcessRun runIsql(const std::string& database, const std::string& script);

// Login prompts that answer without a window.
db::LoginPrompt loginAs(std::string user, std::string password);
db::LoginPrompt sysdbaLogin();

// Opens the connection on the database as SYSDBA, "USER_NAME" set as the window sets it.
void openAsSysdba(db::Connection& connection, const std::string& database);

// Runs one statement on the database as the user (naming the role, when
// not empty; the tests' password) in a transaction that is rolled back:
// what the server answered when it refused it, nothing when it ran.
std::optional<std::string> serverRefusal(const std::string& database, const std::string& user,
                                         const std::string& role, const std::string& sql);

// An account of the tests' server for one test: made as SYSDBA (the name
// delimited, so kept exactly) and dropped when the object goes.
class ServerAccount {
public:
    ServerAccount(std::string name, const std::string& password);
    ~ServerAccount();
    ServerAccount(const ServerAccount&) = delete;
    ServerAccount& operator=(const ServerAccount&) = delete;

    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};

// What the attachments of this process hold on the server in the fixture
// database privs.fdb, as its monitoring tables show them; the attachment that
// looks is not counted.
struct ServerFootprint {
    int attachments = 0;
    int transactions = 0;
    int statements = 0;
    friend bool operator==(const ServerFootprint&, const ServerFootprint&) = default;
};
void PrintTo(const ServerFootprint& footprint, std::ostream* out);
ServerFootprint serverFootprint();

} // namespace wdx::test
