// The two kinds of security database behind the account store, on the real
// server: the InterBase-layout fixture (copies of it where a test writes) and
// the server's own accounts.
#include "accounts/account_store.h"
#include "accounts/password_hash.h"
#include "accounts/user_lists.h"
#include "audit/audit_log.h"
#include "db/connection.h"
#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "security_fixture.h"
#include "support/freed_blocks.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

using namespace wdx;
using namespace wdx::accounts;
using namespace wdx::accounts::test;

namespace {

using Names = std::vector<std::string>;

// Compares bytes, so capitals come before small letters: "SYSDBA" sorts before "dave".
Names sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

// An exact comparison: a name in another case does not count as contained.
bool contains(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A connection to a security database, its account store and an idle transaction.
class Accounts {
public:
    // The members are built before this body runs, so the transaction is bound to the connection
    // while that is still closed. The connection must be open before the store is, since the kind
    // of store depends on what the database offers.
    explicit Accounts(const std::string& database) {
        wdx::test::openAsSysdba(connection, database);
        store = openAccountStore(connection);
    }

    // Declared first and so destroyed last: the store and the transaction both work on it.
    db::Connection connection;
    std::unique_ptr<AccountStore> store;
    db::Transaction transaction{connection};

    // Runs a record operation in a transaction that is then committed.
    template <typename F> void inTransaction(F&& f) {
        // An exception from f skips the commit and reaches the caller; a test that catches inside
        // f still gets its commit.
        db::TransactionScope scope(transaction);
        f();
        scope.commit();
    }
};

// Sets the names and the group and leaves the other fields at their defaults. A password gets in
// through putPassword, which has to come before the insert.
Account account(std::string name, std::string group, std::string first, std::string middle,
                std::string last) {
    Account a;
    a.userName = std::move(name);
    a.groupName = std::move(group);
    a.firstName = std::move(first);
    a.middleName = std::move(middle);
    a.lastName = std::move(last);
    return a;
}

} // namespace

// Each temporary lives to the end of its statement, so the store is still there when its kind is
// read.
TEST(AccountStore, IsChosenByWhatTheDatabaseOffers) {
    EXPECT_EQ(Accounts(isc4Database()).store->kind(), AccountStoreKind::UsersTable);
    EXPECT_EQ(Accounts(serverAccountsDatabase()).store->kind(), AccountStoreKind::ServerAccounts);
}

TEST(AccountStore, AnApplicationsOwnUsersTableIsNeverWrittenAsAccounts) {
    ApplicationDatabase application("AccountStore_application_users");
    ServerAccountsCleanup cleanup;
    // The name is registered before the account exists, so a test that stops half way has already
    // handed it to the cleanup.
    const std::string name = cleanup.add(uniqueUserName("WDX_APP"));
    Accounts a(application.path());
    EXPECT_EQ(a.store->kind(), AccountStoreKind::ServerAccounts);
    Account created = account(name, "", "", "", "");
    a.store->putPassword(created, "pw");
    // Called without inTransaction, because this kind of store writes in a transaction of its own.
    a.store->insertAccount(created, a.transaction);
    EXPECT_TRUE(canLogIn(name, "pw"));
    // The application's single row has to come through the insert unchanged, with no second row
    // beside it.
    EXPECT_EQ(applicationUsers(application.path()), std::vector<std::string>{"APPUSER:app-hash"});
}

// A name of exactly `bytes` bytes that ends in this process's id.
std::string nameOfBytes(std::size_t bytes, const std::string& stem = "W") {
    const std::string unique = uniqueUserName("");
    std::string name;
    // Whole stems are added while the id still fits, so a letter of two bytes is not cut. With 32
    // bytes, a stem of 2 and an id of 7, the stems stop at 24 bytes, one X fills the gap and the
    // id ends the name: 24 + 1 + 7 = 32.
    while (name.size() + stem.size() + unique.size() <= bytes)
        name += stem;
    name.append(bytes - name.size() - unique.size(), 'X');
    return name + unique;
}

// Runs the same limits against both kinds of store. The password is checked by putPassword and the
// name by insertAccount, so each refusal is expected from a different call.
TEST(AccountStore, BothKindsRefuseNamesAndPasswordsThatNoLoginCarries) {
    const std::string tooLongPassword(db::MaxPasswordBytes + 1, 'p');
    WritableIsc4 copy("AccountStore_limits");
    for (const std::string& database : {copy.path(), serverAccountsDatabase()}) {
        Accounts a(database);
        SCOPED_TRACE(a.store->kind() == AccountStoreKind::UsersTable ? "InterBase layout"
                                                                     : "server's accounts");
        Account longPassword = account(uniqueUserName("WDX_PW"), "", "", "", "");
        try {
            a.store->putPassword(longPassword, tooLongPassword);
            ADD_FAILURE() << "a password of 256 bytes was taken";
        } catch (const AccountRefused& e) {
            EXPECT_EQ(e.what(), db::passwordTooLongMessage());
        }
        // Exactly the limit is accepted, and on the same account that was refused one byte more:
        // the refusal leaves the account usable.
        a.store->putPassword(longPassword, std::string(db::MaxPasswordBytes, 'p'));

        // Both long names have 32 bytes, but the one of 2-byte letters has fewer characters. It is
        // refused all the same, which shows that the limit counts bytes.
        struct Case {
            const char* what;
            std::string name;
            const char* message;
        } const cases[] = {
            {"empty", "", "needs a user name"},
            {"32 bytes", nameOfBytes(32), "at most 31 bytes"},
            {"32 bytes of 2-byte letters", nameOfBytes(32, "\xC3\xBC"), "at most 31 bytes"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Account refused = account(c.name, "", "", "", "");
            // The name is not checked here yet: putPassword must accept the account so that the
            // refusal can come from the insert.
            a.store->putPassword(refused, "pw");
            a.inTransaction([&] {
                // Caught inside the operation, so the transaction ends with a normal commit and
                // the listing below starts from an idle one.
                try {
                    a.store->insertAccount(refused, a.transaction);
                    ADD_FAILURE() << "stored";
                } catch (const AccountRefused& e) {
                    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
                }
            });
            EXPECT_FALSE(contains(a.store->userNames(a.transaction), c.name));
        }
    }
    // The fixture has nine accounts, so none of the refused ones was added to the copy.
    EXPECT_EQ(usersTableNames(copy.path()).size(), 9u);
}

// Both kinds delete an account by its exact name and refuse SYSDBA's and one
// that is not there, before anything is sent.
TEST(AccountStore, BothKindsDeleteAnAccountButNeverSysdbas) {
    // The deletion is committed, so it works on a copy and leaves the shared fixture as the other
    // tests expect it.
    WritableIsc4 copy("AccountStore_delete");
    ServerAccountsCleanup cleanup;
    const std::string serverName = cleanup.add(uniqueUserName("WDX_DELETE"));
    createServerAccount(serverName, "pw", "");
    struct Case {
        std::string database;
        std::string account;
    } const cases[] = {{copy.path(), "Carol"}, {serverAccountsDatabase(), serverName}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.database);
        Accounts a(c.database);
        // Gives the text of the refusal, or "deleted" when there was none. The exception passes
        // through inTransaction first, so a refused deletion is not committed.
        const auto refusal = [&](const std::string& name) -> std::string {
            try {
                a.inTransaction([&] { a.store->deleteAccount(name, a.transaction); });
            } catch (const AccountRefused& e) {
                return e.what();
            }
            return "deleted";
        };
        // The small letters matter: SYSDBA's account is recognised whatever the case, while other
        // accounts are found by their exact name.
        EXPECT_EQ(refusal("sysdba"),
                  "SYSDBA is the server's administrator: its account is never deleted.");
        EXPECT_EQ(refusal(c.account), "deleted");
        EXPECT_FALSE(contains(a.store->userNames(a.transaction), c.account));
        // The same name a second time: the account is gone by now, and a deletion that reaches
        // nothing has to be reported, not taken as done.
        EXPECT_NE(refusal(c.account).find("nothing was deleted"), std::string::npos);
    }
    // Nine accounts less Carol. The server's account was deleted elsewhere and does not count
    // here.
    EXPECT_EQ(usersTableNames(copy.path()).size(), 8u);
    EXPECT_TRUE(usersRow(copy.path(), "ALICE"));
    // The connected user's account is not deleted either.
    EXPECT_THROW(checkDeletable("alice", "ALICE", NameMatch::IgnoringAsciiCase), AccountRefused);
    // With exact matching "alice" and "ALICE" are two accounts, so one may delete the other. When
    // case is ignored they are the same one, and the deletion is refused.
    EXPECT_NO_THROW(checkDeletable("alice", "ALICE", NameMatch::Exact));
    EXPECT_THROW(checkDeletable("ALICE", "ALICE", NameMatch::Exact), AccountRefused);
}

TEST(AccountStore, ANameOf31BytesIsTheLongestStored) {
    ServerAccountsCleanup cleanup;
    // The longest name allowed, made of 2-byte letters, so the limit is tested in bytes here too.
    // One name serves both stores, because they keep their accounts in different places.
    const std::string name = cleanup.add(nameOfBytes(31, "\xC3\xBC"));
    // Checks the helper itself: a shorter name would pass everything below without testing the
    // limit.
    ASSERT_EQ(name.size(), 31u);
    WritableIsc4 copy("AccountStore_31");
    for (const std::string& database : {copy.path(), serverAccountsDatabase()}) {
        Accounts a(database);
        Account longest = account(name, "", "", "", "");
        a.store->putPassword(longest, "pw");
        a.inTransaction([&] { a.store->insertAccount(longest, a.transaction); });
        // Read back in full after the commit, so a name that was cut on its way in would be
        // missed.
        EXPECT_TRUE(contains(a.store->userNames(a.transaction), name));
    }
}

// ---- the InterBase layout ----

TEST(UsersTableStore, ListsWhatTheStatementsGive) {
    Accounts a(isc4Database());
    // In byte order, all capitals before small letters, which is also the order userList has to
    // give.
    const Names everyone = {"ALICE", "BOB",    "Carol", "ERIN", "Frank",
                            "GRACE", "SYSDBA", "dave",  "heidi"};
    // Sorted first, because userNames promises no order; userList below is compared as it comes.
    EXPECT_EQ(sorted(a.store->userNames(a.transaction)), everyone);
    EXPECT_EQ(a.store->userList(a.transaction), everyone) << "distinct, in the server's order";
    EXPECT_EQ(a.store->groupList(a.transaction), (Names{"Sales", "sales", "staff"}))
        << "no empty, blank or NULL group";
    // The raw values still contain the accounts without a group, which become one empty entry
    // here; groupList above leaves them out.
    EXPECT_EQ(groupEntries(a.store->groupValues(a.transaction)),
              (Names{"", "Sales", "sales", "staff"}));
    EXPECT_FALSE(a.transaction.isActive()) << "every list commits";
}

TEST(UsersTableStore, AGroupGivesExactlyItsUsers) {
    Accounts a(isc4Database());
    // Sorted, since the order within a group is not part of the promise. The groups below hold
    // seven of the fixture's nine users: SYSDBA and heidi turn up in none, not even the empty one.
    const auto users = [&](const std::string& group) {
        return sorted(a.store->usersOfGroup(group, a.transaction));
    };
    EXPECT_EQ(users("sales"), (Names{"ALICE", "BOB"}));
    // Group names are compared with their case, so "Sales" and "sales" are two groups without a
    // common user.
    EXPECT_EQ(users("Sales"), (Names{"GRACE"}));
    EXPECT_EQ(users("staff"), (Names{"Carol", "dave"}));
    // The server compares texts as if padded with blanks; NULL equals nothing.
    EXPECT_EQ(users(""), (Names{"ERIN", "Frank"}));
    EXPECT_EQ(users("sales' or '1' = '1"), Names{}) << "the group is a value, not statement text";

    // The panel ticks the listed users among them, whatever the case of their names.
    const Names listed = {"alice", "Carol", "GRACE", "dave"};
    // How names are compared depends on the kind of store; for this one case is ignored, so ALICE
    // from the table finds "alice" in the list.
    const NameMatch match = nameMatchOf(a.store->kind());
    // The result holds positions in the list, not names: ALICE is at 0, and BOB, the group's other
    // user, is not listed and gives no entry.
    EXPECT_EQ(entriesToTick(a.store->usersOfGroup("sales", a.transaction), listed, match),
              std::vector<std::size_t>{0});
    std::vector<std::size_t> staff =
        entriesToTick(a.store->usersOfGroup("staff", a.transaction), listed, match);
    // Carol is at 1 and dave at 3; sorting makes the check independent of the order in which the
    // group's users arrive.
    std::sort(staff.begin(), staff.end());
    EXPECT_EQ(staff, (std::vector<std::size_t>{1, 3}));
}

TEST(UsersTableStore, FindsAnAccountByItsExactName) {
    Accounts a(isc4Database());
    a.inTransaction([&] {
        const std::optional<Account> alice = a.store->findAccount("ALICE", a.transaction);
        // A failure here leaves just the lambda, before the dereferences below; the transaction is
        // still committed.
        ASSERT_TRUE(alice);
        Account expected = account("ALICE", "sales", "Alice", "B.", "Archer");
        expected.passwordHash = "/r08GYFA2/c";
        expected.fullName = "Alice B. Archer";
        // Compares the whole record, so a field that is not set in the expected account has to be
        // at its default in the one found.
        EXPECT_EQ(*alice, expected);
        EXPECT_EQ(a.store->findAccount("SYSDBA", a.transaction)->comment,
                  "the server's administrator");
        EXPECT_TRUE(a.store->findAccount("Carol", a.transaction));
        // The lookup takes case into account, unlike the ticking of list entries above: "Carol" is
        // found and "CAROL" is not.
        EXPECT_FALSE(a.store->findAccount("CAROL", a.transaction));
        EXPECT_FALSE(a.store->findAccount("alice", a.transaction));
    });
}

TEST(UsersTableStore, StoresTheHashOfANewAccountsPassword) {
    WritableIsc4 copy("UsersTableStore_insert");
    Accounts a(copy.path());
    Account zoe = account("Zoe", "staff", "Zoë", "", "Zimmer");
    // Has to come before the insert, which stores what putPassword left in the account.
    a.store->putPassword(zoe, "zoe-secret");
    a.inTransaction([&] { a.store->insertAccount(zoe, a.transaction); });

    // Read from the database by its path and not through the store, so the check does not rest on
    // the code under test. It needs the commit above.
    const std::optional<UsersRow> row = usersRow(copy.path(), "Zoe");
    ASSERT_TRUE(row);
    // Equal passwords give equal hashes, so the stored one can be checked by hashing again.
    EXPECT_EQ(row->passwd, hashPassword("zoe-secret"));
    EXPECT_EQ(row->passwd.size(), PasswordHashLength);
    EXPECT_EQ(row->groupName, "staff");
    EXPECT_EQ(row->firstName, "Zoë");
    EXPECT_EQ(row->lastName, "Zimmer");
}

TEST(UsersTableStore, AModifiedAccountKeepsItsHashAndIsRenamedThroughItsOldName) {
    WritableIsc4 copy("UsersTableStore_modify");
    Accounts a(copy.path());
    a.inTransaction([&] {
        // Starts from the stored record, hash included. No putPassword follows, so the edit has to
        // write the same hash back.
        Account bob = *a.store->findAccount("BOB", a.transaction);
        bob.userName = "ROBERT";
        bob.groupName = "staff";
        // The apostrophe would end a text literal early if the value were pasted into the
        // statement.
        bob.middleName = "O'Neil";
        // The first argument finds the row and the record gives the new name, so one call both
        // renames and edits.
        a.store->modifyAccount("BOB", bob, a.transaction);
    });
    EXPECT_FALSE(usersRow(copy.path(), "BOB"));
    const std::optional<UsersRow> robert = usersRow(copy.path(), "ROBERT");
    ASSERT_TRUE(robert);
    EXPECT_EQ(robert->passwd, "J1aqQuhG5CM");
    EXPECT_EQ(robert->groupName, "staff");
    EXPECT_EQ(robert->middleName, "O'Neil");
    EXPECT_EQ(usersTableNames(copy.path()).size(), 9u) << "renamed, not added";
}

TEST(UsersTableStore, EditingAnAccountDeletedMeanwhileIsRefused) {
    WritableIsc4 copy("UsersTableStore_gone");
    Accounts a(copy.path());
    Account bob;
    // Read and committed first, so the account in hand is out of date once the other connection
    // deletes the row.
    a.inTransaction([&] { bob = *a.store->findAccount("BOB", a.transaction); });
    {
        // A second connection plays another user. Its block ends before the edit, so the deletion
        // is committed and the connection closed by then.
        Accounts other(copy.path());
        other.inTransaction([&] {
            (void)db::Statement::executeImmediate(other.transaction,
                                                  "delete from users where user_name = 'BOB'", 1);
        });
    }
    bob.groupName = "staff";
    a.inTransaction([&] {
        try {
            // An update that matches no row is no error to the server, so the store itself has to
            // notice that nothing was changed.
            a.store->modifyAccount("BOB", bob, a.transaction);
            ADD_FAILURE() << "an edit that reached no account was reported as done";
        } catch (const AccountRefused& e) {
            EXPECT_NE(std::string(e.what()).find("\"BOB\" is no longer"), std::string::npos)
                << e.what();
        }
    });
    EXPECT_FALSE(usersRow(copy.path(), "BOB"));
    // Nine less BOB: the refused edit did not bring the account back as a new row.
    EXPECT_EQ(usersTableNames(copy.path()).size(), 8u);
}

// The store does not look for the name beforehand. The server's own error gets through as
// ServerError and not as AccountRefused, which is kept for the store's refusals.
TEST(UsersTableStore, TheServerRefusesASecondAccountOfTheSameName) {
    WritableIsc4 copy("UsersTableStore_duplicate");
    Accounts a(copy.path());
    Account second = account("ALICE", "", "", "", "");
    a.store->putPassword(second, "x");
    a.inTransaction(
        [&] { EXPECT_THROW(a.store->insertAccount(second, a.transaction), db::ServerError); });
    // The first account keeps its hash, so the failed insert did not overwrite it.
    EXPECT_EQ(usersRow(copy.path(), "ALICE")->passwd, "/r08GYFA2/c");
}

// ---- the server's own accounts ----

TEST(ServerAccountStore, ANewAccountLogsInWithItsPasswordAndShowsItsNamesAndGroup) {
    ServerAccountsCleanup cleanup;
    const std::string name = cleanup.add(uniqueUserName("WDX_NEW"));
    Accounts a(serverAccountsDatabase());
    // The apostrophe and the double quotes test the quoting of each text that goes into the
    // statement, the non-ASCII letter its encoding.
    Account created = account(name, "Sales team", "Jörg", "O'Neil", "Smith \"Jr\"");
    const std::string password = "it's a \"secret\"";
    a.store->putPassword(created, password);
    a.store->insertAccount(created, a.transaction);

    EXPECT_TRUE(created.pendingPassword.empty()) << "the password is not kept";
    EXPECT_FALSE(a.transaction.isActive()) << "the write has a transaction of its own";
    EXPECT_TRUE(canLogIn(name, password));
    // The password up to its first double quote. If quoting had cut it there, this shorter one
    // would log in.
    EXPECT_FALSE(canLogIn(name, "it's a"));
    const std::optional<ServerAccount> shown = serverAccount(name);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->firstName, "Jörg");
    EXPECT_EQ(shown->middleName, "O'Neil");
    EXPECT_EQ(shown->lastName, "Smith \"Jr\"");
    EXPECT_EQ(shown->group, "Sales team");

