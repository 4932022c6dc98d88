// The in-memory privilege matrix: name order, lookups, putting, copies, change count.
#include "store/u_wdx_model.h"

#include <gtest/gtest.h>

#include <string>

using namespace wdx;

TEST(CompareNames, OrdersByUpperCasedAsciiThenUnsignedBytesPrefixFirst) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } const cases[] = {
        {"alice", "ALICE", 0},
        {"Mary Ann", "MARY ANN", 0},
        {"ABC", "ABD", -1},
        {"AB", "ABC", -1},
        {"ABC", "AB", 1},
        {"", "", 0},
        {"", "A", -1},
        {"_X", "AX", 1},                    // '_' (95) is above 'A' (65) ...
        {"_X", "aX", 1},                    // ... and 'a' counts as 'A', not as 97
        {"[", "a", 1},                      // '[' (91) is above 'A' once 'a' is upper-cased
        {"J\xC3\x96RG", "J\xC3\xB6RG", -1}, // an umlaut is not folded: Ö and ö differ
        {"\xC3\x96", "Z", 1},               // bytes above 127 sort after ASCII
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const int r = CompareNames(c.a, c.b);
        // The test holds CompareNames to a sign, not to a size, so any result is reduced to 1, 0
        // or -1 first: 32 gives 1 - 0 = 1 and -7 gives 0 - 1 = -1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
}

namespace {

// A non-owning list of names, to see the search rules by themselves.
struct Name {
    std::string text;
};
class NameList : public TSortList<Name> {
public:
    NameList()
        : TSortList<Name>(false) {}

protected:
    int Compare(const Name& item, const Name& key) const override {
        return CompareNames(item.text, key.text);
    }
};

} // namespace

TEST(TSortList, FindGivesTheLowerBound) {
    // Declared before the list and so destroyed after it, because the list keeps their addresses
    // and does not own them. D and d compare equal, which gives the search two items under one
    // key.
    Name b{"B"}, d{"D"}, d2{"d"}, f{"F"};
    NameList list;
    // Starts at a value that is no valid position, so a Find that left index alone on the empty
    // list would show.
    int index = -1;
    EXPECT_FALSE(list.Find(Name{"A"}, index));
    EXPECT_EQ(index, 0);

    list.AddSorted(d);
    list.AddSorted(f);
    list.AddSorted(b);
    list.AddSorted(d2);
    ASSERT_EQ(list.Count(), 4);

    struct Case {
        const char* key;
        bool found;
        int index;
    } const cases[] = {
        {"A", false, 0},                                   // only greater items
        {"B", true, 0},  {"C", false, 1}, {"d", true, 1},  // first of two equal items
        {"E", false, 3}, {"F", true, 3},  {"G", false, 4}, // only smaller: index = count
    };
    // On a miss the index is where the key would go in: C gives 1, ahead of both equal names, and
    // E gives 3, behind them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(list.Find(Name{c.key}, index), c.found);
        EXPECT_EQ(index, c.index);
    }
    EXPECT_EQ(list.Item(0), &b);
    EXPECT_EQ(list.Item(3), &f);
}

TEST(TPrivList, LookupsCreateNothingAndNamesIgnoreAsciiCase) {
    TPrivList list;
    EXPECT_EQ(list.FindPrivilege("NOBODY", "T"), nullptr);
    EXPECT_EQ(list.Count(), 0);

    TUserPriv& alice = list.EnsureUser("Alice");
    EXPECT_EQ(&list.EnsureUser("ALICE"), &alice);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.FindUser("alice"), &alice);
    EXPECT_EQ(alice.UserName, "Alice");

    // C3 96 and C3 B6 are the UTF-8 bytes of Ö and ö. Folding stops at ASCII, so the second
    // spelling is a user of its own and the count goes from 2 to 3.
    list.EnsureUser("J\xC3\x96RG");
    EXPECT_EQ(list.FindUser("J\xC3\xB6RG"), nullptr);
    list.EnsureUser("J\xC3\xB6RG");
    EXPECT_EQ(list.Count(), 3);

    // The user exists and the object does not: the answer is still null, and no empty record stays
    // behind under alice.
    EXPECT_EQ(list.FindPrivilege("alice", "T_ORDERS"), nullptr);
    EXPECT_EQ(alice.Count(), 0);
}

TEST(TPrivList, PutGrantsTheLetterSlotAndMakesBothCopiesEqual) {
    TPrivList list;
    list.Put("BOB", "T", 'S', true, "  ALICE ");
    list.Put("bob", "t", 'U', false, "CAROL");
    list.Put("BOB", "T", 'M', true, "X");  // a role membership: no slot
    // Taken as 'S', this would clear the grant option and make Y the grantor, which the checks on
    // the Select slot below would catch.
    list.Put("BOB", "T", 's', false, "Y"); // lower case selects nothing
    list.Put("BOB", "T", ' ', false, "");
    // No slot is granted here, yet a record for V is made: it is the second of BOB's two objects.
    list.Put("BOB", "V", 'M', false, "SYSDBA");

    TPrivilege* t = list.FindPrivilege("Bob", "T");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(list.FindUser("BOB")->Count(), 2);
    EXPECT_TRUE(t->Current[si_Select].Granted);
    EXPECT_TRUE(t->Current[si_Select].GrantOption);
    EXPECT_EQ(t->Current[si_Select].Grantor.View(), "ALICE");
    EXPECT_TRUE(t->Current[si_Update].Granted);
    EXPECT_FALSE(t->Current[si_Update].GrantOption);
    for (int i : {si_Insert, si_Delete, si_Reference, si_Execute}) {
        EXPECT_FALSE(t->Current[i].Granted);
        EXPECT_TRUE(t->Current[i].Grantor.Empty());
    }
    // Put writes both copies, which is why filling a list leaves no pending change and
    // ChangeCount() is 0 at the end.
    for (int i = 0; i < SlotCount; ++i) {
        EXPECT_EQ(t->Current[i].Granted, t->Saved[i].Granted);
        EXPECT_EQ(t->Current[i].GrantOption, t->Saved[i].GrantOption);
        EXPECT_EQ(t->Current[i].Grantor, t->Saved[i].Grantor);
    }
    TPrivilege* v = list.FindPrivilege("BOB", "V");
    ASSERT_NE(v, nullptr);
    for (const TPrivSlot& s : v->Current)
        EXPECT_FALSE(s.Granted);
    EXPECT_EQ(list.ChangeCount(), 0);
}

