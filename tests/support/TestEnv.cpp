/*
 * Gives database tests their settings, server paths, logins and private database files. An
 * environment variable wins where one is set; otherwise the value comes from the settings file or
 * the compiled-in fixture folder. Server paths are put together from the server and the folder,
 * and openAsSysdba uses the password found the same way.
 */
#include "support/TestEnv.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace wdx::test {

// A variable that is set but empty still wins over the file. A file that cannot be opened yields
// no lines and ends in the same exception as a missing name.
std::string setting(const std::string& name) {
    if (const char* value = std::getenv(name.c_str()))
        return value;
    std::ifstream file(WARDEX_SOURCE_DIR "/scripts/test-settings");
    std::string line;
    while (std::getline(file, line)) {
        // The "=" is part of the match, so a name that merely begins another one is not taken for
        // it. The first match counts, and the rest of the line is returned as it is.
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

// "Edits/Case.1" becomes "Edits_Case_1", so a test's name cannot add a folder to the path. The
// cast is needed because isalnum is undefined for negative values.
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

// The process id keeps test processes running side by side apart; within one process the test name
// must differ. serverPath_ is built from file_, which therefore has to stay declared first.
WritableDatabase::WritableDatabase(const std::string& testName)
    : file_(fixtureDir() + "/write-" + fileNamePart(testName) + "-" + std::to_string(getpid()) +
            ".fdb")
    , serverPath_(testServer() + ":" + file_) {
    std::filesystem::copy_file(fixtureDir() + "/privs-template.fdb", file_,
                               std::filesystem::copy_options::overwrite_existing);
    // Opened to everyone because the server may run under another account than the test.
    std::filesystem::permissions(
        file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                   std::filesystem::perms::group_read | std::filesystem::perms::group_write |
                   std::filesystem::perms::others_read | std::filesystem::perms::others_write);
}

WritableDatabase::~WritableDatabase() {
    // The overload with an error code does not throw, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove(file_, ignored);
}

db::LoginPrompt loginAs(std::string user, std::string password) {
    return [user = std::move(user), password = std::move(password)](db::LoginRequest& request) {
        request.userName = user;
        request.password = password;
        return true;
    };
}

db::LoginPrompt sysdbaLogin() {
    return loginAs("SYSDBA", sysdbaPassword());
}

// Name, user and prompt have to be in place before open, which is when they are used.
void openAsSysdba(db::Connection& connection, const std::string& database) {
    connection.setDatabaseName(database);
    connection.params().setValue("USER_NAME", "SYSDBA");
    connection.setLoginPrompt(sysdbaLogin());
    connection.open();
}

} // namespace wdx::test
