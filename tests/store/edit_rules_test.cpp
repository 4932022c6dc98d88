// The rules that let an edit of a slot through, and their words.
#include "store/edit_rules.h"

#include <gtest/gtest.h>

using namespace wdx::store;

// Each case asks editRefusal about one slot as it stands before the edit. The outcome depends on
// the login and its role, on who the grantee is, on whether the kind fits the object, and on the
// grantor already recorded in the slot.
TEST(EditRules, WhoMayChangeWhichSlot) {
    const Login alice{"ALICE", ""};
    const Login sysdba{"SYSDBA", ""};
    // The second field is the role the login connects with. KIM appears with two roles, so that
    // any difference between admin and clerk comes from the role and not from the name.
    const Login admin{"KIM", "RDB$ADMIN"};
    const Login clerk{"KIM", "R_CLERK"};
    const ObjectRef table{"T"};
    const ObjectRef role{"R1", ObjectType::Role};
    const PrivSlot byBob{true, false, "BOB"};
    const PrivSlot byAlice{true, false, "ALICE"};
    const PrivSlot nobody{};
    // A granted slot without a grantor is not the same as an empty one: ALICE may fill the empty
    // slot, but this one counts as granted by somebody else.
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
        // The grantee's type matters as well as the name: ALICE is refused on the user ALICE, yet
        // allowed on a role called ALICE. Being SYSDBA does not lift every refusal either, as
        // granting a role to a role stays NotGrantable.
        EXPECT_EQ(editRefusal(c.login, c.grantee, c.object, c.kind, c.current), c.refusal);
    }
}

// The wording is compared in full, so a change to any refusal text has to be made here too.
TEST(EditRules, RefusalsSayWhyInWords) {
    const Login alice{"ALICE", ""};
    EXPECT_EQ(refusalText(EditRefusal::ForeignGrantor, alice, {"DAVE"}, {"T"},
                          PrivilegeKind::Select, {true, false, "BOB"}),
              "granted by BOB: only BOB, SYSDBA or a login with the role RDB$ADMIN can change it");
    // The grantor normally heads the list of those who can change the grant. When the grantor is
    // SYSDBA, that name would otherwise appear twice.
    EXPECT_EQ(refusalText(EditRefusal::ForeignGrantor, alice, {"DAVE"}, {"T"},
                          PrivilegeKind::Select, {true, false, "SYSDBA"}),
              "granted by SYSDBA: only SYSDBA or a login with the role RDB$ADMIN can change it")
        << "SYSDBA named once";
    EXPECT_EQ(
        refusalText(EditRefusal::NoGrantOption, alice, {"DAVE"}, {"T"}, PrivilegeKind::Insert, {}),
        "you (ALICE) hold no grant option on INSERT of T: you cannot grant it");
    // A Generator is called a sequence in the message, not by the name of its enum value.
    EXPECT_EQ(refusalText(EditRefusal::KindDoesNotApply, alice, {"DAVE"},
                          {"SEQ1", ObjectType::Generator}, PrivilegeKind::Select, {}),
              "SELECT does not apply to the sequence SEQ1");
    EXPECT_EQ(refusalText(EditRefusal::None, alice, {"DAVE"}, {"T"}, PrivilegeKind::Select, {}),
              "");
}

// A login other than an administrator passes on only what she holds with the
// grant option in her own name: on the whole object, on a column, or from
// one of several grantors.
TEST(EditRules, AGrantNeedsTheLoginsOwnGrantOption) {
    PrivList list;
    // Adds one row to the list. Leaving out the column makes it a grant on the whole object, and
    // option is 1 where the grant option is held, otherwise 0.
    const auto put = [&list](const char* user, const char* object, char letter, int option,
                             const char* grantor, const char* column = "") {
        GrantRow row;
        row.user = user;
        row.object = object;
        row.letter = letter;
        row.grantOption = option;
        row.grantor = grantor;
        row.field = column;
        list.put(row);
    };
    put("ALICE", "T_OPTION", 'S', 1, "SYSDBA");
    put("ALICE", "T_PLAIN", 'S', 0, "SYSDBA");
    // The option is held on QTY only, yet the question asked below names no column: one column
    // with the option is enough for a yes on UPDATE of T_COLUMN.
    put("ALICE", "T_COLUMN", 'U', 1, "SYSDBA", "QTY");
    // Two rows for the same slot, first without the option and then with it from BOB. The answer
    // must take both grantors into account, not just the first one.
    put("ALICE", "T_TWO", 'S', 0, "SYSDBA");
    put("ALICE", "T_TWO", 'S', 1, "BOB");
    put("R_CLERK", "T_ROLE", 'S', 1, "SYSDBA");
    list.storeCurrent();
    const Login alice{"ALICE", ""};
    const Login alicePlusRole{"ALICE", "R_CLERK"};
    // Same name as alice, so the rows put for ALICE apply here too. She has no INSERT on T_PLAIN
    // at all, and only the administrator role makes the answer yes.
    const Login admin{"ALICE", "RDB$ADMIN"};
    const struct {
        const char* what;
        Login login;
        const char* object;
        PrivilegeKind kind;
        bool mayGrant;
    } cases[] = {
        {"held with the option", alice, "T_OPTION", PrivilegeKind::Select, true},
        {"held without it", alice, "T_PLAIN", PrivilegeKind::Select, false},
        {"not held", alice, "T_OPTION", PrivilegeKind::Insert, false},
        {"the option on a column", alice, "T_COLUMN", PrivilegeKind::Update, true},
        {"the option from a second grantor", alice, "T_TWO", PrivilegeKind::Select, true},
        {"the option through a role is not passed on", alicePlusRole, "T_ROLE",
         PrivilegeKind::Select, false},
        {"an administrator", admin, "T_PLAIN", PrivilegeKind::Insert, true},
        {"a membership is the server's to judge", alice, "R_CLERK", PrivilegeKind::Member, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No row was put for R_CLERK as an object, so the yes for the Member case comes from the
        // kind and not from anything held.
        EXPECT_EQ(loginMayGrant(list, c.login, {c.object}, c.kind), c.mayGrant);
    }
    // Without the option only what the slot already holds may be written.
    const PrivSlot none{};
    // In the calls below the first slot is what is held now and the second what is to be written.
    // The leading flag says whether the login may grant, as loginMayGrant answers it.
    const PrivSlot plain{true, false, "ALICE"};
    const PrivSlot withOption{true, true, "ALICE"};
    EXPECT_EQ(grantRefusal(false, none, plain), EditRefusal::NoGrantOption);
    // Adding the option to a privilege already held counts as granting something new, so it is
    // refused just like filling an empty slot.
    EXPECT_EQ(grantRefusal(false, plain, withOption), EditRefusal::NoGrantOption);
    // Going from withOption to plain writes nothing the slot did not already hold, so it passes
    // even though the flag is false.
    EXPECT_EQ(grantRefusal(false, withOption, plain), EditRefusal::None) << "losing the option";
    EXPECT_EQ(grantRefusal(false, plain, none), EditRefusal::None) << "a revoke";
    // With the flag true, even the largest step, from an empty slot to a grant with the option,
    // goes through.
    EXPECT_EQ(grantRefusal(true, none, withOption), EditRefusal::None);
}
