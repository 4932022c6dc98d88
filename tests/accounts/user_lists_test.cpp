// What the users panel makes of the lists it reads from the security database.
#include "accounts/user_lists.h"

#include <gtest/gtest.h>

using namespace wdx::accounts;

using Names = std::vector<std::string>;

TEST(ListUnlistedUsers, OffersOnlyNamesTheListLacksAsTheKindTellsThemApart) {
    const Names listed = {"ALICE", "bob", " Carol "};
    const Names security = {"alice", " BOB", "CAROL", "dave ", "Erin", "DAVE", " Carol", "bob"};
    // The InterBase layout: only a to z have a case, as its logins are upper-cased.
    const NameMatch folded = nameMatchOf(AccountStoreKind::UsersTable);
    // Names are compared and returned without outer spaces, so " BOB" is already listed as "bob".
    // "DAVE" folds to the same name as the earlier "dave " and is dropped, so the first spelling
    // read wins.
    EXPECT_EQ(listUnlistedUsers(security, listed, folded), (Names{"dave", "Erin"}));
    // "jörg" matches "JöRG" because only ASCII letters fold; Ö and ö stay different, so "JÖRG" is
    // still offered.
    EXPECT_EQ(listUnlistedUsers({"jörg", "JÖRG"}, {"JöRG"}, folded), (Names{"JÖRG"}));
    // The server's own accounts: every difference of case is another account.
    const NameMatch exact = nameMatchOf(AccountStoreKind::ServerAccounts);
    // Trimming still applies here: " Carol" equals the listed " Carol ", while "dave" and "DAVE"
    // now both stay.
    EXPECT_EQ(listUnlistedUsers(security, listed, exact),
              (Names{"alice", "BOB", "CAROL", "dave", "Erin", "DAVE"}));
    EXPECT_EQ(listUnlistedUsers({"heidi"}, {"HEIDI"}, exact), Names{"heidi"});
    for (const NameMatch match : {folded, exact}) {
        EXPECT_EQ(listUnlistedUsers({}, listed, match), Names{});
        EXPECT_EQ(listUnlistedUsers({"x"}, {}, match), Names{"x"});
    }
}

TEST(GroupEntries, LeavesOutEmptyGroupsAndPutsOneEmptyEntryFirst) {
    // The group of two spaces counts as empty and is dropped, yet " b " keeps its spaces.
    EXPECT_EQ(groupEntries({"staff", "", "  ", "Sales", "sales", " b "}),
              (Names{"", " b ", "Sales", "sales", "staff"}))
        << "values kept as read, sorted without regard to case";
    EXPECT_EQ(groupEntries({}), Names{""});
}

TEST(EntriesToTick, FindsTheListedUsersOfAGroupInTheOrderRead) {
    const Names listed = {"ALICE", "BOB", "Carol", "dave", "HEIDI"};
    // The results are positions in the listed names, ordered by the group's members: "dave " gives
    // 3, "zed" is skipped, "alice" gives 0.
    EXPECT_EQ(
        entriesToTick({"dave ", "zed", "alice", "CAROL"}, listed, NameMatch::IgnoringAsciiCase),
        (std::vector<std::size_t>{3, 0, 2}));
    EXPECT_EQ(entriesToTick({"dave ", "zed", "alice", "CAROL"}, listed, NameMatch::Exact),
              (std::vector<std::size_t>{3}));
    EXPECT_EQ(entriesToTick({"heidi"}, listed, NameMatch::Exact), std::vector<std::size_t>{});
    EXPECT_EQ(entriesToTick({"zed"}, listed, NameMatch::IgnoringAsciiCase),
              std::vector<std::size_t>{});
}
