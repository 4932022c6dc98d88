// Statements: lines of text, parameters bound as values, cursors and columns.
#include "db/connection.h"
#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace wdx;
using namespace wdx::db;

namespace {

// Runs statements against a real server and checks what they give back: column values, errors and
// warnings. The fixture opens the connection and starts the transaction before each test, so a
// test only builds its Statement on the two. GoogleTest makes a new fixture object for each test,
// so none inherits another's transaction. Tests that grant or revoke privileges roll back at their
// end, because other tests here count rows in the same privilege table.
class StatementTest : public testing::Test {
protected:
    void SetUp() override {
        test::openAsSysdba(connection, test::serverDatabase("privs.fdb"));
        transaction.start();
    }

    // Executes the statement anew on each call, so a test can change a parameter and read the same
    // statement again.
    std::vector<std::string> column0(Statement& s) {
        std::vector<std::string> values;
        // execute() already makes the first row current, so a value is read before next() is
        // called; an empty result skips the body.
        for (s.execute(); !s.eof(); s.next())
            values.push_back(s.fieldAsText(0));
        return values;
    }

    // Declared before the transaction, which is built on it. Members are destroyed in reverse
    // order, so the transaction goes while its connection still exists.
    Connection connection;
    Transaction transaction{connection};
};

} // namespace

TEST_F(StatementTest, ReadsRowsAsTextAndIntegerWithNullsAndPadding) {
    Statement s(connection, transaction);
    s.addSql("select cast('ab' as char(5)), cast(null as varchar(10)), cast(null as integer),");
    // The lines go to the server with line breaks: this comment ends with its line.
    s.addSql("  cast(12.50 as numeric(9,2)), cast(-7 as smallint), -- a comment");
    s.addSql("  cast('42' as varchar(5)), cast(-2.75 as double precision)");
    s.addSql("from rdb$database");
    s.execute();
    ASSERT_FALSE(s.eof());
    // CHAR comes padded to its byte length in UTF8 (four bytes a character).
    const std::string padded = s.fieldAsText(0);
    EXPECT_EQ(padded.substr(0, 2), "ab");
    EXPECT_EQ(padded.find_first_not_of(' ', 2), std::string::npos);
    EXPECT_GE(padded.size(), 5u);
    EXPECT_EQ(s.fieldAsText(1), "");
    // A null column gives 0 as an integer and an empty text, so neither read tells it apart from a
    // real 0 or "".
    EXPECT_EQ(s.fieldAsInt(2), 0);
    EXPECT_EQ(s.fieldAsText(2), "");
    EXPECT_EQ(s.fieldAsText(3), "12.50");
    EXPECT_EQ(s.fieldAsInt(3), 12);
    EXPECT_EQ(s.fieldAsText(4), "-7");
    EXPECT_EQ(s.fieldAsInt(5), 42);
    EXPECT_EQ(s.fieldAsText(6), "-2.75");
    // The fraction is cut off towards zero; rounding or flooring -2.75 would give -3.
    EXPECT_EQ(s.fieldAsInt(6), -2);
    // The select list has seven columns, numbered from 0 to 6, so 7 is the first position past it.
    EXPECT_THROW(s.fieldAsText(7), UsageError);
    EXPECT_THROW(s.fieldAsInt(-1), UsageError);
    s.next();
    EXPECT_TRUE(s.eof());
    EXPECT_THROW(s.fieldAsText(0), UsageError);
}

TEST_F(StatementTest, AViewOfAConvertedColumnLastsUntilTheSameColumnIsViewedAgain) {
    Statement s(connection, transaction);
    s.addSql("select cast(1234567 as integer), cast(2.5 as numeric(9,1)),");
    s.addSql("  cast('text' as varchar(10)), cast('2024-02-29' as date) from rdb$database");
    s.execute();
    // All the views are taken before the first three are compared. If the columns shared one
    // conversion buffer, converting a later column would overwrite the digits that number points
    // to.
    const std::string_view number = s.fieldAsView(0);
    const std::string_view scaled = s.fieldAsView(1);
    const std::string_view text = s.fieldAsView(2);
    EXPECT_EQ(s.fieldAsView(3), "2024-02-29 00:00:00"); // a timestamp in dialect 1
    EXPECT_EQ(number, "1234567");
    EXPECT_EQ(scaled, "2.5");
    EXPECT_EQ(text, "text");
}

