// What a body uses, read from its text, and the walks of reach and needs on
// small inputs held in memory: the cases the server's fixture does not reach.
#include "effective/body_scan.h"
#include "effective/reach.h"
#include "effective/reach_text.h"
#include "effective/uses_reader.h"

#include <gtest/gtest.h>

using namespace wdx::effective;

namespace {

using T = ObjectType;
using P = PrivilegeKind;

std::string kinds(const BodyUses& uses, const std::string& name) {
    const auto it = uses.find(name);
    std::string text;
    if (it != uses.end()) {
        for (P p : it->second)
            text += kindInfo(p).letter;
    }
    return text;
}

TEST(BodyScan, EachStatementUsesItsRelationsAsTheServerChecksThem) {
    struct Case {
        const char* body;
        const char* relation;
        const char* kinds;
    } cases[] = {
        {"SELECT A FROM T INTO :A;", "T", "S"},
        {"FOR SELECT x FROM t WHERE y = 1 INTO :x DO SUSPEND;", "T", "S"},
        {"INSERT INTO T (A) VALUES (:A);", "T", "I"},
        {"INSERT INTO T (A) SELECT A FROM T;", "T", "IS"},
        {"UPDATE T SET A = 1;", "T", "U"},
        // A WHERE reads the relation (measured).
        {"UPDATE T SET A = 1 WHERE B = 2;", "T", "US"},
        {"DELETE FROM T;", "T", "D"},
        {"DELETE FROM T WHERE ID = :ID;", "T", "DS"},
        {"UPDATE T SET A = 1 WHERE CURRENT OF C;", "T", "U"},
        {"UPDATE OR INSERT INTO T (ID) VALUES (1) MATCHING (ID);", "T", "IUS"},
        {"MERGE INTO T USING S ON T.ID = S.ID WHEN MATCHED THEN UPDATE SET A = 1;", "T", "IUS"},
        // The WHERE of the next statement is not the change's.
        {"UPDATE T SET A = 1; SELECT B FROM R WHERE C = 1 INTO :B;", "T", "U"},
        // Comments, literals, parameters and qualifiers are no mentions.
        {"-- T\n/* SELECT * FROM T */ X = 'T'; Y = :T; Z = T.A; W = NEW.T;", "T", ""},
        {"SELECT * FROM \"t x\";", "t x", "S"},
        {"select * from \"T\"", "T", "S"},
        {"SELECT ID FROM T FOR UPDATE;", "T", "S"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kinds(scanBody(c.body), c.relation), c.kinds) << c.body;
}

TEST(TriggerEvents, TheTypeCodesOfOneAndOfSeveralStatements) {
    struct Case {
        long long type;
        bool insert, update, remove;
    } cases[] = {
        {1, true, false, false},     {2, true, false, false}, {3, false, true, false},
        {4, false, true, false},     {5, false, false, true}, {6, false, false, true},
        {17, true, true, false},     // before insert or update
        {113, true, true, true},     // before insert or update or delete
        {114, true, true, true},     // after, the same
        {8192, false, false, false}, // a database trigger
    };
    for (const Case& c : cases) {
        const TriggerEvents e = triggerEvents(c.type);
        EXPECT_EQ(e.insert, c.insert) << c.type;
        EXPECT_EQ(e.update, c.update) << c.type;
        EXPECT_EQ(e.remove, c.remove) << c.type;
    }
}

GrantRow row(std::string grantee, T granteeType, std::string object, T objectType, P kind) {
    return {std::move(grantee), granteeType, std::move(object), objectType, kind, 0, "SYSDBA", {}};
}

DbObject object(std::string name, T type, std::string owner, bool view = false) {
    return {std::move(name), type, std::move(owner), false, view, {}, {}};
}

UsingObject user(std::string name, T type, std::vector<Use> uses, std::string owner = "SYSDBA") {
    UsingObject o;
    o.name = std::move(name);
    o.type = type;
    o.owner = std::move(owner);
    o.uses = std::move(uses);
    return o;
}

UsingObject trigger(std::string name, std::string relation, bool update, std::vector<Use> uses) {
    UsingObject o = user(std::move(name), T::Trigger, std::move(uses));
    o.relation = std::move(relation);
    o.onUpdate = update;
    o.onInsert = !update;
    return o;
}

// Cycles, chains three deep, a view of ANN's, routines calling each other.
struct World {
    AccessIndex access;
    ObjectUses uses;
    ReachIndex reach{access, uses};

    World(AccessInput in, ObjectUses u)
        : access(std::move(in))
        , uses(std::move(u)) {}
};

World world() {
    AccessInput in;
    in.databaseOwner = "SYSDBA";
    in.objects = {object("T", T::Relation, "SYSDBA"),
                  object("B", T::Relation, "SYSDBA"),
                  object("V1", T::Relation, "SYSDBA", true),
                  object("V2", T::Relation, "SYSDBA", true),
                  object("AV", T::Relation, "ANN", true),
                  object("P1", T::Procedure, "SYSDBA"),
                  object("P2", T::Procedure, "SYSDBA"),
                  object("P3", T::Procedure, "SYSDBA"),
                  object("Q1", T::Procedure, "SYSDBA"),
                  object("Q2", T::Procedure, "SYSDBA"),
                  object("R1", T::Role, "SYSDBA")};
    in.grants = {
        row("ANN", T::User, "T", T::Relation, P::Select),
        row("BOB", T::User, "V2", T::Relation, P::Select),
        row("BOB", T::User, "AV", T::Relation, P::Select),
        row("BOB", T::User, "P1", T::Procedure, P::Execute),
        row("BOB", T::User, "Q1", T::Procedure, P::Execute),
        row("R1", T::Role, "T", T::Relation, P::Update),
        row("BOB", T::User, "R1", T::Role, P::Member),
        // P1 calls P2 (granted), P2 calls P3 (not granted); P3 reads T.
        row("P1", T::Procedure, "P2", T::Procedure, P::Execute),
        row("P3", T::Procedure, "T", T::Relation, P::Select),
        // Q1 and Q2 call each other.
        row("Q1", T::Procedure, "Q2", T::Procedure, P::Execute),
        row("Q2", T::Procedure, "Q1", T::Procedure, P::Execute),
    };
    ObjectUses u;
    u.objects = {
        user("V1", T::View, {{"T", T::Relation, P::Select}}),
        user("V2", T::View, {{"V1", T::Relation, P::Select}}),
        user("AV", T::View, {{"T", T::Relation, P::Select}}, "ANN"),
        user("P1", T::Procedure, {{"P2", T::Procedure, P::Execute}}),
        user("P2", T::Procedure, {{"P3", T::Procedure, P::Execute}}),
        user("P3", T::Procedure, {{"T", T::Relation, P::Select}}),
        user("Q1", T::Procedure, {{"Q2", T::Procedure, P::Execute}}),
        user("Q2", T::Procedure, {{"Q1", T::Procedure, P::Execute}}),
        trigger("TB", "T", true, {{"B", T::Relation, P::Insert}}),
    };
    return World(std::move(in), std::move(u));
}

std::vector<std::string> texts(const Reach& r) {
    std::vector<std::string> out;
    for (const ReachLine& l : r.lines)
        out.push_back(reachText(l));
    for (const FailingPrivilege& f : r.failing)
        out.push_back(failureText(f));
    return out;
}

TEST(Reach, FollowsViewsOverViewsAndRoutinesCallingRoutinesAndStopsAtCycles) {
    const World w = world();
    EXPECT_EQ(texts(reachOf(w.reach, Login::withoutRole("BOB"))),
              (std::vector<std::string>{
                  "EXECUTE on Q2 through procedure Q1",
                  // AV is ANN's: she holds SELECT on T, so BOB reads T through it.
                  "SELECT on T through view AV",
                  "SELECT on T through view V1",
                  "SELECT on V1 through view V2",
                  // P2's call of P3 is not helped by P1's grant.
                  "EXECUTE on P1 fails: procedure P2 needs EXECUTE on P3",
              }));
}

TEST(Reach, ARoleNamedAtLoginOpensItsWaysAndItsFailures) {
    const World w = world();
    const Reach any = reachOf(w.reach, Login::withAnyRole("BOB"));
    const FailingPrivilege* f = any.failure("T", T::Relation, P::Update);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->role, "R1");
    EXPECT_EQ(failureText(*f), "UPDATE on T fails: trigger TB needs INSERT on B");
    EXPECT_FALSE(reachOf(w.reach, Login::withoutRole("BOB")).failure("T", T::Relation, P::Update));
    // SYSDBA holds everything herself: nothing is reached, nothing fails.
    const Reach sysdba = reachOf(w.reach, Login::withoutRole("SYSDBA"));
    EXPECT_TRUE(sysdba.lines.empty() && sysdba.failing.empty());
}

TEST(Needs, WhatEachObjectLacksAndWhatMakesOneUsersStatementsFail) {
    const World w = world();
    std::vector<std::string> all;
    for (const Need& n : needsOf(w.reach))
        all.push_back(needText(n));
    // ANN owns AV but may not change T: no change through her view can work.
    EXPECT_EQ(all, (std::vector<std::string>{
                       "view AV needs INSERT on T", "view AV needs UPDATE on T",
                       "procedure P2 needs EXECUTE on P3", "trigger TB needs INSERT on B"}));
    const std::vector<Need> bob = needsOf(reachOf(w.reach, Login::withAnyRole("BOB")));
    ASSERT_EQ(bob.size(), 2u);
    EXPECT_EQ(needsListing(bob), "object\ttype\tprivilege\ton\n"
                                 "P2\tprocedure\tEXECUTE\tP3\n"
                                 "TB\ttrigger\tINSERT\tB\n");
    // ANN holds every privilege on her view as its owner, and every change fails.
    const Reach ann = reachOf(w.reach, Login::withoutRole("ANN"));
    EXPECT_EQ(needsOf(ann).size(), 2u);
    EXPECT_TRUE(ann.failure("AV", T::Relation, P::Update));
    // A DELETE through a view goes through with SELECT on its base.
    EXPECT_FALSE(ann.failure("AV", T::Relation, P::Delete));
    EXPECT_FALSE(ann.failure("AV", T::Relation, P::Select));
}

TEST(Reach, TheReverseNamesWhoReachesAnObjectAndThroughWhat) {
    const World w = world();
    std::vector<std::string> found;
    for (const Reacher& r : whoReaches(w.reach, {"T", T::Relation}))
        found.push_back(r.grantee + ": " + reachText(r.line));
    // ANN deletes from T through her view: her SELECT on T is enough for that.
    EXPECT_EQ(found, (std::vector<std::string>{"ANN: DELETE on T through view AV",
                                               "BOB: SELECT on T through view AV",
                                               "BOB: SELECT on T through view V1"}));
}

} // namespace
