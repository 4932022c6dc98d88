// Completing the matrix and the fillers, on a store filled by hand.
#include "store/u_wdx_load.h"
#include "store/u_wdx_state.h"

#include <gtest/gtest.h>

using namespace wdx;

TEST(CompleteMatrix, EveryUserGetsOneRecordPerDistinctNameAndEditsStay) {
    StoreModule store;
    // The same name under two type codes, and two names that differ in case only.
    store.ObjectCatalogue.Append("T_A", ot_Relation);
    store.ObjectCatalogue.Append("abc", ot_Relation);
    store.ObjectCatalogue.Append("T_A", ot_Procedure);
    store.ObjectCatalogue.Append("P_B", ot_Procedure);
    store.ObjectCatalogue.Append("ABC", 14);
    store.PrivList.Put("U1", "P_B", 'X', false, "SYSDBA");
    store.PrivList.Put("U2", "ZZZ", 'S', false, "SYSDBA"); // not in the catalogue
    store.PrivList.FindPrivilege("U1", "P_B")->Current[si_Execute].Granted = false;
    ASSERT_EQ(store.PrivList.ChangeCount(), 1);

    CompleteMatrix();
    CompleteMatrix(); // twice changes nothing

    TUserPriv* u1 = store.PrivList.FindUser("U1");
    ASSERT_EQ(u1->Count(), 3);
    EXPECT_EQ(u1->Item(0)->ObjectName, "abc") << "the first of the catalogue's spellings";
    EXPECT_EQ(u1->Item(1)->ObjectName, "P_B");
    EXPECT_EQ(u1->Item(2)->ObjectName, "T_A");
    EXPECT_EQ(store.PrivList.FindUser("U2")->Count(), 4);
    EXPECT_EQ(store.PrivList.ChangeCount(), 1) << "pending edits are kept, new records add none";
    for (const TPrivSlot& s : store.PrivList.FindPrivilege("U2", "T_A")->Current) {
        EXPECT_FALSE(s.Granted);
        EXPECT_TRUE(s.Grantor.Empty());
    }
}

TEST(CompleteMatrix, EmptyStoreGivesEmptyLists) {
    StoreModule store;
    CompleteMatrix();
    TItemList objects{{"x", 1}};
    TItemList users{{"y", 2}};
    FillObjectList(objects);
    FillUserList(users);
    EXPECT_TRUE(objects.empty());
    EXPECT_TRUE(users.empty());
    EXPECT_EQ(store.PrivList.Count(), 0);
}
