// The client-API layer against the real server and the embedded engine.
#include "db/connection.h"
#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/freed_blocks.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <unistd.h>

using namespace wdx;
using namespace wdx::db;

namespace {

// A context variable of the attachment, without the padding of its CHAR.
std::string contextValue(Connection& c, const char* variable) {
    // The scope starts the transaction, so no start() is called here; it must not be active
    // already.
    Transaction t(c);
    TransactionScope scope(t);
    Statement s(c, t);
    s.addSql(std::string("select ") + variable + " from rdb$database");
    s.execute();
    // The value is copied out before the commit, so it does not depend on a result that the end of
    // the transaction may close.
    std::string value = s.fieldAsText(0);
    scope.commit();
    // "ALICE   " has its last non-blank at 4, so the erase starts at 5. For a value of blanks
    // alone npos + 1 wraps to 0 and everything goes.
    value.erase(value.find_last_not_of(' ') + 1);
    return value;
}

std::string currentUser(Connection& c) {
    return contextValue(c, "current_user");
}

} // namespace

TEST(Connection, OpensThroughTheServerAsksLoginEveryTimeAndRunsTheHook) {
    Connection c;
    c.setDatabaseName(test::serverDatabase("privs.fdb"));
    // Parameter names are matched without regard to case.
    c.params().setValue("user_name", "SYSDBA");
    int prompts = 0;
    std::string shownUser;
    // Runs in both opens below. The empty password checked here shows that the one entered the
    // first time is not offered again at the second.
    c.setLoginPrompt([&](LoginRequest& r) {
        ++prompts;
        shownUser = r.userName;
        EXPECT_EQ(r.databaseName, test::serverDatabase("privs.fdb"));
        EXPECT_TRUE(r.password.empty());
        r.userName = "  alice ";
        r.password = wdx::common::Secret(test::sysdbaPassword());
        return true;
    });
    int hooks = 0;
    // The hook runs inside open(), when the connection can already be used; the check of
    // isConnected() pins that order.
    c.setAfterConnect([&](Connection& opened) {
        ++hooks;
        EXPECT_TRUE(opened.isConnected());
        EXPECT_EQ(opened.databaseName(), test::serverDatabase("privs.fdb"));
    });

    c.open();
    EXPECT_TRUE(c.isConnected());
    EXPECT_EQ(shownUser, "SYSDBA");
    // The parameter keeps the name exactly as entered, blanks included, while the login itself
    // goes through as ALICE: the trimming is done on the way to the server and not in the stored
    // value.
    EXPECT_EQ(c.params().value("USER_NAME"), "  alice ");
    EXPECT_EQ(currentUser(c), "ALICE");
    EXPECT_NE(c.serverVersion().find("Firebird"), std::string::npos) << c.serverVersion();

    c.close();
    EXPECT_FALSE(c.isConnected());
    c.open();
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(hooks, 2);
    EXPECT_EQ(shownUser, "  alice ") << "the prompt starts with the name entered last";
}

TEST(Connection, FailedOpensCarryTheServersTextAndCode) {
    struct Case {
        const char* what;
        std::string database;
        LoginPrompt prompt;
        std::string expectedText;
        ISC_STATUS expectedCode;
    };
    // Each case fails at another stage: the login, the file, the network. The last one names port
    // 3051 and counts on no server listening there.
    const Case cases[] = {
        {"wrong password", test::serverDatabase("privs.fdb"), test::loginAs("SYSDBA", "wrong"),
         "user name and password are not defined", isc_login},
        {"missing database", test::serverDatabase("no-such.fdb"), test::sysdbaLogin(), "I/O error",
         isc_io_error},
        {"server down", "localhost/3051:" + test::fixtureDir() + "/privs.fdb", test::sysdbaLogin(),
         "Unable to complete network request", isc_network_error},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Connection c;
        c.setDatabaseName(k.database);
        c.setLoginPrompt(k.prompt);
        bool hookRan = false;
        c.setAfterConnect([&](Connection&) { hookRan = true; });
        // A try block instead of EXPECT_THROW, because the text and the code of the exception are
        // checked too. An exception of another type escapes and fails the test.
        try {
            c.open();
            ADD_FAILURE() << "open succeeded";
        } catch (const ServerError& e) {
            EXPECT_NE(std::string(e.what()).find(k.expectedText), std::string::npos) << e.what();
            EXPECT_EQ(e.gdsCode(), k.expectedCode);
        }
        EXPECT_FALSE(c.isConnected());
        // The hook belongs to successful opens alone; a program that loads its data in it would
        // otherwise work on a closed connection.
        EXPECT_FALSE(hookRan);
    }
}