    // Reading takes part in the caller's transaction, unlike the write above.
    a.inTransaction([&] {
        const std::optional<Account> found = a.store->findAccount(name, a.transaction);
        ASSERT_TRUE(found);
        // Built afresh without a password or a hash: the account found must not carry either.
        Account expected = account(name, "Sales team", "Jörg", "O'Neil", "Smith \"Jr\"");
        expected.plugin = "Srp"; // the server's first, which a new account goes to
        EXPECT_EQ(*found, expected);
    });
}

TEST(ServerAccountStore, ThePasswordLeavesNoCopyInStatementOrErrorTexts) {
    ServerAccountsCleanup cleanup;
    const std::string name = cleanup.add(uniqueUserName("WDX_WIPE"));
    // The process id makes the text unique to this run, so a match in freed memory comes from this
    // test.
    const std::string password = "Wdx-Wipe-Secret-" + std::to_string(getpid());
    // Begins with the first password, so one search text finds copies of both.
    const std::string changed = password + "-changed";
    Accounts a(serverAccountsDatabase());
    // The accounts and both password strings are created outside the watched block and outlive it;
    // what is counted there was freed by the calls themselves.
    Account created = account(name, "g", "", "", "");
    Account edited = account(name, "h", "", "", "");
    Account again = account(name, "", "", "", "");
    std::string refusal;
    {
        wdx::test::FreedBlocks blocks(password);
        a.store->putPassword(created, password);
        a.store->insertAccount(created, a.transaction);
        a.store->putPassword(edited, changed);
        a.store->modifyAccount(name, edited, a.transaction);
        // A write the server refuses: its text says nothing of the password.
        a.store->putPassword(again, password);
        // If the server took the second account, the text would stay empty and the check after the
        // block would fail.
        try {
            a.store->insertAccount(again, a.transaction);
        } catch (const db::ServerError& e) {
            refusal = e.what();
        }
        // Shows that the watch saw memory being freed; without that, finding no copy would prove
        // nothing.
        EXPECT_GT(blocks.freed(), 0);
        EXPECT_EQ(blocks.holdingNeedle(), 0) << "a copy of the password was freed unwiped";
    }
    EXPECT_NE(refusal, "") << "the second account of that name was refused";
    EXPECT_EQ(refusal.find(password), std::string::npos) << refusal;
    // The edit did go through, so the changed password really passed through the watched code.
    EXPECT_TRUE(canLogIn(name, changed));
}

