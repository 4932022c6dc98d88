// Making one database's grants equal another's, in memory.
#include "store/catalogue.h"
#include "store/grant_diff.h"
#include "store/privilege_list.h"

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