TEST(Connection, APasswordOfUpTo255BytesLogsInALongerOneIsRefusedUnsent) {
    const std::string longest(MaxPasswordBytes, 'p');
    // The process id in the account name keeps test runs at the same time from using one another's
    // account.
    const test::ServerAccount account("WDX_LONG_PW_" + std::to_string(getpid()), longest);
    Connection c;
    c.setDatabaseName(test::serverDatabase("privs.fdb"));
    c.setLoginPrompt(test::loginAs(account.name(), longest));
    c.open();
    EXPECT_EQ(currentUser(c), account.name());
    c.close();

    // One byte more than MaxPasswordBytes: 256. The refusal is an InputRefused and not a
    // ServerError, so it does not pass for an answer of the server.
    c.setLoginPrompt(test::loginAs(account.name(), longest + "p"));
    try {
        c.open();
        ADD_FAILURE() << "a password of 256 bytes was sent";
    } catch (const InputRefused& e) {
        EXPECT_EQ(e.what(), passwordTooLongMessage());
        EXPECT_NE(std::string(e.what()).find("at most 255 bytes"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(c.isConnected());
}

TEST(Connection, AnOpenFreesNoUnwipedCopyOfThePassword) {
    const std::string password = "Wdx-Open-Secret-" + std::to_string(getpid());
    const test::ServerAccount account("WDX_WIPED_" + std::to_string(getpid()), password);
    // The prompts keep copies of their own: they are made before the watch and go after it.
    Connection right;
    right.setDatabaseName(test::serverDatabase("privs.fdb"));
    right.setLoginPrompt(test::loginAs(account.name(), password));
    Connection wrong;
    wrong.setDatabaseName(test::serverDatabase("privs.fdb"));
    // The wrong password begins with the right one, so the search for the right one also finds
    // copies of the wrong one.
    wrong.setLoginPrompt(test::loginAs(account.name(), password + "-wrong"));
    {
        // The watch covers a successful open, a close and a refused open, so the error path has to
        // wipe its copies as well.
        test::FreedBlocks blocks(password);
        right.open();
        right.close();
        EXPECT_THROW(wrong.open(), ServerError);
        // Guards the next check: if no freed block had been seen, zero blocks with the password
        // would prove nothing.
        EXPECT_GT(blocks.freed(), 0);
        EXPECT_EQ(blocks.holdingNeedle(), 0);
    }
}

TEST(Connection, ACancelledLoginIsNeitherAServerErrorNorMisuse) {
    Connection c;
    c.setDatabaseName(test::serverDatabase("privs.fdb"));
    c.setLoginPrompt([](LoginRequest&) { return false; });
    bool hookRan = false;
    c.setAfterConnect([&](Connection&) { hookRan = true; });
    // The order of the handlers matters: were LoginCancelled derived from ServerError or
    // UsageError, one of the first two would catch it and fail the test.
    try {
        c.open();
        ADD_FAILURE() << "open succeeded";
    } catch (const ServerError&) {
        ADD_FAILURE() << "a cancelled login is no refusal of the server";
    } catch (const UsageError&) {
        ADD_FAILURE() << "a cancelled login is no misuse";
    } catch (const LoginCancelled& e) {
        EXPECT_NE(std::string(e.what()).find("Login cancelled"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(c.isConnected());
    EXPECT_FALSE(hookRan);
}

TEST(Connection, AFailingAfterConnectHookLeavesNoAttachmentBehind) {
    // Taken before the open, so that the state after the failed one can be compared with it as a
    // whole.
    const test::ServerFootprint before = test::serverFootprint();
    Connection c;
    c.setDatabaseName(test::serverDatabase("privs.fdb"));
    c.setLoginPrompt(test::sysdbaLogin());
    Transaction t(c);
    // The hook leaves a transaction running when it throws, so open() has to end that as well as
    // the attachment before it passes the exception on.
    c.setAfterConnect([&](Connection&) {
        t.start();
        throw std::runtime_error("the window could not load");
    });
    EXPECT_THROW(c.open(), std::runtime_error);
    EXPECT_FALSE(c.isConnected());
    EXPECT_FALSE(t.isActive());
    // isConnected() tells what the client believes; this asks whether anything stayed behind on
    // the server.
    EXPECT_EQ(test::serverFootprint(), before);

    // Without the throwing hook the same Connection must open normally, with one attachment more
    // than at the start.
    c.setAfterConnect({});
    c.open();
    EXPECT_EQ(test::serverFootprint().attachments, before.attachments + 1);
    EXPECT_EQ(currentUser(c), "SYSDBA");
}

// The limit is 31 bytes, counted after the blanks around the name are removed. Letters do not
// count: 15 letters of two bytes and an "A" make 31 and pass, 16 such letters make 32 and are
// refused.
TEST(Connection, AUserNameLongerThanTheServerKeepsIsRefusedWithoutAsking) {
    const auto repeated = [](const std::string& text, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += text;
        return out;
    };
    struct Case {
        const char* what;
        std::string userName;
        bool tooLong;
    };
    const Case cases[] = {
        {"31 bytes", std::string(31, 'A'), false},
        {"31 bytes between blanks", "  " + std::string(31, 'A') + " ", false},
        {"32 bytes", std::string(32, 'A'), true},
        {"15 letters of two bytes and one of one", repeated("\xC3\x96", 15) + "A", false},
        {"16 letters of two bytes", repeated("\xC3\x96", 16), true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A local file that does not exist: a name let through fails there,
        // on no server.
        Connection c;
        c.setDatabaseName(test::fixtureDir() + "/no-such-login.fdb");
        c.setLoginPrompt(test::loginAs(k.userName, ""));
        try {
            c.open();
            ADD_FAILURE() << "open succeeded";
        } catch (const ServerError& e) {
            // Compares two truths, so it checks both ways: a long name must fail with
            // isc_long_login, and a name within the limit must fail with some other code, here
            // that of the missing file.
            EXPECT_EQ(e.gdsCode() == isc_long_login, k.tooLong) << e.what();
            if (k.tooLong) {
                EXPECT_NE(std::string(e.what()).find("Login name too long"), std::string::npos)
                    << e.what();
            }
        }
        EXPECT_FALSE(c.isConnected());
    }
}

TEST(Connection, WrongPasswordReportsSqlStateAndCode) {
    Connection c;
    c.setDatabaseName(test::serverDatabase("privs.fdb"));
    c.setLoginPrompt(test::loginAs("SYSDBA", "wrong"));
    try {
        c.open();
        FAIL() << "open succeeded";
    } catch (const ServerError& e) {
        // The same refusal seen through all three codes an error carries; callers may look at any
        // of them, so they must agree.
        EXPECT_EQ(e.sqlState(), "28000");
        EXPECT_EQ(e.sqlCode(), -902);
        EXPECT_EQ(e.gdsCode(), isc_login);
    }
}

TEST(Connection, EmbeddedEngineOpensALocalFile) {
    // Declared before the connection and so destroyed after it: the file is still there when the
    // connection closes.
    const test::WritableDatabase copy("embedded");
    Connection c;
    // A path with no host in front, so no server is contacted, and the empty password below is
    // enough for SYSDBA.
    c.setDatabaseName(copy.file());
    c.setLoginPrompt(test::loginAs("SYSDBA", ""));
    c.open();
    EXPECT_EQ(currentUser(c), "SYSDBA");
}

TEST(Connection, TellsTheDialectTheDatabaseWasCreatedIn) {
    struct Case {
        const char* file;
        int dialect;
    } const cases[] = {{"privs.fdb", 3}, {"privs-dialect1.fdb", 1}};
    for (const Case& c : cases) {
        Connection connection;
        test::openAsSysdba(connection, test::serverDatabase(c.file));
        EXPECT_EQ(connection.databaseSqlDialect(), c.dialect) << c.file;
    }
    Connection closed;
    // A closed connection has no database to ask, so the call counts as misuse. The cast to void
    // marks the result as dropped on purpose.
    EXPECT_THROW((void)closed.databaseSqlDialect(), UsageError);
}

TEST(Connection, NamesTheRoleOfSqlRoleNameAtLogin) {
    // KIM is a member of CLERK in the effective-privileges fixture, not of IDLE.
    const auto roleOf = [](const std::string& role) {
        // The role is chosen at login, so each call needs a connection of its own.
        Connection c;
        c.setDatabaseName(test::serverDatabase("effective.fdb"));
        c.params().setValue("USER_NAME", "KIM");
        c.params().setValue("SQL_ROLE_NAME", role);
        c.setLoginPrompt(test::loginAs("KIM", test::sysdbaPassword()));
        c.open();
        return contextValue(c, "current_role");
    };
    EXPECT_EQ(roleOf("CLERK"), "CLERK");
    EXPECT_EQ(roleOf(" CLERK "), "CLERK") << "blanks around the name are not part of it";
    EXPECT_EQ(roleOf("IDLE"), "NONE") << "a role she is no member of gives none";
    EXPECT_EQ(roleOf(""), "NONE");
    EXPECT_EQ(roleOf("clerk"), "CLERK") << "the server takes a plain name in upper case";
}

TEST(Transaction, StartsOnceCommitsAndRollsBack) {
    Connection c;
    test::openAsSysdba(c, test::serverDatabase("privs.fdb"));
    Transaction t(c);
    EXPECT_FALSE(t.isActive());
    t.start();
    EXPECT_TRUE(t.isActive());
    // The refused second start must leave the running transaction as it was, since the commit
    // below still has to work.
    EXPECT_THROW(t.start(), UsageError);
    t.commit();
    EXPECT_FALSE(t.isActive());
    // Commit and rollback both need an active transaction, and ending one twice is misuse; the
    // start after it shows that the object can be used again.
    EXPECT_THROW(t.commit(), UsageError);
    EXPECT_THROW(t.rollback(), UsageError);
    t.start();
    t.rollback();
    EXPECT_FALSE(t.isActive());
}

TEST(Transaction, ScopeRollsBackWhatWasNotCommitted) {
    Connection c;
    test::openAsSysdba(c, test::serverDatabase("privs.fdb"));
    Transaction t(c);
    {
        // The scope is left without commit(), so its destructor has to roll the insert back.
        TransactionScope scope(t);
        EXPECT_TRUE(
            Statement::executeImmediate(t, "insert into T_ORDERS (ID, QTY) values (990001, 1)", 1)
                .empty());
    }
    EXPECT_FALSE(t.isActive());
    // A second scope on the same Transaction, possible because the first left it inactive. A count
    // of 0 shows that the row is gone, and the shared database stays as it was.
    TransactionScope scope(t);
    Statement s(c, t);
    s.addSql("select count(*) from T_ORDERS where ID = 990001");
    s.execute();
    EXPECT_EQ(s.fieldAsInt(0), 0);
}

TEST(Connection, CloseEndsTransactionsAndStatementsAndReopens) {
    Connection c;
    test::openAsSysdba(c, test::serverDatabase("privs.fdb"));
    Transaction t(c);
    Statement s(c, t);
    // The transaction and the statement are both still open at the close() below, which is the
    // case under test.
    t.start();
    s.addSql("select RDB$RELATION_NAME from RDB$RELATIONS");
    s.execute();
    c.close();
    EXPECT_FALSE(t.isActive());
    EXPECT_TRUE(s.eof());
    // Objects tied to a closed connection stay valid but refuse work with UsageError until it is
    // open again.
    EXPECT_THROW(s.execute(), UsageError);
    EXPECT_THROW(t.start(), UsageError);

    c.open();
    t.start();
    // The SQL text outlives the close: the statement runs again without a new addSql(), but it
    // needs a transaction started first.
    s.execute();
    EXPECT_FALSE(s.eof());
    t.commit();
}

TEST(Connection, LostAttachmentFailsTheReadAndAReopenWorks) {
    Connection victim;
    test::openAsSysdba(victim, test::serverDatabase("privs.fdb"));
    Transaction t(victim);
    t.start();
    Statement s(victim, t);
    // The victim asks for its own attachment number, which the second connection needs to end
    // exactly this one.
    s.addSql("select MON$ATTACHMENT_ID from MON$ATTACHMENTS where MON$ATTACHMENT_ID = "
             "CURRENT_CONNECTION");
    s.execute();
    const auto id = s.fieldAsInt(0);

    {
        // The block closes the second connection before the victim's next call.
        Connection killer;
        test::openAsSysdba(killer, test::serverDatabase("privs.fdb"));
        Transaction kt(killer);
        TransactionScope scope(kt);
        Statement kill(killer, kt);
        kill.addSql("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = :ID");
        kill.setParamInt("ID", id);
        kill.execute();
        scope.commit();
    }

    // The client learns of the loss when it next talks to the server, so the failure arrives as a
    // ServerError from execute().
    EXPECT_THROW(s.execute(), ServerError);
    // close() must not throw though the server has already ended the attachment; it clears the
    // client's side so that open() can start afresh.
    victim.close();
    EXPECT_FALSE(t.isActive());
    victim.open();
    EXPECT_EQ(currentUser(victim), "SYSDBA");
}