TEST(ServerAccountStore, EditingChangesNamesAndGroupAndThePasswordOnlyWhenGiven) {
    ServerAccountsCleanup cleanup;
    const std::string name = cleanup.add(uniqueUserName("WDX_EDIT"));
    createServerAccount(name, "first-pw", "old group");
    Accounts a(serverAccountsDatabase());

    // No putPassword here: an account without a pending password keeps the one it has, as the
    // login below shows.
    Account edited = account(name, "new group", "Ann", "", "Lee");
    a.store->modifyAccount(name, edited, a.transaction);
    std::optional<ServerAccount> shown = serverAccount(name);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->firstName, "Ann");
    EXPECT_EQ(shown->middleName, "") << "an empty name part is cleared";
    EXPECT_EQ(shown->lastName, "Lee");
    EXPECT_EQ(shown->group, "new group");
    EXPECT_TRUE(canLogIn(name, "first-pw"));

    edited.groupName.clear();
    // The same record again, now with a password and an empty group. Both passwords are tried
    // afterwards, to show that the new one replaced the old and was not added to it.
    a.store->putPassword(edited, "second-pw");
    a.store->modifyAccount(name, edited, a.transaction);
    EXPECT_EQ(serverAccount(name)->group, std::nullopt) << "an empty group drops the attribute";
    EXPECT_TRUE(canLogIn(name, "second-pw"));
    EXPECT_FALSE(canLogIn(name, "first-pw"));
}

