// What the users panel makes of the lists it reads from the security database.
#include "accounts/user_lists.h"

#include <gtest/gtest.h>

using namespace wdx::accounts;

using Names = std::vector<std::string>;

TEST(ListUnlistedUsers, OffersOnlyNamesTheListLacksWhateverTheirCase) {
    const Names listed = {"ALICE", "bob", " Carol "};
    EXPECT_EQ(listUnlistedUsers({"alice", " BOB", "CAROL", "dave ", "Erin", "DAVE"}, listed),
              (Names{"dave", "Erin"}));
    EXPECT_EQ(listUnlistedUsers({}, listed), Names{});
    EXPECT_EQ(listUnlistedUsers({"x"}, {}), Names{"x"});
    // Only a to z have a case here, as in the privilege store.
    EXPECT_EQ(listUnlistedUsers({"jörg", "JÖRG"}, {"JöRG"}), (Names{"JÖRG"}));
}

TEST(GroupEntries, LeavesOutEmptyGroupsAndPutsOneEmptyEntryFirst) {
    EXPECT_EQ(groupEntries({"staff", "", "  ", "Sales", "sales", " b "}),
              (Names{"", " b ", "Sales", "sales", "staff"}))
        << "values kept as read, sorted without regard to case";
    EXPECT_EQ(groupEntries({}), Names{""});
}

TEST(EntriesToTick, FindsTheListedUsersOfAGroupInTheOrderRead) {
    const Names listed = {"ALICE", "BOB", "Carol", "dave"};
    EXPECT_EQ(entriesToTick({"dave ", "zed", "alice", "CAROL"}, listed),
              (std::vector<std::size_t>{3, 0, 2}));
    EXPECT_EQ(entriesToTick({"zed"}, listed), std::vector<std::size_t>{});
}