TEST(TGrantorName, TrimsAndCutsToCapacity) {
    struct Case {
        std::string given;
        std::string stored;
    } const cases[] = {
        {std::string(40, 'G'), std::string(32, 'G')},
        {" \tBOB\n ", "BOB"},
        {"", ""},
        // A cut inside a two-byte character keeps the whole characters before it.
        {std::string(31, 'A') + "\xC3\x96"
                                "B",
         std::string(31, 'A')},
        {std::string(30, 'A') + "\xC3\x96"
                                "B",
         std::string(30, 'A') + "\xC3\x96"},
    };
    // The capacity is 32 bytes. After 31 letters the two-byte character would need bytes 32 and
    // 33, so it goes as a whole and 31 bytes stay; after 30 letters it takes bytes 31 and 32, and
    // just the B is cut.
    for (const Case& c : cases) {
        TPrivList list;
        list.Put("U", "O", 'D', false, c.given);
        EXPECT_EQ(list.FindPrivilege("U", "O")->Current[si_Delete].Grantor.View(), c.stored);
    }
}

TEST(TPrivList, ChangeCountRestoreAndStore) {
    TPrivList list;
    list.Put("U1", "T", 'S', false, "SYSDBA");
    list.Put("U1", "T", 'I', true, "SYSDBA");
    list.Put("U2", "P", 'X', false, "-");
    EXPECT_EQ(list.ChangeCount(), 0);

    // This pointer is used again after RestoreSaved() and StoreCurrent(), so both have to change
    // the slots in place and not rebuild the records.
    TPrivilege* t = list.FindPrivilege("U1", "T");
    t->Current[si_Select] = TPrivSlot{}; // revoke
    EXPECT_EQ(list.ChangeCount(), 1);
    t->Current[si_Select].Granted = true; // granted again, same option, new grantor
    t->Current[si_Select].Grantor.Assign("ME");
    EXPECT_EQ(list.ChangeCount(), 0) << "the grantor alone is no change";

    // Changes are counted per slot over the whole list: Insert loses its option, Execute its
    // grant, and Delete gains an option, so 1 + 1 + 1 = 3.
    t->Current[si_Insert].GrantOption = false;
    list.FindPrivilege("U2", "P")->Current[si_Execute].Granted = false;
    t->Current[si_Delete].GrantOption = true; // not granted, other option: still a change
    EXPECT_EQ(list.ChangeCount(), 3);

    list.RestoreSaved();
    EXPECT_EQ(list.ChangeCount(), 0);
    EXPECT_EQ(t->Current[si_Select].Grantor.View(), "SYSDBA") << "grantors come back too";
    EXPECT_TRUE(t->Current[si_Insert].GrantOption);

    t->Current[si_Reference].Granted = true;
    t->Current[si_Reference].Grantor.Assign("ME");
    EXPECT_EQ(list.ChangeCount(), 1);
    list.StoreCurrent();
    EXPECT_EQ(list.ChangeCount(), 0);
    EXPECT_TRUE(t->Saved[si_Reference].Granted);
    EXPECT_EQ(t->Saved[si_Reference].Grantor.View(), "ME");
}

TEST(TPrivList, ClearFreesUsersAndLookupsStayCorrectAcrossManyNames) {
    TPrivList list;
    for (int u = 0; u < 50; ++u) {
        // Counting down makes later objects go in ahead of earlier ones, and names sort as text,
        // OBJ10 before OBJ2, so plain appending would not give the right order.
        for (int o = 49; o >= 0; --o)
            list.Put("USER" + std::to_string(u), "OBJ" + std::to_string(o), 'S', false, "G");
    }
    EXPECT_EQ(list.Count(), 50);
    for (int u = 0; u < 50; ++u) {
        TUserPriv* user = list.FindUser("user" + std::to_string(u));
        ASSERT_NE(user, nullptr);
        ASSERT_EQ(user->Count(), 50);
        // Strictly less, so this rules out a duplicate as well as a wrong order.
        for (int i = 1; i < user->Count(); ++i)
            EXPECT_LT(CompareNames(user->Item(i - 1)->ObjectName, user->Item(i)->ObjectName), 0);
    }
    // The user pointers taken above must not be used after this, and a lookup has to miss instead
    // of giving back an old one.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.FindUser("USER1"), nullptr);
}
