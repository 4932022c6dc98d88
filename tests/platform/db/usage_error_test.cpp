// Misuse of the data-access layer is a logic error, told apart from what the
// server refuses, and leaves the objects usable.
#include "db/connection.h"
#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace wdx;
using namespace wdx::db;

// Sets up objects in several states, runs a table of misuses on them and expects a UsageError from
// each. There is a closed connection with a transaction and a statement of its own, an open one
// with an idle and an active transaction, and one without a login prompt. The cases share these
// objects, so a misuse that changed one could show in a later case or in the checks after the
// loop.
TEST(UsageError, MisuseThrowsALogicErrorAndChangesNothing) {
    Connection closed;
    closed.setLoginPrompt(test::sysdbaLogin());
    Transaction onClosed(closed);
    Statement statementOnClosed(closed, onClosed);
    statementOnClosed.addSql("select 1 from RDB$DATABASE");

    Connection open;
    test::openAsSysdba(open, test::serverDatabase("privs.fdb"));
    Transaction idle(open);
    Transaction active(open);
    active.start();
    Statement notExecuted(open, active);
    // With the single marker :ONE, the name TWO is unknown and position 1 is already past the end.
    // No value is set yet, as the case of the missing value needs.
    notExecuted.addSql("select 1 from RDB$DATABASE where 1 = :ONE");
    Statement onIdle(open, idle);
    // The text itself is valid, which leaves the idle transaction as the reason for the refusal.
    onIdle.addSql("select 1 from RDB$DATABASE");

    Connection noPrompt;
    noPrompt.setDatabaseName(test::serverDatabase("privs.fdb"));

    struct Case {
        const char* what;
        // The lambdas capture by reference, so the objects they use have to be declared before the
        // table and outlive it.
        std::function<void()> misuse;
    };
    const Case cases[] = {
        {"open an open connection", [&] { open.open(); }},
        {"open without a login prompt", [&] { noPrompt.open(); }},
        {"server version while closed", [&] { closed.serverVersion(); }},
        {"start a transaction on a closed connection", [&] { onClosed.start(); }},
        {"execute on a closed connection", [&] { statementOnClosed.execute(); }},
        {"execute immediate on a closed connection",
         [&] { (void)Statement::executeImmediate(onClosed, "commit", 1); }},
        {"start an active transaction", [&] { active.start(); }},
        {"commit an idle transaction", [&] { idle.commit(); }},
        {"roll back an idle transaction", [&] { idle.rollback(); }},
        {"execute on an idle transaction", [&] { onIdle.execute(); }},
        {"execute immediate on an idle transaction",
         [&] { (void)Statement::executeImmediate(idle, "commit", 1); }},
        {"a statement on another connection's transaction",
         [&] { Statement stray(closed, active); }},
        {"an unknown parameter name", [&] { notExecuted.setParamInt("TWO", 2); }},
        {"a parameter position past the markers", [&] { notExecuted.setParamInt(1, 2); }},
        {"a negative parameter position", [&] { notExecuted.setParamText(-1, "x"); }},
        {"a parameter without value", [&] { notExecuted.execute(); }},
        {"a text parameter too long to bind",
         [&] {
             // A VARCHAR holds at most 32767 bytes, and this is one more. The row has to stay
             // behind the one for a parameter without value, because it gives ONE a value.
             notExecuted.setParamText("ONE", std::string(32768, '1'));
             notExecuted.execute();
         }},
        {"a field before execution", [&] { notExecuted.fieldAsText(0); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_THROW(k.misuse(), UsageError);
    }

    EXPECT_FALSE(closed.isConnected());
    EXPECT_FALSE(noPrompt.isConnected());
    // Neither the second start() nor the refused statements have ended the transaction that was
    // running.
    EXPECT_TRUE(active.isActive());
    EXPECT_FALSE(idle.isActive());
    // Replaces the overlong text. The statement that was refused several times above now runs and
    // gives its row.
    notExecuted.setParamInt("ONE", 1);
    notExecuted.execute();
    EXPECT_EQ(notExecuted.fieldAsInt(0), 1);
    active.commit();
}