TEST_F(StatementTest, IntegerReadsOfValuesNoIntegerHoldsAreDataErrors) {
    struct Case {
        const char* expression;
        std::int64_t expected; // when no error is expected
        const char* sqlState;  // of the error, or null
    };
    // The two limits differ. The smallest integer, -2^63, is exactly a double and must be read,
    // while the largest, 2^63 - 1, is not, so 2^63 - 1024 is the highest double that fits.
    // SQLSTATE 22003 stands for a number out of range, 22018 for text that is not a number; spaces
    // around a number are accepted.
    const Case cases[] = {
        {"cast(9.2e18 as double precision)", 9200000000000000000, nullptr},
        {"-power(2e0, 63)", INT64_MIN, nullptr},
        {"power(2e0, 63) - 1024", 9223372036854774784, nullptr}, // the double below 2^63
        // The double nearest to the largest integer is 2^63, one past it.
        {"cast(power(2e0, 63) as double precision)", 0, "22003"},
        {"cast(1e300 as double precision)", 0, "22003"},
        {"cast(-1e19 as double precision)", 0, "22003"},
        {"cast(3e38 as float)", 0, "22003"},
        {"cast('99999999999999999999' as varchar(30))", 0, "22003"},
        {"cast('12x' as varchar(5))", 0, "22018"},
        {"cast(' -17 ' as varchar(5))", -17, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.expression);
        Statement s(connection, transaction);
        s.addSql(std::string("select ") + k.expression + " from rdb$database");
        s.execute();
        if (!k.sqlState) {
            EXPECT_EQ(s.fieldAsInt(0), k.expected);
            continue;
        }
        // Caught by hand because the SQLSTATE of the exception is checked as well as its type. A
        // value that is returned after all is reported, and the loop goes on to the next case.
        try {
            const std::int64_t value = s.fieldAsInt(0);
            ADD_FAILURE() << "read as " << value;
        } catch (const ServerError& e) {
            EXPECT_EQ(e.sqlState(), k.sqlState) << e.what();
        }
    }
}

TEST_F(StatementTest, DialectOneTakesDoubleQuotesAsTextLiteral) {
    Statement s(connection, transaction);
    s.addSql("select \"\" from rdb$database");
    s.execute();
    EXPECT_EQ(s.fieldAsText(0), "");
}

TEST_F(StatementTest, ParametersByPositionAndNameAreValuesNeverText) {
    Statement s(connection, transaction);
    s.addSql("select RDB$PRIVILEGE from RDB$USER_PRIVILEGES");
    // This line has two markers: :USR is position 0 and the question mark position 1. The :NOT
    // inside quotes is plain text and takes no position, which is why position 2 is refused at the
    // end.
    s.addSql("where RDB$USER = :USR and RDB$RELATION_NAME = ? and ':NOT' = ':NOT'");
    s.addSql("order by 1");
    // The name is given in lower case although the marker is :USR, so names match regardless of
    // case.
    s.setParamText("usr", "CAROL");
    s.setParamText(1, "T_ORDERS");
    EXPECT_EQ(column0(s), (std::vector<std::string>{"I     ", "S     ", "S     "}));

    // Pasted into the SQL, this text would close the literal and bring back CAROL's rows. Bound as
    // a value it is compared as a whole, and no user has that name. Position 1 keeps T_ORDERS from
    // before.
    s.setParamText("USR", "CAROL' or '1'='1");
    EXPECT_TRUE(column0(s).empty());

    s.setParamText("USR", "o'neil");
    s.setParamText(1, "Order Lines");
    EXPECT_EQ(column0(s).size(), 5u);

    EXPECT_THROW(s.setParamText("NOPE", "x"), UsageError);
    EXPECT_THROW(s.setParamText(2, "x"), UsageError);
}

