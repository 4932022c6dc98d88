// Statements next to each other on one grantee's privileges on a whole
// table, with the same option and grantor, read as one statement.
#include "store/write/statement_groups.h"

#include <gtest/gtest.h>

using wdx::store::groupedStatements;

namespace {

using Lines = std::vector<std::string>;

// Only neighbours that agree in verb, grantee, table, option and grantor are joined, and the
// joined privileges come out in a fixed order whatever order they came in: SELECT, INSERT,
// REFERENCES, DELETE, UPDATE gives DELETE, INSERT, SELECT, UPDATE, REFERENCES. In the second case
// four grants become three: SELECT and DELETE share option and grantor, INSERT lacks the option
// and UPDATE lacks the grantor.
TEST(StatementGroups, RunsOfOneGranteesTablePrivilegesShareAStatementAndNothingElseDoes) {
    const struct {
        const char* what;
        // Raw strings keep the delimited names readable. Words inside the quotes are part of the
        // name, so "A ON B" and "TO X" must not be taken for the ON and TO of the statement.
        Lines statements;
        // Where this repeats the input, the case marks a border that grouping must not cross. USER
        // "KIM" and ROLE "KIM" are two grantees, a column list keeps its statement single, and a
        // REVOKE for LEE between two grants to KIM keeps those two apart, since joining them would
        // move one across it.
        Lines grouped;
    } cases[] = {
        {"in the order isql -x names them",
         {R"(GRANT SELECT ON "T" TO USER "KIM")", R"(GRANT INSERT ON "T" TO USER "KIM")",
          R"(GRANT REFERENCES ON "T" TO USER "KIM")", R"(GRANT DELETE ON "T" TO USER "KIM")",
          R"(GRANT UPDATE ON "T" TO USER "KIM")"},
         {R"(GRANT DELETE, INSERT, SELECT, UPDATE, REFERENCES ON "T" TO USER "KIM")"}},
        {"the option and the grantor are the statement's",
         {R"(GRANT SELECT ON "T" TO PUBLIC WITH GRANT OPTION GRANTED BY "BOB")",
          R"(GRANT DELETE ON "T" TO PUBLIC WITH GRANT OPTION GRANTED BY "BOB")",
          R"(GRANT INSERT ON "T" TO PUBLIC GRANTED BY "BOB")",
          R"(GRANT UPDATE ON "T" TO PUBLIC WITH GRANT OPTION)"},
         {R"(GRANT DELETE, SELECT ON "T" TO PUBLIC WITH GRANT OPTION GRANTED BY "BOB")",
          R"(GRANT INSERT ON "T" TO PUBLIC GRANTED BY "BOB")",
          R"(GRANT UPDATE ON "T" TO PUBLIC WITH GRANT OPTION)"}},
        {"revokes and revokes of the option alike, each apart from the others",
         {R"(REVOKE SELECT ON "T" FROM USER "KIM")", R"(REVOKE DELETE ON "T" FROM USER "KIM")",
          R"(REVOKE GRANT OPTION FOR SELECT ON "T" FROM USER "LEE")",
          R"(REVOKE GRANT OPTION FOR INSERT ON "T" FROM USER "LEE")",
          R"(GRANT SELECT ON "T" TO USER "LEE")"},
         {R"(REVOKE DELETE, SELECT ON "T" FROM USER "KIM")",
          R"(REVOKE GRANT OPTION FOR INSERT, SELECT ON "T" FROM USER "LEE")",
          R"(GRANT SELECT ON "T" TO USER "LEE")"}},
        {"other grantees, objects, columns and kinds stay one a statement",
         {R"(GRANT SELECT ON "T" TO USER "KIM")", R"(GRANT INSERT ON "T" TO ROLE "KIM")",
          R"(GRANT DELETE ON "T2" TO ROLE "KIM")", R"(GRANT UPDATE ("QTY") ON "T2" TO ROLE "KIM")",
          R"(GRANT REFERENCES ("QTY") ON "T2" TO ROLE "KIM")",
          R"(GRANT EXECUTE ON PROCEDURE "P" TO ROLE "KIM")",
          R"(GRANT EXECUTE ON PROCEDURE "P2" TO ROLE "KIM")", R"(GRANT "R1" TO USER "KIM")"},
         {R"(GRANT SELECT ON "T" TO USER "KIM")", R"(GRANT INSERT ON "T" TO ROLE "KIM")",
          R"(GRANT DELETE ON "T2" TO ROLE "KIM")", R"(GRANT UPDATE ("QTY") ON "T2" TO ROLE "KIM")",
          R"(GRANT REFERENCES ("QTY") ON "T2" TO ROLE "KIM")",
          R"(GRANT EXECUTE ON PROCEDURE "P" TO ROLE "KIM")",
          R"(GRANT EXECUTE ON PROCEDURE "P2" TO ROLE "KIM")", R"(GRANT "R1" TO USER "KIM")"}},
        {"only neighbours: the order of what runs is kept",
         {R"(GRANT SELECT ON "T" TO USER "KIM")", R"(REVOKE SELECT ON "T" FROM USER "LEE")",
          R"(GRANT INSERT ON "T" TO USER "KIM")"},
         {R"(GRANT SELECT ON "T" TO USER "KIM")", R"(REVOKE SELECT ON "T" FROM USER "LEE")",
          R"(GRANT INSERT ON "T" TO USER "KIM")"}},
        {"the same statement twice is not folded",
         {R"(GRANT SELECT ON "T" TO USER "KIM")", R"(GRANT SELECT ON "T" TO USER "KIM")"},
         {R"(GRANT SELECT ON "T" TO USER "KIM")", R"(GRANT SELECT ON "T" TO USER "KIM")"}},
        {"dialect 1's plain names, and a name that holds the words",
         {"GRANT SELECT ON T TO USER KIM", "GRANT INSERT ON T TO USER KIM",
          R"(GRANT SELECT ON "A ON B" TO USER "TO X")",
          R"(GRANT DELETE ON "A ON B" TO USER "TO X")"},
         {"GRANT INSERT, SELECT ON T TO USER KIM",
          R"(GRANT DELETE, SELECT ON "A ON B" TO USER "TO X")"}},
        {"none", {}, {}},
    };
    // Compares whole lists, so the number, order and exact text of the statements count, and an
    // empty input must give an empty result. EXPECT lets the remaining cases run after a failure,
    // with c.what naming the one that failed.
    for (const auto& c : cases)
        EXPECT_EQ(groupedStatements(c.statements), c.grouped) << c.what;
}

} // namespace