TEST(ServerAccountStore, AGroupTheServerCannotKeepIsRefusedBeforeAnythingIsSent) {
    ServerAccountsCleanup cleanup;
    const std::string name = cleanup.add(uniqueUserName("WDX_GROUP"));
    createServerAccount(name, "pw", "kept");
    Accounts a(serverAccountsDatabase());
    // A double quote inside a name and alone, then each kind of line break. All of them give the
    // same message, which is why one text is searched for below.
    for (const char* group : {"a\"b", "\"", "two\nlines", "cr\r"}) {
        SCOPED_TRACE(group);
        // Not registered for the cleanup, since the account must not come into being; the check
        // after the insert makes sure.
        Account created = account(uniqueUserName("WDX_GROUP_NEW"), group, "", "", "");
        a.store->putPassword(created, "pw");
        EXPECT_THROW(a.store->insertAccount(created, a.transaction), AccountRefused);
        EXPECT_FALSE(serverAccount(created.userName));
        Account edited = account(name, group, "", "", "");
        try {
            a.store->modifyAccount(name, edited, a.transaction);
            ADD_FAILURE() << "sent";
        } catch (const AccountRefused& e) {
            EXPECT_NE(std::string(e.what()).find("cannot hold a double quote"), std::string::npos)
                << e.what();
        }
        // Checked in each round, so a group that got through is noticed before the next one could
        // replace it.
        EXPECT_EQ(serverAccount(name)->group, "kept");
    }
}

