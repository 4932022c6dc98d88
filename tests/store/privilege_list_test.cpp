// The in-memory privilege matrix: name order, lookups, putting, copies, change count.
#include "common/ascii_text.h"
#include "store/privilege_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        const int r = wdx::common::compareIgnoringAsciiCase(c.a, c.b);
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
        return wdx::common::compareIgnoringAsciiCase(item.text, key.text);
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

TEST(CompareNames, IgnoresAsciiCaseFirstAndLetsTheExactBytesBreakTies) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    } const cases[] = {
        {"DAVE", "DAVE", 0},   {"DAVE", "Dave", -1}, // equal but for case: 'A' (65) before 'a' (97)
        {"Dave", "DAVE", 1},   {"Dave", "DAVID", -1}, // case-insensitive order first: E before I
        {"dave", "DAVID", -1}, {" lead", "lead", -1}, // a leading blank is part of the name
        {"", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const int r = wdx::common::compareNames(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
}

TEST(PrivList, LookupsCreateNothingAndNamesAreTheServersNames) {
    PrivList list;
    EXPECT_EQ(list.findPrivilege("NOBODY", "T"), nullptr);
    EXPECT_EQ(list.count(), 0);

    // Names that differ only in case are distinct, listed next to each other.
    UserPriv& alice = list.ensureUser("Alice");
    EXPECT_EQ(&list.ensureUser("Alice"), &alice);
    UserPriv& upper = list.ensureUser("ALICE");
    list.ensureUser("ALICIA");
    EXPECT_NE(&upper, &alice);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.findUser("alice"), nullptr);
    EXPECT_EQ(list.findUser("Alice"), &alice);
    EXPECT_EQ(list.item(0), &upper);
    EXPECT_EQ(list.item(1), &alice);
    EXPECT_EQ(list.item(2)->userName, "ALICIA");

    // A grantee keeps its kind: a role and a user of one name are two.
    UserPriv& role = list.ensureUser("ALICE", ObjectType::Role);
    EXPECT_NE(&role, &upper);
    EXPECT_EQ(role.userType, ObjectType::Role);
    EXPECT_EQ(list.findUser("ALICE"), &upper) << "a name alone is a user's";
    EXPECT_EQ(list.findUser("ALICE", ObjectType::Role), &role);
    EXPECT_EQ(list.findUser("ALICE", ObjectType::Procedure), nullptr);
    EXPECT_EQ(upper.userType, ObjectType::User);
    EXPECT_TRUE(list.ensureUser("PUBLIC").isPublic());
    EXPECT_FALSE(list.ensureUser("PUBLIC", ObjectType::Role).isPublic());

    EXPECT_EQ(list.findPrivilege("Alice", "T_ORDERS"), nullptr);
    EXPECT_EQ(alice.count(), 0);
    list.put("Alice", "T_ORDERS", 'S', false, "SYSDBA");
    EXPECT_NE(list.findPrivilege("Alice", "T_ORDERS"), nullptr);
    EXPECT_EQ(list.findPrivilege("Alice", "t_orders"), nullptr);
    EXPECT_EQ(list.findPrivilege("Alice", "T_ORDERS", ObjectType::Role), nullptr);
}

TEST(PrivList, PutGrantsTheLetterSlotAndMakesBothCopiesEqual) {
    PrivList list;
    list.put("BOB", "T", 'S', true, "ALICE  ");
    list.put("BOB", "T", 'U', false, "CAROL");
    list.put("BOB", "T", 'M', true, "X");  // a role membership: no slot
    list.put("BOB", "T", 's', false, "Y"); // lower case selects nothing
    list.put("BOB", "T", ' ', false, "");
    list.put("BOB", "V", 'M', false, "SYSDBA");

    Privilege* t = list.findPrivilege("BOB", "T");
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
        {"BOB   ", "BOB"},   // the padding of the CHAR column
        {" lead ", " lead"}, // a leading blank is part of the name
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
        UserPriv* user = list.findUser("USER" + std::to_string(u));
        ASSERT_NE(user, nullptr);
        ASSERT_EQ(user->count(), 50);
        for (int i = 1; i < user->count(); ++i)
            EXPECT_LT(
                wdx::common::compareNames(user->item(i - 1)->objectName, user->item(i)->objectName),
                0);
    }
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.findUser("USER1"), nullptr);
}

