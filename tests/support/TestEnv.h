#pragma once

#include "db/connection.h"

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

// A private copy of the never-opened fixture template, for a test that
// writes or that opens it with the embedded engine (which takes a file for
// itself alone); removed when the object goes.
class WritableDatabase {
public:
    explicit WritableDatabase(const std::string& testName);
    ~WritableDatabase();
    WritableDatabase(const WritableDatabase&) = delete;
    WritableDatabase& operator=(const WritableDatabase&) = delete;

    // Through the tests' private server ("127.0.0.1/<port>:...").
    const std::string& path() const { return serverPath_; }
    // For the embedded engine.
    const std::string& file() const { return file_; }

private:
    std::string file_;
    std::string serverPath_;
};

// Login prompts that answer without a window.
db::LoginPrompt loginAs(std::string user, std::string password);
db::LoginPrompt sysdbaLogin();

// Opens the connection on the database as SYSDBA, "USER_NAME" set as the window sets it.
void openAsSysdba(db::Connection& connection, const std::string& database);

} // namespace wdx::test
