// Names, passwords and paths beyond ASCII under a C locale, whose codeset is
// ASCII: the connection sends them as UTF-8 whatever the locale.
#include "db/connection.h"
#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <filesystem>
#include <string>

#include <langinfo.h>
#include <unistd.h>

using namespace wdx;
using namespace wdx::db;

namespace {

// Every test here starts and ends in the C locale, so bytes beyond ASCII cannot pass by way of a
// UTF-8 locale on the machine.
class UnderACLocale : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
        // Stops the test early if the codeset is UTF-8 after all, because the cases below would
        // then prove nothing.
        ASSERT_STRNE(nl_langinfo(CODESET), "UTF-8") << "the C locale's codeset is ASCII";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

// Asks the server who is logged in. The text is fetched into a string of its own before the
// commit, and the statement, declared last, is destroyed before its transaction.
std::string currentUser(Connection& c) {
    Transaction t(c);
    TransactionScope scope(t);
    Statement s(c, t);
    s.addSql("select current_user from rdb$database");
    s.execute();
    std::string user = s.fieldAsText(0);
    scope.commit();
    return user;
}

// A copy of the never-opened privilege fixture under a file name beyond ASCII.
class CopyNamed {
public:
    explicit CopyNamed(const std::string& name)
        : m_name(name)
        , m_file(test::fixtureDir() + "/" + name) {
        // Overwriting lets a leftover file of the same name be replaced instead of failing the
        // copy.
        std::filesystem::copy_file(test::fixtureDir() + "/privs-template.fdb", m_file,
                                   std::filesystem::copy_options::overwrite_existing);
        // All bits less the three execute bits give 0666, so a server process under another
        // account can write to the copy too.
        std::filesystem::permissions(
            m_file, std::filesystem::perms::all & ~std::filesystem::perms::owner_exec &
                        ~std::filesystem::perms::group_exec & ~std::filesystem::perms::others_exec);
    }
    ~CopyNamed() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove(m_file, ignored);
    }
    // Through the tests' server, and for the embedded engine.
    std::string serverPath() const { return test::serverDatabase(m_name); }
    const std::string& file() const { return m_file; }

private:
    std::string m_name;
    std::string m_file;
};

} // namespace

TEST_F(UnderACLocale, ANameAndAPasswordBeyondAsciiLogIn) {
    // The process id keeps accounts of test runs going on side by side apart.
    const std::string pid = std::to_string(getpid());
    const test::ServerAccount account("J\xC3\xBCrgen_" + pid, "p\xC3\xA4sswort-\xE2\x82\xAC");
    Connection c;
    c.setDatabaseName(test::serverDatabase("privs.fdb"));
    c.setLoginPrompt(test::loginAs(account.name(), "p\xC3\xA4sswort-\xE2\x82\xAC"));
    c.open();
    EXPECT_EQ(currentUser(c), account.name());
    c.close();

    // Differs from the right password in one letter, "a" for "ä", so a login that lost the umlaut
    // on its way would show up here.
    c.setLoginPrompt(test::loginAs(account.name(), "passwort-\xE2\x82\xAC"));
    EXPECT_THROW(c.open(), ServerError) << "the password still counts, letter by letter";
}

TEST_F(UnderACLocale, APathBeyondAsciiOpensThroughTheServerAndTheEmbeddedEngine) {
    const CopyNamed copy("pr\xC3\xAFvs-\xC3\xBC-" + std::to_string(getpid()) + ".fdb");
    // The server path comes first, then the bare file for the embedded engine. The connection
    // lives for one pass, so it is gone before the next opens the same file, and before the copy
    // is removed.
    for (const std::string& database : {copy.serverPath(), copy.file()}) {
        SCOPED_TRACE(database);
        Connection c;
        test::openAsSysdba(c, database);
        EXPECT_EQ(currentUser(c), "SYSDBA");
        EXPECT_EQ(c.databaseName(), database);
    }
}
