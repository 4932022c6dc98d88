// Connections, transactions and statements destroyed in every order, with a
// transaction active and a cursor open: nothing is used after it is freed
// (the sanitizer build checks), and the server is left with nothing.
#include "db/connection.h"
#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

using namespace wdx;
using namespace wdx::db;

namespace {

// Destroys a connection, a transaction and a statement in each of the six possible orders and
// checks after each step how the remaining objects answer. Part says which object goes next, and
// Handles owns the three through separate pointers, so that one can go while the others stay. A
// footprint of the server taken before opening is compared with the one left at the end. A second
// test follows a single case closely: a transaction that goes out of scope before its statement.
enum class Part { Connection, Transaction, Statement };

std::string nameOf(Part part) {
    switch (part) {
    case Part::Connection:
        return "connection";
    case Part::Transaction:
        return "transaction";
    case Part::Statement:
        return "statement";
    }
    return {};
}

struct Handles {
    // The order of these members matters. Their initializers run from top to bottom, and the
    // transaction needs the connection, the statement both.
    std::unique_ptr<Connection> connection = std::make_unique<Connection>();
    std::unique_ptr<Transaction> transaction = std::make_unique<Transaction>(*connection);
    std::unique_ptr<Statement> statement = std::make_unique<Statement>(*connection, *transaction);

    // Runs one object's destructor at once and leaves its pointer null, which useWhatIsLeft()
    // takes as the sign that the object is gone.
    void destroy(Part part) {
        switch (part) {
        case Part::Connection:
            connection.reset();
            break;
        case Part::Transaction:
            transaction.reset();
            break;
        case Part::Statement:
            statement.reset();
            break;
        }
    }

    // Whatever is left still answers: with misuse errors once what it needs is gone.
    void useWhatIsLeft() {
        if (transaction) {
            if (connection) {
                EXPECT_TRUE(transaction->isActive());
            } else {
                EXPECT_FALSE(transaction->isActive());
                EXPECT_THROW(transaction->start(), UsageError);
                EXPECT_THROW(transaction->commit(), UsageError);
                EXPECT_THROW((void)Statement::executeImmediate(*transaction, "commit", 1),
                             UsageError);
            }
        }
        if (statement) {
            if (connection && transaction) {
                statement->next();
                EXPECT_FALSE(statement->eof());
            } else {
                EXPECT_TRUE(statement->eof());
                EXPECT_THROW(statement->transaction(), UsageError);
                EXPECT_THROW(statement->execute(), UsageError);
                EXPECT_THROW(statement->fieldAsText(0), UsageError);
                // Unlike the calls above, moving on and closing must not throw on a statement that
                // has lost its connection or transaction; an exception here would fail the test.
                statement->next();
                statement->close();
            }
        }
        if (connection) {
            EXPECT_TRUE(connection->isConnected());
        }
    }
};

} // namespace

TEST(Lifetime, EveryDestructionOrderIsSafeAndLeavesNothingOnTheServer) {
    const test::ServerFootprint before = test::serverFootprint();
    // std::next_permutation reaches all six orders only from the sorted one, so the array starts
    // in the order in which Part declares its values.
    std::array<Part, 3> order{Part::Connection, Part::Transaction, Part::Statement};
    do {
        SCOPED_TRACE(nameOf(order[0]) + ", " + nameOf(order[1]) + ", " + nameOf(order[2]));
        Handles h;
        test::openAsSysdba(*h.connection, test::serverDatabase("privs.fdb"));
        h.transaction->start();
        h.statement->addSql("select RDB$RELATION_NAME from RDB$RELATIONS");
        h.statement->execute();
        // A row must be current here, or the objects would be destroyed without the open cursor
        // this test is about.
        ASSERT_FALSE(h.statement->eof());

        for (Part part : order) {
            h.destroy(part);
            h.useWhatIsLeft();
        }
        // All three pointers are null by now, so whatever was released on the server was released
        // by the destructors.
        EXPECT_EQ(test::serverFootprint(), before);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(Lifetime, ATransactionDestroyedBeforeItsStatementEndsOnTheServer) {
    Connection c;
    test::openAsSysdba(c, test::serverDatabase("privs.fdb"));
    const test::ServerFootprint opened = test::serverFootprint();
    Statement* kept = nullptr;
    // Declared outside the block so that the statement outlives the transaction it is built on.
    std::unique_ptr<Statement> s;
    {
        Transaction t(c);
        t.start();
        s = std::make_unique<Statement>(c, t);
        s->addSql("select RDB$RELATION_NAME from RDB$RELATIONS");
        s->execute();
        kept = s.get();
        // Shows that the footprint does count the running transaction; without this, the equal
        // counts after the block would prove nothing.
        EXPECT_EQ(test::serverFootprint().transactions, opened.transactions + 1);
    }
    EXPECT_EQ(test::serverFootprint().transactions, opened.transactions);
    EXPECT_TRUE(kept->eof());
    EXPECT_THROW(kept->execute(), UsageError);
    s.reset();
    // The whole footprint is compared only once the statement is gone too; while it still existed,
    // just the transactions were counted.
    EXPECT_EQ(test::serverFootprint(), opened);

    // The connection serves new transactions and statements all the same.
    Transaction t(c);
    // The scope starts the transaction: there is no call to start() here, and execute() needs an
    // active one.
    TransactionScope scope(t);
    Statement again(c, t);
    again.addSql("select 1 from RDB$DATABASE");
    again.execute();
    EXPECT_EQ(again.fieldAsInt(0), 1);
}
