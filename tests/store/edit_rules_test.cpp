// The rules that let an edit of a slot through, and their words.
#include "store/edit_rules.h"

#include <gtest/gtest.h>

using namespace wdx::store;

TEST(EditRules, WhoMayChangeWhichSlot) {
    const Login alice{"ALICE", ""};
    const Login sysdba{"SYSDBA", ""};
    const Login admin{"KIM", "RDB$ADMIN"};
    const Login clerk{"KIM", "R_CLERK"};
    const ObjectRef table{"T"};
    const ObjectRef role{"R1", ObjectType::Role};
    const PrivSlot byBob{true, false, "BOB"};
    const PrivSlot byAlice{true, false, "ALICE"};
    const PrivSlot nobody{};
    const PrivSlot engine{true, false, NoGrantor};
    struct Case {
        const char* what;
        Login login;
        Grantee grantee;
        ObjectRef object;
        PrivilegeKind kind;
        PrivSlot current;
        EditRefusal refusal;
    } const cases[] = {
        {"an empty slot", alice, {"DAVE"}, table, PrivilegeKind::Select, nobody, EditRefusal::None},
        {"granted by the login",
         alice,
         {"DAVE"},
         table,
         PrivilegeKind::Select,
         byAlice,
         EditRefusal::None},
        {"granted by another",
         alice,
         {"DAVE"},
         table,
         PrivilegeKind::Select,
         byBob,
         EditRefusal::ForeignGrantor},
        {"by another, as SYSDBA",
         sysdba,
         {"DAVE"},
         table,
         PrivilegeKind::Select,
         byBob,
         EditRefusal::None},
        {"by another, with RDB$ADMIN",
         admin,
         {"DAVE"},
         table,
         PrivilegeKind::Select,
         byBob,
         EditRefusal::None},
        {"by another, with another role",
         clerk,
         {"DAVE"},
         table,
         PrivilegeKind::Select,
         byBob,
         EditRefusal::ForeignGrantor},
        {"the engine's own grant",
         alice,
         {"PUBLIC"},
         table,
         PrivilegeKind::Select,
         engine,
         EditRefusal::ForeignGrantor},
        {"the login's own",
         alice,
         {"ALICE"},
         table,
         PrivilegeKind::Select,
         nobody,
         EditRefusal::OwnPrivileges},
        {"a role of the login's name",
         alice,
         {"ALICE", ObjectType::Role},
         table,
         PrivilegeKind::Select,
         nobody,
         EditRefusal::None},
        {"execute of a table",
         alice,
         {"DAVE"},
         table,
         PrivilegeKind::Execute,
         nobody,
         EditRefusal::KindDoesNotApply},
        {"membership of a role",
         alice,
         {"DAVE"},
         role,
         PrivilegeKind::Member,
         nobody,
         EditRefusal::None},
        {"a role to a role",
         sysdba,
         {"R2", ObjectType::Role},
         role,
         PrivilegeKind::Member,
         nobody,
         EditRefusal::NotGrantable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(editRefusal(c.login, c.grantee, c.object, c.kind, c.current), c.refusal);
    }
}

TEST(EditRules, RefusalsSayWhyInWords) {
    const Login alice{"ALICE", ""};
    EXPECT_EQ(refusalText(EditRefusal::ForeignGrantor, alice, {"DAVE"}, {"T"},
                          PrivilegeKind::Select, {true, false, "BOB"}),
              "granted by BOB: only BOB or SYSDBA can change it");
    EXPECT_EQ(refusalText(EditRefusal::KindDoesNotApply, alice, {"DAVE"},
                          {"SEQ1", ObjectType::Generator}, PrivilegeKind::Select, {}),
              "SELECT does not apply to the sequence SEQ1");
    EXPECT_EQ(refusalText(EditRefusal::None, alice, {"DAVE"}, {"T"}, PrivilegeKind::Select, {}),
              "");
}
