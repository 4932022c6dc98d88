// The in-memory privilege matrix: name order, lookups, putting, copies, change count.
#include "store/ascii_text.h"
#include "store/privilege_list.h"

#include <gtest/gtest.h>

#include <string>

using namespace wdx::store;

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
        const int r = compareIgnoringAsciiCase(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
}

namespace {

// A non-owning list of names, to see the search rules by themselves.
struct Name {
    std::string text;
};
class NameList : public SortList<Name> {
public:
    NameList()
        : SortList<Name>(false) {}

protected:
    int compare(const Name& item, const Name& key) const override {
        return compareIgnoringAsciiCase(item.text, key.text);
    }
};

} // namespace

TEST(SortList, FindGivesTheLowerBound) {
    Name b{"B"}, d{"D"}, d2{"d"}, f{"F"};
    NameList list;
    int index = -1;
    EXPECT_FALSE(list.find(Name{"A"}, index));
    EXPECT_EQ(index, 0);

    list.addSorted(d);
    list.addSorted(f);
    list.addSorted(b);
    list.addSorted(d2);
    ASSERT_EQ(list.count(), 4);

    struct Case {
        const char* key;
        bool found;
        int index;
    } const cases[] = {
        {"A", false, 0},                                   // only greater items
        {"B", true, 0},  {"C", false, 1}, {"d", true, 1},  // first of two equal items
        {"E", false, 3}, {"F", true, 3},  {"G", false, 4}, // only smaller: index = count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(list.find(Name{c.key}, index), c.found);
        EXPECT_EQ(index, c.index);
    }
    EXPECT_EQ(list.item(0), &b);
    EXPECT_EQ(list.item(3), &f);
}

TEST(PrivList, LookupsCreateNothingAndNamesIgnoreAsciiCase) {
    PrivList list;
    EXPECT_EQ(list.findPrivilege("NOBODY", "T"), nullptr);
    EXPECT_EQ(list.count(), 0);

    UserPriv& alice = list.ensureUser("Alice");
    EXPECT_EQ(&list.ensureUser("ALICE"), &alice);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.findUser("alice"), &alice);
    EXPECT_EQ(alice.userName, "Alice");

    list.ensureUser("J\xC3\x96RG");
    EXPECT_EQ(list.findUser("J\xC3\xB6RG"), nullptr);
    list.ensureUser("J\xC3\xB6RG");
    EXPECT_EQ(list.count(), 3);

    EXPECT_EQ(list.findPrivilege("alice", "T_ORDERS"), nullptr);
    EXPECT_EQ(alice.count(), 0);
}

TEST(PrivList, PutGrantsTheLetterSlotAndMakesBothCopiesEqual) {
    PrivList list;
    list.put("BOB", "T", 'S', true, "  ALICE ");
    list.put("bob", "t", 'U', false, "CAROL");
    list.put("BOB", "T", 'M', true, "X");  // a role membership: no slot
    list.put("BOB", "T", 's', false, "Y"); // lower case selects nothing
    list.put("BOB", "T", ' ', false, "");
    list.put("BOB", "V", 'M', false, "SYSDBA");

    Privilege* t = list.findPrivilege("Bob", "T");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(list.findUser("BOB")->count(), 2);
    EXPECT_TRUE(t->current[SlotIndex::Select].granted);
    EXPECT_TRUE(t->current[SlotIndex::Select].grantOption);
    EXPECT_EQ(t->current[SlotIndex::Select].grantor.view(), "ALICE");
    EXPECT_TRUE(t->current[SlotIndex::Update].granted);
    EXPECT_FALSE(t->current[SlotIndex::Update].grantOption);
    for (SlotIndex i :
         {SlotIndex::Insert, SlotIndex::Delete, SlotIndex::Reference, SlotIndex::Execute}) {
        EXPECT_FALSE(t->current[i].granted);
        EXPECT_TRUE(t->current[i].grantor.isEmpty());
    }
    for (int i = 0; i < SlotCount; ++i) {
        EXPECT_EQ(t->current[i].granted, t->saved[i].granted);
        EXPECT_EQ(t->current[i].grantOption, t->saved[i].grantOption);
        EXPECT_EQ(t->current[i].grantor, t->saved[i].grantor);
    }
    Privilege* v = list.findPrivilege("BOB", "V");
    ASSERT_NE(v, nullptr);
    for (const PrivSlot& s : v->current)
        EXPECT_FALSE(s.granted);
    EXPECT_EQ(list.changeCount(), 0);
}

TEST(GrantorName, TrimsAndCutsToCapacity) {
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
    for (const Case& c : cases) {
        PrivList list;
        list.put("U", "O", 'D', false, c.given);
        EXPECT_EQ(list.findPrivilege("U", "O")->current[SlotIndex::Delete].grantor.view(),
                  c.stored);
    }
}

TEST(PrivList, ChangeCountRestoreAndStore) {
    PrivList list;
    list.put("U1", "T", 'S', false, "SYSDBA");
    list.put("U1", "T", 'I', true, "SYSDBA");
    list.put("U2", "P", 'X', false, "-");
    EXPECT_EQ(list.changeCount(), 0);

    Privilege* t = list.findPrivilege("U1", "T");
    t->current[SlotIndex::Select] = PrivSlot{}; // revoke
    EXPECT_EQ(list.changeCount(), 1);
    t->current[SlotIndex::Select].granted = true; // granted again, same option, new grantor
    t->current[SlotIndex::Select].grantor.assign("ME");
    EXPECT_EQ(list.changeCount(), 0) << "the grantor alone is no change";

    t->current[SlotIndex::Insert].grantOption = false;
    list.findPrivilege("U2", "P")->current[SlotIndex::Execute].granted = false;
    t->current[SlotIndex::Delete].grantOption = true; // not granted, other option: still a change
    EXPECT_EQ(list.changeCount(), 3);

    list.restoreSaved();
    EXPECT_EQ(list.changeCount(), 0);
    EXPECT_EQ(t->current[SlotIndex::Select].grantor.view(), "SYSDBA") << "grantors come back too";
    EXPECT_TRUE(t->current[SlotIndex::Insert].grantOption);

    t->current[SlotIndex::Reference].granted = true;
    t->current[SlotIndex::Reference].grantor.assign("ME");
    EXPECT_EQ(list.changeCount(), 1);
    list.storeCurrent();
    EXPECT_EQ(list.changeCount(), 0);
    EXPECT_TRUE(t->saved[SlotIndex::Reference].granted);
    EXPECT_EQ(t->saved[SlotIndex::Reference].grantor.view(), "ME");
}

TEST(PrivList, ClearFreesUsersAndLookupsStayCorrectAcrossManyNames) {
    PrivList list;
    for (int u = 0; u < 50; ++u) {
        for (int o = 49; o >= 0; --o)
            list.put("USER" + std::to_string(u), "OBJ" + std::to_string(o), 'S', false, "G");
    }
    EXPECT_EQ(list.count(), 50);
    for (int u = 0; u < 50; ++u) {
        UserPriv* user = list.findUser("user" + std::to_string(u));
        ASSERT_NE(user, nullptr);
        ASSERT_EQ(user->count(), 50);
        for (int i = 1; i < user->count(); ++i)
            EXPECT_LT(
                compareIgnoringAsciiCase(user->item(i - 1)->objectName, user->item(i)->objectName),
                0);
    }
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.findUser("USER1"), nullptr);
}