TEST(ServerAccountStore, ARenameIsRefusedBeforeAnythingIsSent) {
    ServerAccountsCleanup cleanup;
    const std::string name = cleanup.add(uniqueUserName("WDX_KEEP"));
    // Registered although it must not appear, so an account that a rename did create is known to
    // the cleanup.
    const std::string other = cleanup.add(uniqueUserName("WDX_OTHER"));
    createServerAccount(name, "pw", "g");
    Accounts a(serverAccountsDatabase());
    // Each field differs from the stored account, and the password too, so an edit carried out in
    // part would show in one of the checks below.
    Account renamed = account(other, "changed", "Changed", "", "");
    a.store->putPassword(renamed, "changed-pw");
    try {
        a.store->modifyAccount(name, renamed, a.transaction);
        FAIL() << "a rename was sent";
    } catch (const AccountRefused& e) {
        EXPECT_NE(std::string(e.what()).find("cannot rename"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(serverAccount(other));
    // The first name that createServerAccount gives its accounts, so the edit has not touched it.
    EXPECT_EQ(serverAccount(name)->firstName, "First");
    EXPECT_EQ(serverAccount(name)->group, "g");
    EXPECT_TRUE(canLogIn(name, "pw"));
}

// The store does not check for the name first: the exception is the server's ServerError, and the
// account that was there keeps its password.
TEST(ServerAccountStore, ARefusalOfTheServerComesFromTheWriteItself) {
    ServerAccountsCleanup cleanup;
    const std::string name = cleanup.add(uniqueUserName("WDX_TWICE"));
    createServerAccount(name, "pw", "g");
    Accounts a(serverAccountsDatabase());
    Account again = account(name, "", "", "", "");
    a.store->putPassword(again, "other");
    EXPECT_THROW(a.store->insertAccount(again, a.transaction), db::ServerError);
    EXPECT_TRUE(canLogIn(name, "pw"));
}

TEST(ServerAccountStore, ListsTheServersAccountsAndTheirGroups) {
    ServerAccountsCleanup cleanup;
    const std::string group = uniqueUserName("wdx group");
    const std::string first = cleanup.add(uniqueUserName("WDX_LIST_A"));
    const std::string second = cleanup.add(uniqueUserName("WDX_LIST_B"));
    const std::string outsider = cleanup.add(uniqueUserName("WDX_LIST_C"));
    createServerAccount(first, "pw", group);
    createServerAccount(second, "pw", group);
    // Its group begins with the name of the other group, so a search by prefix would wrongly
    // return this user as well.
    createServerAccount(outsider, "pw", group + " 2");
    Accounts a(serverAccountsDatabase());

    const Names names = a.store->userNames(a.transaction);
    // The server's accounts are shared with whatever else is on it, so the lists are checked for
    // the expected names and not compared in full.
    EXPECT_TRUE(contains(names, first) && contains(names, outsider) && contains(names, "SYSDBA"));
    const Names list = a.store->userList(a.transaction);
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    EXPECT_TRUE(contains(list, second));
    // The group belongs to this run alone, so here the whole result can be compared; the two names
    // differ in A and B and sort in that order.
    EXPECT_EQ(sorted(a.store->usersOfGroup(group, a.transaction)), (Names{first, second}));
    const Names groups = a.store->groupList(a.transaction);
    EXPECT_TRUE(contains(groups, group) && contains(groups, group + " 2"));
    EXPECT_FALSE(contains(groups, ""));
    EXPECT_TRUE(contains(a.store->groupValues(a.transaction), group));
}

TEST(ServerAccountStore, ADialectOneDatabaseCanReadButNotWriteTheAccounts) {
    WritableIsc4 copy("ServerAccountStore_dialect1");
    {
        // A block of its own, so the change is committed and the connection closed before the
        // store is opened. Without USERS the database no longer has the layout, and the server's
        // accounts are chosen.
        db::Connection c;
        wdx::test::openAsSysdba(c, copy.path());
        db::Transaction t(c);
        db::TransactionScope scope(t);
        EXPECT_TRUE(db::Statement::executeImmediate(t, "DROP TABLE USERS", 1).empty());
        scope.commit();
    }
    Accounts a(copy.path());
    ASSERT_EQ(a.store->kind(), AccountStoreKind::ServerAccounts);
    EXPECT_TRUE(contains(a.store->userNames(a.transaction), "SYSDBA"));
    Account refused = account(uniqueUserName("WDX_D1"), "", "", "", "");
    a.store->putPassword(refused, "pw");
    // A refusal by the store and not a ServerError: it knows that this database cannot carry the
    // statement. Reading the names, just above, works.
    EXPECT_THROW(a.store->insertAccount(refused, a.transaction), AccountRefused);
    EXPECT_FALSE(serverAccount(refused.userName));
}

TEST(ServerAccountStore, EveryAccountStatementIsInTheAuditLogWithoutItsPassword) {
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    const QByteArray savedState = qgetenv("XDG_STATE_HOME");
    // Set before the first connection and write, so the log goes to an empty directory and holds
    // this test's lines and no others.
    qputenv("XDG_STATE_HOME", state.path().toUtf8());
    ServerAccountsCleanup cleanup;
    const std::string name = cleanup.add(uniqueUserName("WDX_AUDIT"));
    const std::string password = "Wdx-Audit-Secret-" + std::to_string(getpid());
    Accounts a(serverAccountsDatabase());
    Account created = account(name, "g", "", "", "");
    a.store->putPassword(created, password);
    a.store->insertAccount(created, a.transaction);
    Account edited = account(name, "h", "", "", "");
    a.store->putPassword(edited, password + "-changed");
    a.store->modifyAccount(name, edited, a.transaction);
    Account again = account(name, "", "", "", "");
    a.store->putPassword(again, password);
    EXPECT_THROW(a.store->insertAccount(again, a.transaction), db::ServerError);

    // The path depends on the variable, so it is taken before the variable is put back; the file
    // itself can be read afterwards.
    QFile file(audit::AuditLog::defaultPath());
    qputenv("XDG_STATE_HOME", savedState);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Covers the changed password too, because that one begins with this text.
    EXPECT_FALSE(text.contains(QByteArray::fromStdString(password))) << text.toStdString();
    std::vector<std::vector<std::string>> lines;
    for (const QByteArray& line : text.split('\n')) {
        // The line break at the end of the file leaves an empty last piece, which is no entry.
        if (line.isEmpty())
            continue;
        std::vector<std::string> fields;
        // Empty fields are kept by the split, so a field's position stays the same in each line,
        // even when the error text is empty.
        for (const QByteArray& f : line.split('\t'))
            fields.push_back(f.toStdString());
        lines.push_back(fields);
    }
    // One line each for the first insert, the edit and the refused second insert, in that order.
    ASSERT_EQ(lines.size(), 3u) << text.toStdString();
    const std::string quoted = "\"" + name + "\"";
    const struct {
        const char* statement;
        const char* outcome;
    } expected[] = {{"CREATE USER ", "done"}, {"ALTER USER ", "done"}, {"CREATE USER ", "refused"}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        // Eight fields, of which these are checked: 1 the category, 2 the user, 4 the database, 5
        // the outcome, 6 the statement and 7 the server's error text.
        ASSERT_EQ(lines[i].size(), 8u);
        EXPECT_EQ(lines[i][1], "account");
        EXPECT_EQ(lines[i][2], "SYSDBA");
        EXPECT_EQ(lines[i][4], serverAccountsDatabase());
        EXPECT_EQ(lines[i][5], expected[i].outcome);
        // Searching backwards from position 0 can match nowhere but at the start, so the statement
        // has to begin with the command and the quoted name.
        EXPECT_EQ(lines[i][6].rfind(expected[i].statement + quoted, 0), 0u) << lines[i][6];
        // The masked password shows that the clause was part of the statement and was replaced,
        // not left out.
        EXPECT_NE(lines[i][6].find("PASSWORD '***'"), std::string::npos) << lines[i][6];
    }
    EXPECT_NE(lines[2][7], "") << "the server's text of the refusal";
}
