#pragma once

#include "platform/db/Connection.h"

#include <string>

namespace wdx::test {

// A setting of the test environment: the environment variable, else the
// default of scripts/test-settings.
std::string setting(const std::string& name);

std::string sysdbaPassword();

// Folder of the fixture databases that scripts/fixtures builds.
std::string fixtureDir();
// "localhost:<fixture folder>/<file>": opened through the server.
std::string serverDatabase(const std::string& file);
// "<fixture folder>/<file>": opened by the embedded engine.
std::string localDatabase(const std::string& file);

// A private copy of the never-opened fixture template for a test that
// writes; removed when the object goes. path() is the server form.
class WritableDatabase {
public:
    explicit WritableDatabase(const std::string& testName);
    ~WritableDatabase();
    WritableDatabase(const WritableDatabase&) = delete;
    WritableDatabase& operator=(const WritableDatabase&) = delete;

    const std::string& path() const { return serverPath_; }

private:
    std::string file_;
    std::string serverPath_;
};

// Login prompts that answer without a window.
db::LoginPrompt loginAs(std::string user, std::string password);
db::LoginPrompt sysdbaLogin();

} // namespace wdx::test