TEST(PrivList, RowsOfOneSlotGiveTheSameSlotInAnyOrder) {
    // Several grantors: the grant option if any row has it, and of the rows
    // of that option the grantor first in name order.
    struct Row {
        bool grantOption;
        const char* grantor;
    };
    const std::vector<std::vector<Row>> orders = {
        {{false, "ALICE"}, {true, "CAROL"}, {true, "BOB"}, {false, "AARON"}},
        {{true, "BOB"}, {false, "AARON"}, {true, "CAROL"}, {false, "ALICE"}},
        {{false, "AARON"}, {false, "ALICE"}, {true, "CAROL"}, {true, "BOB"}},
    };
    for (const auto& rows : orders) {
        PrivList list;
        for (const Row& r : rows)
            list.put("DAVE", "T", 'S', r.grantOption, r.grantor);
        const PrivSlot& s = list.findPrivilege("DAVE", "T")->current[SlotIndex::Select];
        EXPECT_TRUE(s.granted);
        EXPECT_TRUE(s.grantOption);
        EXPECT_EQ(s.grantor.view(), "BOB");
    }
    PrivList plain;
    plain.put("DAVE", "T", 'S', false, "CAROL");
    plain.put("DAVE", "T", 'S', false, "-");
    EXPECT_EQ(plain.findPrivilege("DAVE", "T")->current[SlotIndex::Select].grantor.view(), "-");
}

TEST(PrivList, ColumnGrantsAreKeptBesideTheSlotUntilAWholeObjectRowComes) {
    const auto row = [](const char* user, char letter, const char* field, bool grantOption,
                        ObjectType type = ObjectType::User) {
        GrantRow r;
        r.user = user;
        r.userType = type;
        r.object = "T_ORDERS";
        r.letter = letter;
        r.grantOption = grantOption;
        r.grantor = "SYSDBA";
        r.field = field;
        return r;
    };
    PrivList list;
    list.put(row("ERIN", 'U', "QTY", false));
    list.put(row("ERIN", 'U', "NOTE", true));
    list.put(row("ERIN", 'U', "QTY", false)); // another grantor's row of the same column
    list.put(row("ERIN", 'R', "ID", false));
    list.put(row("ERIN", 'R', "", false)); // a whole-object row after a column row
    list.put(row("FRED", 'U', "", true));
    list.put(row("FRED", 'U', "QTY", false)); // a column row after a whole-object row
    list.put(row("P_X", 'U', "QTY", false, ObjectType::Procedure));

    const Privilege& erin = *list.findPrivilege("ERIN", "T_ORDERS");
    const ColumnGrants* update = list.columnGrants(erin, static_cast<int>(SlotIndex::Update));
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(*update, (ColumnGrants{{"NOTE", true}, {"QTY", false}}));
    EXPECT_TRUE(erin.current[SlotIndex::Update].granted);
    EXPECT_TRUE(erin.current[SlotIndex::Update].grantOption) << "one column carries it";
    EXPECT_EQ(list.columnGrants(erin, static_cast<int>(SlotIndex::Reference)), nullptr);
    EXPECT_EQ(list.columnGrants(erin, static_cast<int>(SlotIndex::Select)), nullptr);
    const Privilege& fred = *list.findPrivilege("FRED", "T_ORDERS");
    EXPECT_EQ(list.columnGrants(fred, static_cast<int>(SlotIndex::Update)), nullptr);
    const Privilege& procedure = *list.findPrivilege("P_X", "T_ORDERS", ObjectType::Procedure);
    ASSERT_NE(list.columnGrants(procedure, static_cast<int>(SlotIndex::Update)), nullptr);

    list.replaceColumnGrants(erin, static_cast<int>(SlotIndex::Update), nullptr);
    EXPECT_EQ(list.columnGrants(erin, static_cast<int>(SlotIndex::Update)), nullptr);
    list.clear();
    list.put(row("ERIN", 'U', "", false));
    EXPECT_EQ(list.columnGrants(*list.findPrivilege("ERIN", "T_ORDERS"),
                                static_cast<int>(SlotIndex::Update)),
              nullptr)
        << "the lists go with the records";
}
