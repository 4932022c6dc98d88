// Making one database's grants equal another's, in memory.
#include "store/catalogue.h"
#include "store/privilege_list.h"
#include "store/script/grant_diff.h"

#include <gtest/gtest.h>

using namespace wdx::store;

namespace {

void grant(PrivList& list, const char* user, const char* object, ObjectType type, char letter,
           int option, ObjectType userType = ObjectType::User) {
    GrantRow r;
    r.user = user;
    r.userType = userType;
    r.object = object;
    r.objectType = type;
    r.letter = letter;
    r.grantOption = option;
    r.grantor = "SYSDBA";
    list.put(r);
}

} // namespace

TEST(MatchGrants, SharedSlotsTakeTheSourcesStateAndOneSidedOnesAreListed) {
    PrivList source, target;
    ObjectCatalogue sourceObjects, targetObjects;
    for (ObjectCatalogue* c : {&sourceObjects, &targetObjects}) {
        c->add("T", ObjectType::Relation);
        c->add("R1", ObjectType::Role);
    }
    sourceObjects.add("ONLY_SOURCE", ObjectType::Relation);
    targetObjects.add("ONLY_TARGET", ObjectType::Procedure);
    grant(source, "ALICE", "T", ObjectType::Relation, 'S', 1);
    grant(source, "ALICE", "R1", ObjectType::Role, 'M', 2);
    grant(source, "BOB", "T", ObjectType::Relation, 'I', 0);
    grant(source, "ALICE", "ONLY_SOURCE", ObjectType::Relation, 'S', 0);
    grant(source, "NEWBIE", "T", ObjectType::Relation, 'S', 0);
    grant(target, "ALICE", "T", ObjectType::Relation, 'S', 0); // the option differs
    grant(target, "BOB", "T", ObjectType::Relation, 'D', 0);   // the source has I, not D
    grant(target, "R_T", "T", ObjectType::Relation, 'S', 0, ObjectType::Role);

    const OneSided apart = matchGrants(source, sourceObjects, target, targetObjects, "SYSDBA");
    EXPECT_EQ(apart.sourceObjects, (std::vector<ObjectRef>{{"ONLY_SOURCE"}}));
    EXPECT_EQ(apart.targetObjects,
              (std::vector<ObjectRef>{{"ONLY_TARGET", ObjectType::Procedure}}));
    EXPECT_EQ(apart.sourceGrantees, (std::vector<Grantee>{{"NEWBIE"}}));
    EXPECT_EQ(apart.targetGrantees, (std::vector<Grantee>{{"R_T", ObjectType::Role}}));

    const std::vector<SlotKey> changed = {
        {{"ALICE"}, {"R1", ObjectType::Role}, PrivilegeKind::Member, {}},
        {{"ALICE"}, {"T"}, PrivilegeKind::Select, {}},
        {{"BOB"}, {"T"}, PrivilegeKind::Insert, {}},
        {{"BOB"}, {"T"}, PrivilegeKind::Delete, {}},
    };
    EXPECT_EQ(target.changedSlots(), changed);
    EXPECT_TRUE(
        target.current({"ALICE"}, {"R1", ObjectType::Role}, PrivilegeKind::Member).grantOption);
    EXPECT_FALSE(target.current({"BOB"}, {"T"}, PrivilegeKind::Delete).granted);

    // Once saved, nothing differs any more.
    target.storeCurrent();
    matchGrants(source, sourceObjects, target, targetObjects, "SYSDBA");
    EXPECT_EQ(target.changeCount(), 0);
}

namespace {

void grantColumn(PrivList& list, const char* user, char letter, const char* column, int option) {
    GrantRow r;
    r.user = user;
    r.object = "T";
    r.letter = letter;
    r.grantOption = option;
    r.grantor = "SYSDBA";
    r.field = column;
    list.put(r);
}

} // namespace

TEST(MatchGrants, ColumnsAreMatchedAndARoleWithoutGrantsIsTheTargetsToo) {
    PrivList source, target;
    ObjectCatalogue sourceObjects, targetObjects;
    for (ObjectCatalogue* c : {&sourceObjects, &targetObjects}) {
        c->add("T", ObjectType::Relation);
        c->add("R_NEW", ObjectType::Role);
    }
    grantColumn(source, "ALICE", 'U', "QTY", 0); // the target grants the whole table
    grant(target, "ALICE", "T", ObjectType::Relation, 'U', 0);
    grant(source, "BOB", "T", ObjectType::Relation, 'U', 1); // the target only a column
    grantColumn(target, "BOB", 'U', "QTY", 1);
    grantColumn(source, "CAROL", 'R', "ID", 1); // the same columns: nothing to do
    grantColumn(target, "CAROL", 'R', "ID", 1);
    grantColumn(source, "DAVE", 'R', "ID", 0); // other columns
    grantColumn(target, "DAVE", 'R', "QTY", 0);
    // No row of the target names R_NEW yet: it is the target's all the same.
    grant(source, "R_NEW", "T", ObjectType::Relation, 'S', 0, ObjectType::Role);

    const OneSided apart = matchGrants(source, sourceObjects, target, targetObjects, "SYSDBA");
    EXPECT_TRUE(apart.sourceGrantees.empty());
    const std::vector<SlotKey> changed = {
        {{"ALICE"}, {"T"}, PrivilegeKind::Update, {}},
        {{"BOB"}, {"T"}, PrivilegeKind::Update, {}},
        {{"DAVE"}, {"T"}, PrivilegeKind::Reference, {}},
        {{"R_NEW", ObjectType::Role}, {"T"}, PrivilegeKind::Select, {}},
    };
    EXPECT_EQ(target.changedSlots(), changed);
    const ColumnGrants* alice = target.askedColumns({"ALICE"}, {"T"}, PrivilegeKind::Update);
    ASSERT_NE(alice, nullptr);
    EXPECT_EQ(*alice, (ColumnGrants{{"QTY", false}}));
    const ColumnGrants* bob = target.askedColumns({"BOB"}, {"T"}, PrivilegeKind::Update);
    ASSERT_NE(bob, nullptr);
    EXPECT_TRUE(isWholeObjectGrant(*bob));
    EXPECT_TRUE(bob->front().grantOption);
    const ColumnGrants* dave = target.askedColumns({"DAVE"}, {"T"}, PrivilegeKind::Reference);
    ASSERT_NE(dave, nullptr);
    EXPECT_EQ(*dave, (ColumnGrants{{"ID", false}}));
}
