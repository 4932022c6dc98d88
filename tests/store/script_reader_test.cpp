// The grants script reader: every form of GRANT and REVOKE the server
// takes, as `wardex grants`, `isql-fb -x` and a person write them, the rest
// of a DDL script read past, and a statement it cannot read told by its line.
#include "store/script/script_reader.h"

#include <gtest/gtest.h>

using namespace wdx::store;

namespace {

using Action = GrantStatement::Action;

// Stands in for the database's list of roles. ALICE is in it so that one name can be read both
// ways: bare in a grant on a table she is the role (13), after USER or in a membership the user
// (8).
bool isRole(std::string_view name) {
    return name == "R_CLERK" || name == "ALICE";
}

// A statement as "ACTION grantee-type:grantee kind object-type:object(column) [OPTION] [BY x]".
std::string brief(const GrantStatement& s) {
    const char* action = s.action == Action::Grant    ? "GRANT"
                         : s.action == Action::Revoke ? "REVOKE"
                                                      : "REVOKE-OPTION";
    // For example, UPDATE on column QTY of T, granted to the user KIM by BOB, reads "GRANT 8:KIM U
    // 0:T(QTY) BY BOB". The type codes are written out so that a right name with a wrong type
    // still fails.
    std::string text = std::string(action) + " " + std::to_string(typeCode(s.slot.grantee.type)) +
                       ":" + s.slot.grantee.name + " " + std::string(1, s.slot.letter()) + " " +
                       std::to_string(typeCode(s.slot.object.type)) + ":" + s.slot.object.name;
    // The optional parts appear just when they are set, so an expected text without OPTION or BY
    // also checks that neither was read.
    if (!s.slot.column.empty())
        text += "(" + s.slot.column + ")";
    if (s.withOption)
        text += " OPTION";
    if (!s.grantedBy.empty())
        text += " BY " + s.grantedBy;
    return text;
}

std::vector<std::string> read(const std::string& text) {
    std::vector<std::string> lines;
    for (const ScriptStatement& statement : readGrantScript(text, isRole)) {
        // One script statement can give several grants, or none as for CREATE DATABASE. They are
        // flattened in order, and the line numbers are lost, which is why the line test reads the
        // script itself.
        for (const GrantStatement& s : statement.statements)
            lines.push_back(brief(s));
    }
    return lines;
}

TEST(ScriptReader, ReadsEveryFormOfGrantAndRevoke) {
    struct Case {
        const char* sql;
        std::vector<std::string> statements;
    };
    // A statement is taken apart with the grantee outermost: two columns for KIM and PUBLIC give 2
    // x 2 = 4 grants, both of KIM's first. Listed privileges keep the order written, as in D I S U
    // R, while ALL gives S I U D R. Quoted names keep their case and their spaces.
    const Case cases[] = {
        {"GRANT SELECT ON T_ORDERS TO USER ALICE WITH GRANT OPTION GRANTED BY \"Bob\";",
         {"GRANT 8:ALICE S 0:T_ORDERS OPTION BY Bob"}},
        {"grant delete, insert, select, update, references on \"Order Lines\" to user \"o'neil\";",
         {"GRANT 8:o'neil D 0:Order Lines", "GRANT 8:o'neil I 0:Order Lines",
          "GRANT 8:o'neil S 0:Order Lines", "GRANT 8:o'neil U 0:Order Lines",
          "GRANT 8:o'neil R 0:Order Lines"}},
        {"GRANT UPDATE (QTY, \"Note\") ON TABLE T TO KIM, PUBLIC AS BOB;",
         {"GRANT 8:KIM U 0:T(QTY) BY BOB", "GRANT 8:KIM U 0:T(Note) BY BOB",
          "GRANT 8:PUBLIC U 0:T(QTY) BY BOB", "GRANT 8:PUBLIC U 0:T(Note) BY BOB"}},
        // A bare grantee is the role when there is one; a membership's is a user.
        {"GRANT SELECT ON T TO ALICE, R_CLERK, BOB;",
         {"GRANT 13:ALICE S 0:T", "GRANT 13:R_CLERK S 0:T", "GRANT 8:BOB S 0:T"}},
        {"GRANT R_CLERK, \"RDB$ADMIN\" TO ALICE WITH ADMIN OPTION;",
         {"GRANT 8:ALICE M 13:R_CLERK OPTION", "GRANT 8:ALICE M 13:RDB$ADMIN OPTION"}},
        {"GRANT ALL ON T TO ROLE R1;",
         {"GRANT 13:R1 S 0:T", "GRANT 13:R1 I 0:T", "GRANT 13:R1 U 0:T", "GRANT 13:R1 D 0:T",
          "GRANT 13:R1 R 0:T"}},
        {"GRANT EXECUTE ON PROCEDURE P TO TRIGGER TR, VIEW V, PROCEDURE Q, FUNCTION F, PACKAGE K;",
         {"GRANT 2:TR X 5:P", "GRANT 1:V X 5:P", "GRANT 5:Q X 5:P", "GRANT 15:F X 5:P",
          "GRANT 18:K X 5:P"}},
        {"GRANT EXECUTE ON FUNCTION F TO U1; GRANT EXECUTE ON PACKAGE K TO U1;",
         {"GRANT 8:U1 X 15:F", "GRANT 8:U1 X 18:K"}},
        {"GRANT USAGE ON SEQUENCE S1 TO U1; GRANT USAGE ON GENERATOR S2 TO U1; "
         "GRANT USAGE ON EXCEPTION E1 TO U1;",
         {"GRANT 8:U1 G 14:S1", "GRANT 8:U1 G 14:S2", "GRANT 8:U1 G 7:E1"}},
        {"GRANT CREATE TABLE, ALTER ANY VIEW, DROP ANY GENERATOR TO USER U1 WITH GRANT OPTION;",
         {"GRANT 8:U1 C 21:SQL$TABLES OPTION", "GRANT 8:U1 L 22:SQL$VIEWS OPTION",
          "GRANT 8:U1 O 26:SQL$GENERATORS OPTION"}},
        {"GRANT ALTER DATABASE, DROP DATABASE TO U1; GRANT CREATE CHARACTER SET TO U1;",
         {"GRANT 8:U1 L 20:SQL$DATABASE", "GRANT 8:U1 O 20:SQL$DATABASE",
          "GRANT 8:U1 C 30:SQL$CHARSETS"}},
        // The server's security database keeps CREATE DATABASE: not this database's.
        {"GRANT CREATE DATABASE TO USER OWEN;", {}},
        {"REVOKE GRANT OPTION FOR SELECT ON T FROM USER ALICE GRANTED BY BOB;",
         {"REVOKE-OPTION 8:ALICE S 0:T BY BOB"}},
        {"REVOKE ADMIN OPTION FOR R_CLERK FROM BOB; REVOKE UPDATE (QTY) ON T FROM USER KIM;",
         {"REVOKE-OPTION 8:BOB M 13:R_CLERK", "REVOKE 8:KIM U 0:T(QTY)"}},
        // A table named like a keyword.
        {"GRANT SELECT ON PROCEDURE TO USER U1;", {"GRANT 8:U1 S 0:PROCEDURE"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.sql), c.statements) << c.sql;
}

TEST(ScriptReader, ReadsPastCommentsTermsAndTheRestOfAnExtract) {
    // Several places here look like a grant or an end of statement and are neither: the semicolon
    // and doubled quote in the default text, the semicolons inside the procedure while ^ is the
    // terminator, and the word GRANT in a string, after two dashes and in a block comment. Taking
    // any of them at face value would add a grant or break the reading of what follows.
    const std::string extract = R"(SET SQL DIALECT 3;
/* CREATE DATABASE 'x.fdb' PAGE_SIZE 8192; */
COMMIT WORK;
/* Table: T, Owner: SYSDBA */
CREATE TABLE T (ID INTEGER, NOTE VARCHAR(20) DEFAULT 'it''s; here');
SET TERM ^ ;
CREATE PROCEDURE P AS
BEGIN
  INSERT INTO T VALUES (1, 'GRANT SELECT ON T TO NOBODY;');
END ^
SET TERM ; ^
-- GRANT SELECT ON T TO NOBODY;
/* Grant permissions for this database */
GRANT SELECT ON T TO USER BOB; -- a comment after it
GRANT /* within */ INSERT ON T
  TO USER "Mary Ann";
COMMIT;
)";
    EXPECT_EQ(read(extract),
              (std::vector<std::string>{"GRANT 8:BOB S 0:T", "GRANT 8:Mary Ann I 0:T"}));
    // The size shows that the statements read past leave no empty entries behind in this script.
    const std::vector<ScriptStatement> statements = readGrantScript(extract, isRole);
    ASSERT_EQ(statements.size(), 2u);
    EXPECT_EQ(statements[0].line, 14);
    EXPECT_EQ(statements[1].line, 15);
}

TEST(ScriptReader, AStatementItCannotReadIsAnErrorWithItsLine) {
    struct Case {
        const char* sql;
        int line;
    };
    const Case cases[] = {
        {"GRANT SELECT ON T TO USER A;\n\nGRANT SELEKT ON T TO USER B;", 3},
        {"GRANT SELECT ON T TO USER A;\nFROB T;", 2},
        {"GRANT SELECT ON T\n TO USER A WITH ADMIN OPTION;", 2},
        {"GRANT SELECT ON T TO USER A GRANTED BY;", 1},
        {"GRANT SELECT ON T TO USER A extra;", 1},
        {"GRANT SELECT TO USER A;", 1},
        {"GRANT USAGE ON T TO USER A;", 1},
        {"GRANT SELECT, R1 ON T TO USER A;", 1},
        {"GRANT UPDATE (QTY ON T TO USER A;", 1},
        {"\n\nGRANT SELECT ON \"T TO USER A;", 3},
        {"GRANT SELECT ON T TO USER A; /* never closed", 1},
        {"REVOKE ADMIN OPTION FOR SELECT ON T FROM A;", 1},
    };
    for (const Case& c : cases) {
        try {
            readGrantScript(c.sql, isRole);
            // Reached when no exception came. It records the failure without leaving the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << "read: " << c.sql;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line(), c.line) << c.sql << ": " << e.what();
            // The line has to be in the message as well as in line(), so that a person who sees
            // just the text can find the place.
            EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.line)),
                      std::string::npos);
        }
    }
}

} // namespace