TEST_F(StatementTest, MissingParameterValueIsAnError) {
    Statement s(connection, transaction);
    s.addSql("select 1 from rdb$database where 1 = :ONE");
    EXPECT_THROW(s.execute(), UsageError);
    s.setParamInt("ONE", 1);
    // The refused execution leaves the statement usable: with the value set, the same text runs.
    s.execute();
    EXPECT_EQ(s.fieldAsInt(0), 1);
}

TEST_F(StatementTest, NamesArriveAsUtf8Bytes) {
    Statement s(connection, transaction);
    s.addSql("select distinct RDB$USER from RDB$USER_PRIVILEGES where RDB$USER starting with ?");
    s.setParamText(0, "J\xC3\x96");
    const auto names = column0(s);
    ASSERT_EQ(names.size(), 1u);
    // Five bytes but four characters, since the Ö takes two bytes. Cutting here also drops the
    // padding of the column.
    EXPECT_EQ(names[0].substr(0, 5), "J\xC3\x96RG");
}

TEST_F(StatementTest, RejectedStatementCarriesServerMessageAndStatementIsReusable) {
    Statement s(connection, transaction);
    s.addSql("select NO_SUCH_COLUMN from RDB$DATABASE");
    try {
        s.execute();
        FAIL();
    } catch (const ServerError& e) {
        EXPECT_NE(std::string(e.what()).find("NO_SUCH_COLUMN"), std::string::npos) << e.what();
        EXPECT_EQ(e.sqlCode(), -206);
        EXPECT_EQ(e.sqlState(), "42S22");
    }
    // addSql() adds to the lines already there, so without this the new select would follow the
    // rejected one.
    s.clearSql();
    s.addSql("select 5 from RDB$DATABASE");
    s.execute();
    EXPECT_EQ(s.fieldAsInt(0), 5);
}

TEST_F(StatementTest, ExecuteImmediateTakesTheDialectPerStatement) {
    // Delimited names need dialect 3; the connection stays in dialect 1.
    EXPECT_THROW((void)Statement::executeImmediate(transaction,
                                                   "grant select on \"Order Lines\" to \"x y\"", 1),
                 ServerError);
    EXPECT_TRUE(
        Statement::executeImmediate(transaction, "grant select on \"Order Lines\" to \"x y\"", 3)
            .empty());
    Statement s(connection, transaction);
    s.addSql("select count(*) from RDB$USER_PRIVILEGES where RDB$USER = 'x y'");
    // The query runs in the transaction that made the grant, so it sees the new row although
    // nothing is committed.
    s.execute();
    EXPECT_EQ(s.fieldAsInt(0), 1);
    // Takes the grant back, so the privileges that other tests read stay as they were.
    transaction.rollback();
}

TEST_F(StatementTest, ExecuteImmediateGivesTheServersWarningsWithItsResult) {
    // A revoke of what was never granted succeeds, changes nothing and says so.
    const ServerWarnings warned =
        Statement::executeImmediate(transaction, "revoke select on T_ORDERS from NOBODY_HERE", 3);
    EXPECT_EQ(warned.gdsCode, isc_dyn_miss_priv_warning);
    EXPECT_NE(warned.message.find("not granted"), std::string::npos) << warned.message;
    EXPECT_NE(warned.message.find("NOBODY_HERE"), std::string::npos) << warned.message;
    EXPECT_FALSE(warned.empty());

    const ServerWarnings granted =
        Statement::executeImmediate(transaction, "grant select on T_ORDERS to NOBODY_HERE", 3);
    EXPECT_TRUE(granted.empty()) << granted.message;
    // The same revoke that warned above now has a grant to take back, so it gives no warning; the
    // earlier one is not carried over either.
    const ServerWarnings revoked =
        Statement::executeImmediate(transaction, "revoke select on T_ORDERS from NOBODY_HERE", 3);
    EXPECT_TRUE(revoked.empty()) << revoked.message;
    transaction.rollback();
}
