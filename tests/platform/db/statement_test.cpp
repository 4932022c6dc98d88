// Statements: lines of text, parameters bound as values, cursors and columns.
#include "db/connection.h"
#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace wdx;
using namespace wdx::db;

namespace {

class StatementTest : public testing::Test {
protected:
    void SetUp() override {
        test::openAsSysdba(connection, test::serverDatabase("privs.fdb"));
        transaction.start();
    }

    std::vector<std::string> column0(Statement& s) {
        std::vector<std::string> values;
        for (s.execute(); !s.eof(); s.next())
            values.push_back(s.fieldAsText(0));
        return values;
    }

    Connection connection;
    Transaction transaction{connection};
};

} // namespace

TEST_F(StatementTest, ReadsRowsAsTextAndIntegerWithNullsAndPadding) {
    Statement s(connection, transaction);
    s.addSql("select cast('ab' as char(5)), cast(null as varchar(10)), cast(null as integer),");
    s.addSql("  cast(12.50 as numeric(9,2)), cast(-7 as smallint), cast('42' as varchar(5))");
    s.addSql("from rdb$database");
    EXPECT_EQ(s.sqlText(), s.sqlLines()[0] + "\n" + s.sqlLines()[1] + "\n" + s.sqlLines()[2]);
    s.execute();
    ASSERT_FALSE(s.eof());
    // CHAR comes padded to its byte length in UTF8 (four bytes a character).
    const std::string padded = s.fieldAsText(0);
    EXPECT_EQ(padded.substr(0, 2), "ab");
    EXPECT_EQ(padded.find_first_not_of(' ', 2), std::string::npos);
    EXPECT_GE(padded.size(), 5u);
    EXPECT_EQ(s.fieldAsText(1), "");
    EXPECT_TRUE(s.isNull(1));
    EXPECT_EQ(s.fieldAsInt(2), 0);
    EXPECT_EQ(s.fieldAsText(2), "");
    EXPECT_EQ(s.fieldAsText(3), "12.50");
    EXPECT_EQ(s.fieldAsInt(3), 12);
    EXPECT_EQ(s.fieldAsText(4), "-7");
    EXPECT_EQ(s.fieldAsInt(5), 42);
    EXPECT_THROW(s.fieldAsText(6), ServerError);
    s.next();
    EXPECT_TRUE(s.eof());
    EXPECT_THROW(s.fieldAsText(0), ServerError);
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
    s.addSql("where RDB$USER = :USR and RDB$RELATION_NAME = ? and ':NOT' = ':NOT'");
    s.addSql("order by 1");
    EXPECT_EQ(s.paramCount(), 2);
    s.setParamText("usr", "CAROL");
    s.setParamText(1, "T_ORDERS");
    EXPECT_EQ(column0(s), (std::vector<std::string>{"I     ", "S     ", "S     "}));

    s.setParamText("USR", "CAROL' or '1'='1");
    EXPECT_TRUE(column0(s).empty());

    s.setParamText("USR", "o'neil");
    s.setParamText(1, "Order Lines");
    EXPECT_EQ(column0(s).size(), 5u);

    EXPECT_THROW(s.setParamText("NOPE", "x"), ServerError);
    EXPECT_THROW(s.setParamText(2, "x"), ServerError);
}

TEST_F(StatementTest, MissingParameterValueIsAnError) {
    Statement s(connection, transaction);
    s.addSql("select 1 from rdb$database where 1 = :ONE");
    EXPECT_THROW(s.execute(), ServerError);
    s.setParamInt("ONE", 1);
    s.execute();
    EXPECT_EQ(s.fieldAsInt(0), 1);
}

TEST_F(StatementTest, NamesArriveAsUtf8Bytes) {
    Statement s(connection, transaction);
    s.addSql("select distinct RDB$USER from RDB$USER_PRIVILEGES where RDB$USER starting with ?");
    s.setParamText(0, "J\xC3\x96");
    const auto names = column0(s);
    ASSERT_EQ(names.size(), 1u);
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
    s.clearSql();
    s.addSql("select 5 from RDB$DATABASE");
    s.execute();
    EXPECT_EQ(s.fieldAsInt(0), 5);
}

TEST_F(StatementTest, ExecuteImmediateTakesTheDialectPerStatement) {
    // Delimited names need dialect 3; the connection stays in dialect 1.
    EXPECT_THROW(
        Statement::executeImmediate(transaction, "grant select on \"Order Lines\" to \"x y\"", 1),
        ServerError);
    Statement::executeImmediate(transaction, "grant select on \"Order Lines\" to \"x y\"", 3);
    Statement s(connection, transaction);
    s.addSql("select count(*) from RDB$USER_PRIVILEGES where RDB$USER = 'x y'");
    s.execute();
    EXPECT_EQ(s.fieldAsInt(0), 1);
    transaction.rollback();
}
