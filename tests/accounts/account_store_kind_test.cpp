// Which accounts a security database holds, from what it offers.
#include "accounts/account_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace wdx::accounts;

namespace {

// Taken from the store's own list, so the cases below follow a change of the layout.
std::vector<std::string> interBaseColumns() {
    return {InterBaseUsersColumns.begin(), InterBaseUsersColumns.end()};
}

// Works on its own copy, and a name that is not in the list leaves it as it was.
std::vector<std::string> without(std::vector<std::string> columns, const std::string& column) {
    std::erase(columns, column);
    return columns;
}

} // namespace

// Each case calls chooseAccountStoreKind with a set of USERS columns and whether the server has
// accounts; a full layout wins even when the server has them.
TEST(AccountStoreKind, TheInterBaseLayoutByItsFullColumnSetElseTheServersOwnAccounts) {
    std::vector<std::string> withExtra = interBaseColumns();
    // An additional column must not spoil the match: the layout has to be contained, not equalled.
    withExtra.push_back("LAST_LOGIN");
    // Shares USER_NAME and PASSWD with the layout, which is why the refusal below does not list
    // them as lacking.
    const std::vector<std::string> application = {"USER_NAME", "PASSWD", "EMAIL"};
    struct Case {
        const char* what;
        std::vector<std::string> usersColumns;
        bool serverAccounts;
        std::optional<AccountStoreKind> kind; // none: refused
        const char* message;
    } const cases[] = {
        {"the InterBase layout", interBaseColumns(), false, AccountStoreKind::UsersTable, ""},
        {"the layout on a server with accounts of its own", interBaseColumns(), true,
         AccountStoreKind::UsersTable, ""},
        {"the layout and more", withExtra, true, AccountStoreKind::UsersTable, ""},
        {"an application's USERS", application, true, AccountStoreKind::ServerAccounts, ""},
        {"the layout without FULL_NAME", without(interBaseColumns(), "FULL_NAME"), true,
         AccountStoreKind::ServerAccounts, ""},
        {"no USERS", {}, true, AccountStoreKind::ServerAccounts, ""},
        {"an application's USERS and no accounts", application, false, std::nullopt,
         "it lacks SYS_USER_NAME, GROUP_NAME, UID, GID, PRIVILEGE, COMMENT, FIRST_NAME, "
         "MIDDLE_NAME, LAST_NAME, FULL_NAME"},
        {"nothing", {}, false, std::nullopt, "holds no table USERS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const AccountStoreKind kind = chooseAccountStoreKind(c.usersColumns, c.serverAccounts);
            // Catches a choice made where a refusal was due, and guards the dereference on the
            // next line.
            ASSERT_TRUE(c.kind) << "not refused";
            EXPECT_EQ(kind, *c.kind);
        } catch (const AccountRefused& e) {
            ASSERT_FALSE(c.kind) << e.what();
            // Besides the case's own reason, a refusal has to name SEC$USERS, the other source
            // that was looked for.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("SEC$USERS"), std::string::npos) << e.what();
        }
    }
}
