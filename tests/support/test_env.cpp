#include "support/test_env.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

namespace wdx::test {

std::string setting(const std::string& name) {
    if (const char* value = std::getenv(name.c_str()))
        return value;
    std::ifstream file(WARDEX_SOURCE_DIR "/scripts/test-settings");
    std::string line;
    while (std::getline(file, line)) {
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

std::string serverDatabase(const std::string& file) {
    return "localhost:" + fixtureDir() + "/" + file;
}

namespace {

std::string fileNamePart(std::string name) {
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

} // namespace

WritableDatabase::WritableDatabase(const std::string& testName)
    : m_file(fixtureDir() + "/write-" + fileNamePart(testName) + "-" + std::to_string(getpid()) +
             ".fdb")
    , m_serverPath("localhost:" + m_file) {
    std::filesystem::copy_file(fixtureDir() + "/privs-template.fdb", m_file,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(
        m_file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                    std::filesystem::perms::group_read | std::filesystem::perms::group_write |
                    std::filesystem::perms::others_read | std::filesystem::perms::others_write);
}

WritableDatabase::~WritableDatabase() {
    std::error_code ignored;
    std::filesystem::remove(m_file, ignored);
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

void openAsSysdba(db::Connection& connection, const std::string& database) {
    connection.setDatabaseName(database);
    connection.params().setValue("USER_NAME", "SYSDBA");
    connection.setLoginPrompt(sysdbaLogin());
    connection.open();
}

} // namespace wdx::test
