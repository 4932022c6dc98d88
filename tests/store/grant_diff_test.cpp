// Two sets of grants compared row by row: the statements that make the
// target's rows the source's, in an order the server runs them in, what
// cannot be granted in the target, and the rows a script's statements leave.
#include "store/load/defined_objects.h"
#include "store/script/grant_diff.h"
#include "store/script/script_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace wdx::store;

namespace {

using Action = GrantStatement::Action;

const ObjectRef T{"T"};
const ObjectRef T2{"T2"};

PrivilegeRow row(Grantee grantee, const ObjectRef& object, PrivilegeKind kind, bool option,
                 const char* grantor, const char* column = "") {
    return {{std::move(grantee), object, kind, column}, option, grantor};
}
Grantee user(const char* name) {
    return {name, ObjectType::User};
}

DefinedObjects defined() {
    DefinedObjects objects;
    objects.add(T, "SYSDBA");
    objects.add(T2, "OWEN");
    objects.add({"R1", ObjectType::Role}, "SYSDBA");
    objects.add({"PK1", ObjectType::Package}, "SYSDBA");
    return objects;
}

// The statements as "GRANT|REVOKE|REVOKE OPTION grantee kind column by".
std::vector<std::string> brief(const GrantDiff& diff) {
    std::vector<std::string> lines;
    for (const GrantStatement& s : diff.statements) {
        const char* action = s.action == Action::Grant    ? "GRANT"
                             : s.action == Action::Revoke ? "REVOKE"
                                                          : "REVOKE OPTION";
        std::string text = std::string(action) + " " + s.slot.grantee.name + " " +
                           std::string(1, s.slot.letter()) + s.slot.column;
        if (s.withOption)
            text += " WITH OPTION";
        if (!s.grantedBy.empty())
            text += " BY " + s.grantedBy;
        lines.push_back(text);
    }
    return lines;
}

PrivilegeRows sorted(PrivilegeRows rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST(GrantDiff, WholeGrantsAreComparedGrantorsAndOptionsIncluded) {
    const PrivilegeRows source = {
        row(user("ALICE"), T, PrivilegeKind::Select, false, "BOB"),
        row(user("KIM"), T, PrivilegeKind::Insert, true, "SYSDBA"),
        row(user("LEE"), T, PrivilegeKind::Delete, false, "SYSDBA"),
        row(user("dora"), T, PrivilegeKind::Update, false, "SYSDBA", "QTY"),
    };
    const PrivilegeRows target = {
        row(user("ALICE"), T, PrivilegeKind::Select, false, "SYSDBA"),
        row(user("KIM"), T, PrivilegeKind::Insert, false, "SYSDBA"),
        row(user("LEE"), T, PrivilegeKind::Delete, true, "SYSDBA"),
        // The engine's and an owner's own rows are never compared.
        row(user("SYSDBA"), T, PrivilegeKind::Select, true, "SYSDBA"),
        row(user("PUBLIC"), T, PrivilegeKind::Select, false, ""),
    };
    const DefinedObjects objects = defined();
    const GrantDiff diff = diffGrants(source, target, objects, &objects, "SYSDBA");
    EXPECT_EQ(brief(diff), (std::vector<std::string>{
                               "GRANT ALICE S BY BOB",
                               "GRANT KIM I WITH OPTION",
                               "GRANT dora UQTY",
                               "REVOKE ALICE S",
                               "REVOKE OPTION LEE D",
                           }));
    EXPECT_TRUE(diff.oneSided.empty());
    EXPECT_TRUE(diff.chain.empty());
    PrivilegeRows granted;
    for (const PrivilegeRow& r : source)
        granted.push_back(r);
    EXPECT_EQ(diff.expected, sorted(granted));

    const GrantDiff none = diffGrants(source, source, objects, &objects, "SYSDBA");
    EXPECT_TRUE(none.statements.empty());
}

TEST(GrantDiff, WhatTheTargetCannotGrantIsListedAndAUserNeverIs) {
    const ObjectRef missing{"T_NEW"};
    const PrivilegeRows source = {
        row(user("NEWBIE"), T, PrivilegeKind::Select, false, "SYSDBA"),
        row(user("ALICE"), missing, PrivilegeKind::Select, false, "SYSDBA"),
        row({"R_NEW", ObjectType::Role}, T, PrivilegeKind::Select, false, "SYSDBA"),
        row({"P_GONE", ObjectType::Procedure}, T, PrivilegeKind::Select, false, "SYSDBA"),
        // T2's columns are known: a column it lacks is not granted on.
        row(user("ALICE"), T2, PrivilegeKind::Update, false, "SYSDBA", "QTY"),
        row(user("ALICE"), T2, PrivilegeKind::Update, false, "SYSDBA", "col x"),
    };
    DefinedObjects objects = defined();
    objects.addColumn(T2, "QTY");
    const GrantDiff diff = diffGrants(source, {}, objects, nullptr, "SYSDBA");
    EXPECT_EQ(brief(diff), (std::vector<std::string>{"GRANT NEWBIE S", "GRANT ALICE UQTY"}));
    std::vector<std::string> apart;
    for (const OneSidedItem& item : diff.oneSided) {
        apart.push_back(item.text);
        EXPECT_FALSE(item.refused);
    }
    EXPECT_EQ(apart, (std::vector<std::string>{
                         "only in SOURCE: column \"col x\" of relation \"T2\"",
                         "only in SOURCE: grantee procedure \"P_GONE\"",
                         "only in SOURCE: grantee role \"R_NEW\"",
                         "only in SOURCE: relation \"T_NEW\"",
                     }));
}

TEST(GrantDiff, ChainsRunInOrderAndWhatARevokeTakesIsGrantedAgain) {
    const Grantee alice = user("ALICE");
    const Grantee carol = user("CAROL");
    // ALICE passes SELECT on to CAROL in the source: her own grant goes first.
    {
        const PrivilegeRows source = {row(alice, T, PrivilegeKind::Select, true, "SYSDBA"),
                                      row(carol, T, PrivilegeKind::Select, false, "ALICE")};
        const GrantDiff diff = diffGrants(source, {}, defined(), nullptr, "SYSDBA");
        EXPECT_EQ(brief(diff), (std::vector<std::string>{"GRANT ALICE S WITH OPTION",
                                                         "GRANT CAROL S BY ALICE"}));
        // Revoked the other way round, nothing goes down the chain.
        const GrantDiff back = diffGrants({}, source, defined(), nullptr, "SYSDBA");
        EXPECT_EQ(brief(back),
                  (std::vector<std::string>{"REVOKE CAROL S BY ALICE", "REVOKE ALICE S"}));
        EXPECT_TRUE(back.chain.empty());
    }
    // The source keeps CAROL's grant of ALICE but not ALICE's option: the
    // revoke of the option takes CAROL's down the chain, granted again.
    {
        const PrivilegeRows source = {row(alice, T, PrivilegeKind::Select, false, "SYSDBA"),
                                      row(carol, T, PrivilegeKind::Select, false, "ALICE")};
        const PrivilegeRows target = {row(alice, T, PrivilegeKind::Select, true, "SYSDBA"),
                                      row(carol, T, PrivilegeKind::Select, false, "ALICE")};
        const GrantDiff diff = diffGrants(source, target, defined(), nullptr, "SYSDBA");
        EXPECT_EQ(brief(diff),
                  (std::vector<std::string>{"REVOKE OPTION ALICE S", "GRANT CAROL S BY ALICE"}));
        EXPECT_EQ(diff.chain, (PrivilegeRows{target[1]}));
        EXPECT_EQ(diff.expected, sorted(source));
    }
    // A revoke on the whole table takes the grantor's grants on its columns.
    {
        const PrivilegeRows source = {
            row(user("ERIN"), T, PrivilegeKind::Update, false, "SYSDBA", "QTY")};
        const PrivilegeRows target = {row(user("ERIN"), T, PrivilegeKind::Update, false, "SYSDBA")};
        const GrantDiff diff = diffGrants(source, target, defined(), nullptr, "SYSDBA");
        EXPECT_EQ(brief(diff), (std::vector<std::string>{"GRANT ERIN UQTY", "REVOKE ERIN U",
                                                         "GRANT ERIN UQTY"}));
        EXPECT_EQ(diff.expected, source);
    }
}

TEST(GrantDiff, TheServersAclFaultOnAPackagesColumnsIsNeverWritten) {
    const Grantee package{"PK1", ObjectType::Package};
    const PrivilegeRow packageC1 = row(package, T2, PrivilegeKind::Update, false, "SYSDBA", "C1");
    const PrivilegeRow packageC2 = row(package, T2, PrivilegeKind::Update, false, "SYSDBA", "C2");
    const PrivilegeRow userC2 = row(user("X"), T2, PrivilegeKind::Update, false, "SYSDBA", "C2");
    const PrivilegeRow userWhole = row(user("X"), T2, PrivilegeKind::Update, false, "SYSDBA");
    // As measured on Firebird 3.0.11: which grants on columns break the table's ACL.
    struct Case {
        SlotKey slot;
        PrivilegeRows columnRows;
        bool breaks;
    };
    const Case cases[] = {
        {packageC1.slot, {}, false},          // one column to a package alone
        {packageC2.slot, {packageC1}, true},  // UPDATE (C1, C2) to the package
        {userC2.slot, {packageC1}, true},     // another grant on columns after it
        {packageC1.slot, {userC2}, true},     // a package's after another's
        {userWhole.slot, {packageC1}, false}, // on the whole table
        {userC2.slot, {}, false},
        {{package, T2, PrivilegeKind::Reference, "C2"}, {packageC1}, true},
        {{package, {"P", ObjectType::Procedure}, PrivilegeKind::Execute, ""}, {packageC1}, false},
        // A package's grant on the whole table, then one on its columns to anyone.
        {userC2.slot, {row(package, T2, PrivilegeKind::Select, false, "SYSDBA")}, true},
        // A package's on columns beside grants on the whole table only.
        {packageC1.slot, {userWhole}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!aclFaultOf(c.slot, c.columnRows).empty(), c.breaks)
            << c.slot.grantee.name << " " << c.slot.column;

    // The diff leaves the package's grant out, and writes the rest.
    const DefinedObjects objects = defined();
    const GrantDiff diff = diffGrants({packageC1, userC2}, {}, objects, nullptr, "SYSDBA");
    EXPECT_EQ(brief(diff), (std::vector<std::string>{"GRANT X UC2"}));
    ASSERT_EQ(diff.oneSided.size(), 1u);
    EXPECT_TRUE(diff.oneSided[0].refused);
    EXPECT_NE(diff.oneSided[0].text.find("bad ACL (293)"), std::string::npos)
        << diff.oneSided[0].text;
    EXPECT_EQ(aclFaultRows({packageC1, userC2}).size(), 1u);
    EXPECT_TRUE(aclFaultRows({packageC1, userWhole}).empty());
}

TEST(GrantDiff, AScriptsRowsNameTheirGrantorAsTheServerWouldRecordIt) {
    const std::vector<ScriptStatement> script =
        readGrantScript("GRANT SELECT ON T2 TO USER ALICE;\n" // the target has it from T2's owner
                        "GRANT SELECT ON T TO USER BOB;\n"    // the target has it from no one
                        "GRANT INSERT ON T TO USER BOB GRANTED BY KIM;\n"
                        "GRANT DELETE ON T TO USER BOB;\n"
                        "REVOKE DELETE ON T FROM USER BOB;\n",
                        [](std::string_view) { return false; });
    const PrivilegeRows target = {row(user("ALICE"), T2, PrivilegeKind::Select, false, "OWEN")};
    const PrivilegeRows rows = rowsOfScript(script, "ADMIN", target, defined());
    EXPECT_EQ(sorted(rows), sorted({
                                row(user("ALICE"), T2, PrivilegeKind::Select, false, "OWEN"),
                                row(user("BOB"), T, PrivilegeKind::Select, false, "ADMIN"),
                                row(user("BOB"), T, PrivilegeKind::Insert, false, "KIM"),
                            }));
}

} // namespace
