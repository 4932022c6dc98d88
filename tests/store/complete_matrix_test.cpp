// Completing the matrix and the fillers, on a store filled by hand.
#include "store/load.h"
#include "store/store_module.h"

#include <gtest/gtest.h>

using namespace wdx::store;

TEST(CompleteMatrix, EveryUserGetsOneRecordPerDistinctNameAndEditsStay) {
    StoreModule store;
    // The same name under two type codes, and two names that differ in case only.
    store.objectCatalogue.append("T_A", ObjectType::Relation);
    store.objectCatalogue.append("abc", ObjectType::Relation);
    store.objectCatalogue.append("T_A", ObjectType::Procedure);
    store.objectCatalogue.append("P_B", ObjectType::Procedure);
    store.objectCatalogue.append("ABC", ObjectType::Generator);
    store.privList.put("U1", "P_B", 'X', false, "SYSDBA");
    store.privList.put("U2", "ZZZ", 'S', false, "SYSDBA"); // not in the catalogue
    // A role of the same name as a user is a grantee of its own.
    store.privList.put(GrantRow{"U1", ObjectType::Role, "T_A", 'S', false, "SYSDBA", {}});
    store.privList.findPrivilege("U1", "P_B")->current[SlotIndex::Execute].granted = false;
    ASSERT_EQ(store.privList.changeCount(), 1);

    completeMatrix();
    completeMatrix(); // twice changes nothing

    UserPriv* u1 = store.privList.findUser("U1");
    ASSERT_EQ(u1->count(), 4);
    EXPECT_EQ(u1->item(0)->objectName, "ABC") << "names that differ in case are two objects";
    EXPECT_EQ(u1->item(1)->objectName, "abc");
    EXPECT_EQ(u1->item(2)->objectName, "P_B");
    EXPECT_EQ(u1->item(3)->objectName, "T_A") << "a name listed under two types is one record";
    EXPECT_EQ(store.privList.findUser("U1", ObjectType::Role)->count(), 4);
    EXPECT_EQ(store.privList.count(), 3) << "completing adds no grantee";
    EXPECT_EQ(store.privList.findUser("U2")->count(), 5);
    EXPECT_EQ(store.privList.changeCount(), 1) << "pending edits are kept, new records add none";
    for (const PrivSlot& s : store.privList.findPrivilege("U2", "T_A")->current) {
        EXPECT_FALSE(s.granted);
        EXPECT_TRUE(s.grantor.isEmpty());
    }
}

TEST(CompleteMatrix, EmptyStoreGivesEmptyLists) {
    StoreModule store;
    completeMatrix();
    ItemList objects{{"x", 1}};
    ItemList users{{"y", 2}};
    fillObjectList(objects);
    fillUserList(users);
    EXPECT_TRUE(objects.empty());
    EXPECT_TRUE(users.empty());
    EXPECT_EQ(store.privList.count(), 0);
}
