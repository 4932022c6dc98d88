// The in-memory privilege matrix: name order, lookups, putting, copies,
// the change count, and records kept only where they hold something.
#include "common/ascii_text.h"
#include "store/privilege_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

using namespace wdx::store;

namespace {

const Grantee Alice{"ALICE"};
const ObjectRef Orders{"T_ORDERS"};

// The defaults describe a whole-object row on a relation, granted to a user; an empty field means
// no column is named. The option is an int rather than a bool because a membership row carries 2
// where other rows carry 1.
GrantRow rowOf(std::string_view user, std::string_view object, char letter, int option,
               std::string_view grantor, ObjectType objectType = ObjectType::Relation,
               ObjectType userType = ObjectType::User, std::string_view field = {}) {
    GrantRow r;
    r.user = user;
    r.userType = userType;
    r.object = object;
    r.objectType = objectType;
    r.letter = letter;
    r.grantOption = option;
    r.grantor = grantor;
    r.field = field;
    return r;
}

// Lets the tests write a complete slot in one expression, in the order granted, option, grantor. A
// default PrivSlot, written {} below, stands for a slot that was never granted and names no
// grantor.
PrivSlot slotOf(bool granted, bool option, std::string_view grantor) {
    return {granted, option, grantor};
}

} // namespace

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
        // Only the sign of the result is checked: (r > 0) - (r < 0) turns 7 into 1 and -32 into
        // -1, so the comparison may return any magnitude.
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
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
        // This is the total order behind the name-ordered lists: 0 comes back only for identical
        // bytes, so names that differ in case can live side by side. "DAVE" and "Dave" tie in the
        // first pass and are then told apart by 'A' (65) against 'a' (97).
        const int r = wdx::common::compareNames(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
    }
}

TEST(PrivList, GranteesAreNamesWithKindsInNameOrder) {
    PrivList list;
    EXPECT_FALSE(list.hasGrantee({"NOBODY"}));
    EXPECT_FALSE(list.current({"NOBODY"}, Orders, PrivilegeKind::Select).granted);
    EXPECT_TRUE(list.grantees().empty()) << "reads create nothing";

    // Names that differ only in case are distinct, listed next to each other;
    // a role and a user of one name are two grantees.
    list.ensureGrantee({"Alice"});
    // Ensuring the same grantee again must change nothing: the expected list below holds "Alice"
    // once.
    list.ensureGrantee({"Alice"});
    list.ensureGrantee({"ALICIA"});
    list.ensureGrantee({"ALICE", ObjectType::Role});
    list.ensureGrantee({"ALICE"});
    // The order does not follow the calls above. ALICE and Alice are equal but for case, so 'L'
    // (76) before 'l' (108) puts the upper-case name first; ALICIA follows both because 'E' sorts
    // before 'I'. For one and the same name the type decides, with the user ahead of the role.
    const std::vector<Grantee> expected = {
        {"ALICE"}, {"ALICE", ObjectType::Role}, {"Alice"}, {"ALICIA"}};
    EXPECT_EQ(list.grantees(), expected);
    EXPECT_FALSE(list.hasGrantee({"alice"}));
    EXPECT_FALSE(list.hasGrantee({"ALICE", ObjectType::Procedure}));
    EXPECT_TRUE(Grantee{"PUBLIC"}.isPublic());
    // The inner parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma inside them would split the macro argument in two.
    EXPECT_FALSE((Grantee{"PUBLIC", ObjectType::Role}.isPublic()));

    // An object is a name and a type: a table and a role of one name are two.
    list.put(rowOf("ALICE", "T_ORDERS", 'S', 0, "SYSDBA"));
    EXPECT_TRUE(list.current(Alice, Orders, PrivilegeKind::Select).granted);
    EXPECT_FALSE(list.current(Alice, {"t_orders"}, PrivilegeKind::Select).granted);
    EXPECT_FALSE(
        list.current(Alice, {"T_ORDERS", ObjectType::Role}, PrivilegeKind::Select).granted);
    EXPECT_FALSE(list.current({"ALICE", ObjectType::Role}, Orders, PrivilegeKind::Select).granted);
}

TEST(PrivList, PutGrantsTheKindOfTheLetterAndMakesBothCopiesEqual) {
    PrivList list;
    // One row exercises three rules: the letter S selects the kind, an option of 1 becomes true,
    // and the two trailing blanks of the grantor are dropped before it is stored.
    list.put(rowOf("BOB", "T", 'S', 1, "ALICE  "));
    list.put(rowOf("BOB", "T", 'U', 0, "CAROL"));
    list.put(rowOf("BOB", "T", 's', 0, "Y")); // lower case selects nothing
    list.put(rowOf("BOB", "T", ' ', 0, ""));
    list.put(rowOf("BOB", "R1", 'M', 2, "SYSDBA", ObjectType::Role));
    list.put(rowOf("BOB", "SQL$TABLES", 'C', 0, "SYSDBA", ObjectType::DdlTables));

    const Privilege t = list.record({"BOB"}, {"T"});
    EXPECT_TRUE(t.current[PrivilegeKind::Select].granted);
    EXPECT_TRUE(t.current[PrivilegeKind::Select].grantOption);
    EXPECT_EQ(t.current[PrivilegeKind::Select].grantor, "ALICE");
    EXPECT_TRUE(t.current[PrivilegeKind::Update].granted);
    EXPECT_FALSE(t.current[PrivilegeKind::Update].grantOption);
    for (PrivilegeKind k : {PrivilegeKind::Insert, PrivilegeKind::Delete, PrivilegeKind::Reference,
                            PrivilegeKind::Execute, PrivilegeKind::Member}) {
        EXPECT_FALSE(t.current[k].granted);
        EXPECT_TRUE(t.current[k].grantor.empty());
    }
    // A loaded row describes what is already in the database, so put has to write the current and
    // the saved copy alike. If it wrote only one of them, every load would show up as pending
    // changes and the zero count checked further down would fail.
    EXPECT_EQ(t.current, t.saved);

    // The admin option of a membership (2) is its option, not "no option".
    const PrivSlot member = list.current({"BOB"}, {"R1", ObjectType::Role}, PrivilegeKind::Member);
    EXPECT_TRUE(member.granted);
    EXPECT_TRUE(member.grantOption);
    EXPECT_TRUE(list.current({"BOB"}, {"SQL$TABLES", ObjectType::DdlTables}, PrivilegeKind::Create)
                    .granted);
    EXPECT_EQ(list.changeCount(), 0);

    const std::vector<ObjectRef> objects = list.objects();
    // The six rows name three distinct objects: four of them share T, and the other two name R1
    // and SQL$TABLES.
    EXPECT_EQ(objects.size(), 3u) << "every object a row named, also one whose letter is none";
}

TEST(PrivList, GrantorsAreKeptWholeAndTrimmedOfTheirPadding) {
    const std::string longName(31, 'G');
    // These are 32 characters but 34 bytes: 30 for the letters and 2 for each umlaut. A cut at 32
    // bytes would drop the last umlaut, and one at 33 would split it in the middle.
    const std::string umlauts = std::string(30, 'A') + "\xC3\x96\xC3\x96";
    struct Case {
        std::string given;
        std::string stored;
    } const cases[] = {
        {longName, longName},
        {umlauts, umlauts},  // a name of more than 32 bytes keeps its last character
        {"BOB   ", "BOB"},   // the padding of the CHAR column
        {" lead ", " lead"}, // a leading blank is part of the name
    };
    for (const Case& c : cases) {
        PrivList list;
        list.put(rowOf("U", "O", 'D', 0, c.given));
        EXPECT_EQ(list.current({"U"}, {"O"}, PrivilegeKind::Delete).grantor, c.stored);
    }
}

// Follows one list through its life: put fills both copies, setCurrent touches only the current
// one, restoreSaved copies saved over current, and storeCurrent copies current over saved. The
// change count is the number of slots whose two copies differ in the granted flag or the option.
TEST(PrivList, ChangeCountRestoreAndStore) {
    PrivList list;
    list.put(rowOf("U1", "T", 'S', 0, "SYSDBA"));
    list.put(rowOf("U1", "T", 'I', 1, "SYSDBA"));
    list.put(rowOf("U2", "P", 'X', 0, "-", ObjectType::Procedure));
    EXPECT_EQ(list.changeCount(), 0);
    const Grantee u1{"U1"};
    const ObjectRef t{"T"};

    list.setCurrent(u1, t, PrivilegeKind::Select, {}); // revoke
    EXPECT_EQ(list.changeCount(), 1);
    // The saved slot is granted without option by SYSDBA, the current one now granted without
    // option by ME. Both flags agree again, so the count falls back from 1 to 0 even though the
    // grantors differ.
    list.setCurrent(u1, t, PrivilegeKind::Select, slotOf(true, false, "ME"));
    EXPECT_EQ(list.changeCount(), 0) << "the grantor alone is no change";

    list.setCurrent(u1, t, PrivilegeKind::Insert, slotOf(true, false, "ME"));
    list.setCurrent({"U2"}, {"P", ObjectType::Procedure}, PrivilegeKind::Execute,
                    slotOf(false, false, "ME"));
    // Not granted, other option: still a change.
    list.setCurrent(u1, t, PrivilegeKind::Delete, slotOf(false, true, "ME"));
    // The three are Insert, which lost its option, Execute, which was revoked, and Delete, whose
    // option alone differs from the saved slot. Select is not among them although its grantor is
    // still ME.
    EXPECT_EQ(list.changeCount(), 3);
    EXPECT_EQ(list.changedSlots().size(), 3u);

    // Restoring must reach more than the slots that count as changed: Select differs only in its
    // grantor, is therefore missing from changedSlots, and still has to go back from ME to SYSDBA.
    list.restoreSaved();
    EXPECT_EQ(list.changeCount(), 0);
    EXPECT_EQ(list.current(u1, t, PrivilegeKind::Select).grantor, "SYSDBA")
        << "grantors come back too";
    EXPECT_TRUE(list.current(u1, t, PrivilegeKind::Insert).grantOption);
    EXPECT_TRUE(list.current(u1, t, PrivilegeKind::Delete).grantor.empty());

    list.setCurrent(u1, t, PrivilegeKind::Reference, slotOf(true, false, "ME"));
    EXPECT_EQ(list.changeCount(), 1);
    // After storing, the saved copy takes the grantor along with the flags, so the Reference slot
    // that was only pending reads back as granted by ME.
    list.storeCurrent();
    EXPECT_EQ(list.changeCount(), 0);
    EXPECT_TRUE(list.saved(u1, t, PrivilegeKind::Reference).granted);
    EXPECT_EQ(list.saved(u1, t, PrivilegeKind::Reference).grantor, "ME");
}

TEST(PrivList, ChangedSlotsComeByGranteeObjectAndKind) {
    PrivList list;
    const PrivSlot grant = slotOf(true, false, "ME");
    // The edits are made in nearly the reverse of the expected order, so a list that merely
    // reported them as they came would fail. None of these grantees or objects was put beforehand;
    // setCurrent alone has to bring them in.
    list.setCurrent({"bob"}, {"B"}, PrivilegeKind::Select, grant);
    list.setCurrent({"BOB"}, {"B"}, PrivilegeKind::Update, grant);
    list.setCurrent({"BOB"}, {"B"}, PrivilegeKind::Select, grant);
    list.setCurrent({"BOB"}, {"A", ObjectType::Procedure}, PrivilegeKind::Execute, grant);
    list.setCurrent({"ALICE", ObjectType::Role}, {"Z"}, PrivilegeKind::Select, grant);
    list.setCurrent({"ALICE"}, {"Z"}, PrivilegeKind::Select, grant);
    // Grantees come first in name order, with BOB ahead of bob; then a grantee's objects by name,
    // so the procedure A precedes the relation B; then the kinds, Select before Update.
    const std::vector<SlotKey> expected = {
        {{"ALICE"}, {"Z"}, PrivilegeKind::Select, {}},
        {{"ALICE", ObjectType::Role}, {"Z"}, PrivilegeKind::Select, {}},
        {{"BOB"}, {"A", ObjectType::Procedure}, PrivilegeKind::Execute, {}},
        {{"BOB"}, {"B"}, PrivilegeKind::Select, {}},
        {{"BOB"}, {"B"}, PrivilegeKind::Update, {}},
        {{"bob"}, {"B"}, PrivilegeKind::Select, {}},
    };
    EXPECT_EQ(list.changedSlots(), expected);
}

// The sparse records answer every read as a complete matrix of records,
// one per grantee and object, would.
TEST(PrivList, EveryPairReadsAsARecordAndOnlyPairsThatHoldSomethingAreKept) {
    PrivList list;
    list.put(rowOf("ALICE", "T_ORDERS", 'S', 0, "SYSDBA"));
    list.put(rowOf("BOB", "T_LINES", 'U', 1, "SYSDBA"));
    list.ensureGrantee({"CAROL"});
    // Three grantees and two objects make six pairs, but only the two that a row filled have a
    // record. CAROL is listed and still costs none.
    EXPECT_EQ(list.recordCount(), 2u);

    struct Case {
        const char* what;
        Grantee grantee;
        ObjectRef object;
        PrivSlot current;
        PrivSlot saved;
    };
    // Compares the single-slot reads with the whole record for each kind, so that both ways of
    // reading agree also where no record is kept. The expected values of a case apply to Select
    // only; the trace names the case and ends with the lambda.
    const auto read = [&list](const Case& c) {
        SCOPED_TRACE(c.what);
        const Privilege r = list.record(c.grantee, c.object);
        for (int i = 0; i < KindCount; ++i) {
            const PrivilegeKind k = kindAt(i);
            EXPECT_EQ(list.current(c.grantee, c.object, k), r.current[k]);
            EXPECT_EQ(list.saved(c.grantee, c.object, k), r.saved[k]);
        }
        EXPECT_EQ(r.current[PrivilegeKind::Select], c.current);
        EXPECT_EQ(r.saved[PrivilegeKind::Select], c.saved);
    };
    const PrivSlot none{};
    const PrivSlot granted = slotOf(true, false, "SYSDBA");
    const PrivSlot mine = slotOf(true, false, "ME");
    // Not the same as none: nothing is granted in either, but this one still names who revoked,
    // which is enough to keep a record alive.
    const PrivSlot revokedByMe = slotOf(false, false, "ME");

    read({"never granted", {"CAROL"}, Orders, none, none});
    read({"granted as loaded", Alice, Orders, granted, granted});
    read({"a grantee never listed", {"DAVE"}, Orders, none, none});

    list.setCurrent({"CAROL"}, Orders, PrivilegeKind::Select, mine);
    read({"pending grant", {"CAROL"}, Orders, mine, none});
    list.setCurrent(Alice, Orders, PrivilegeKind::Select, revokedByMe);
    read({"pending revoke", Alice, Orders, revokedByMe, granted});
    // The two are CAROL's new grant and ALICE's revoke.
    EXPECT_EQ(list.changeCount(), 2);

    list.setCurrent({"CAROL"}, Orders, PrivilegeKind::Select, revokedByMe);
    read({"granted then revoked before saving", {"CAROL"}, Orders, revokedByMe, none});
    // CAROL's slot is ungranted in both copies again and drops out of the count, leaving ALICE's
    // revoke. The slot still reads back with ME as its grantor, so the pair cannot be treated as
    // empty yet.
    EXPECT_EQ(list.changeCount(), 1);
    list.restoreSaved();
    read({"cancelled", {"CAROL"}, Orders, none, none});
    read({"revoke cancelled", Alice, Orders, granted, granted});
    EXPECT_EQ(list.recordCount(), 2u) << "a record that holds nothing after cancel goes";

    list.setCurrent(Alice, Orders, PrivilegeKind::Select, revokedByMe);
    list.setCurrent({"CAROL"}, Orders, PrivilegeKind::Select, mine);
    list.storeCurrent();
    read({"saved revoke", Alice, Orders, revokedByMe, revokedByMe});
    read({"saved grant", {"CAROL"}, Orders, mine, mine});

    // Reloaded: what the database holds after that save.
    list.clear();
    list.put(rowOf("BOB", "T_LINES", 'U', 1, "SYSDBA"));
    list.put(rowOf("CAROL", "T_ORDERS", 'S', 0, "ME"));
    read({"reloaded grant", {"CAROL"}, Orders, mine, mine});
    // Directly after storing, this slot still named ME as the one who revoked. After a reload it
    // is plain none, because a revoked privilege leaves no row that could carry the name.
    read({"reloaded revoke", Alice, Orders, none, none});
}

// The count kept as edits happen equals one counted over every pair.
TEST(PrivList, TheChangeCountEqualsAFullCountAfterEveryKindOfEdit) {
    const std::vector<Grantee> grantees = {{"A"}, {"B"}, {"B", ObjectType::Role}, {"PUBLIC"}};
    const std::vector<ObjectRef> objects = {
        {"T"}, {"P", ObjectType::Procedure}, {"R", ObjectType::Role}, {"S", ObjectType::Generator}};
    PrivList list;
    for (const Grantee& g : grantees)
        list.put(rowOf(g.name, "T", 'S', 1, "SYSDBA", ObjectType::Relation, g.type));
    list.put(rowOf("A", "R", 'M', 2, "SYSDBA", ObjectType::Role));

    // Recounts from nothing but the records read for each of the 4 x 4 pairs, so it shares no
    // running total with changeCount and can expose a count that drifted.
    const auto fullCount = [&] {
        int count = 0;
        for (const Grantee& g : grantees)
            for (const ObjectRef& o : objects) {
                const Privilege r = list.record(g, o);
                for (int i = 0; i < KindCount; ++i)
                    count += r.current[i].differsFrom(r.saved[i]) ? 1 : 0;
            }
        return count;
    };
    // The fixed seed gives the same sequence in each run, so the step number in a failure message
    // can be reached again with the same build.
    std::mt19937 random(7);
    const char* grantors[] = {"", "ME", "SYSDBA"};
    for (int step = 0; step < 2000; ++step) {
        // Of the 20 outcomes, 0 restores, 1 stores and the other 18 edit a slot. Edits therefore
        // pile up for about ten steps on average before both copies are made equal again.
        const int what = static_cast<int>(random() % 20);
        if (what == 0) {
            list.restoreSaved();
        } else if (what == 1) {
            list.storeCurrent();
        } else {
            const Grantee& g = grantees[random() % grantees.size()];
            const ObjectRef& o = objects[random() % objects.size()];
            const PrivilegeKind k = kindAt(static_cast<int>(random() % KindCount));
            // The three draws are independent, so odd slots turn up too: an option without a
            // grant, or a grant without a grantor. The count has to hold for those as well.
            list.setCurrent(g, o, k,
                            slotOf(random() % 2 == 0, random() % 2 == 0, grantors[random() % 3]));
        }
        // The test stops at the first mismatch, since a running count that is off once would stay
        // off and bury the step that caused it.
        ASSERT_EQ(list.changeCount(), fullCount()) << "after step " << step;
        ASSERT_EQ(static_cast<int>(list.changedSlots().size()), list.changeCount());
    }
}

TEST(PrivList, ClearForgetsEverythingAndLookupsStayCorrectAcrossManyNames) {
    PrivList list;
    for (int u = 0; u < 50; ++u) {
        // The objects are put from 49 down to 0, and name order is not number order either: OBJ10
        // sorts before OBJ2. Lookups must find each name although new ones keep landing in front
        // of earlier ones.
        for (int o = 49; o >= 0; --o)
            list.put(rowOf("USER" + std::to_string(u), "OBJ" + std::to_string(o), 'S', 0, "G"));
    }
    EXPECT_EQ(list.grantees().size(), 50u);
    EXPECT_EQ(list.recordCount(), 2500u);
    for (int u = 0; u < 50; ++u) {
        const Grantee user{"USER" + std::to_string(u)};
        EXPECT_EQ(list.objectsOf(user).size(), 50u);
        for (int o = 0; o < 50; ++o)
            ASSERT_TRUE(
                list.current(user, {"OBJ" + std::to_string(o)}, PrivilegeKind::Select).granted);
    }
    list.clear();
    EXPECT_TRUE(list.grantees().empty());
    // Clearing drops the names too and not just the records; a grantee that was put before is
    // unknown afterwards.
    EXPECT_FALSE(list.hasGrantee({"USER1"}));
    EXPECT_EQ(list.recordCount(), 0u);
}

TEST(PrivList, RowsOfOneSlotGiveTheSameSlotInAnyOrder) {
    // Several grantors: the grant option if any row has it, and of the rows
    // of that option the grantor first in name order.
    struct Row {
        int grantOption;
        const char* grantor;
    };
    // In the first order ALICE fills the slot, CAROL replaces her because her row has the option,
    // and BOB replaces CAROL as the earlier name among those with it. AARON sorts before all of
    // them but has no option, so he changes nothing. The other orders must end at BOB too.
    const std::vector<std::vector<Row>> orders = {
        {{0, "ALICE"}, {1, "CAROL"}, {1, "BOB"}, {0, "AARON"}},
        {{1, "BOB"}, {0, "AARON"}, {1, "CAROL"}, {0, "ALICE"}},
        {{0, "AARON"}, {0, "ALICE"}, {1, "CAROL"}, {1, "BOB"}},
    };
    for (const auto& rows : orders) {
        PrivList list;
        for (const Row& r : rows)
            list.put(rowOf("DAVE", "T", 'S', r.grantOption, r.grantor));
        const PrivSlot s = list.current({"DAVE"}, {"T"}, PrivilegeKind::Select);
        EXPECT_TRUE(s.granted);
        EXPECT_TRUE(s.grantOption);
        EXPECT_EQ(s.grantor, "BOB");
    }
    PrivList plain;
    plain.put(rowOf("DAVE", "T", 'S', 0, "CAROL"));
    plain.put(rowOf("DAVE", "T", 'S', 0, "-"));
    // Neither row has the option, so name order alone decides: '-' (45) sorts before 'C' (67).
    EXPECT_EQ(plain.current({"DAVE"}, {"T"}, PrivilegeKind::Select).grantor, "-");
}

TEST(PrivList, EveryGrantorOfASlotIsKeptInAnyOrderOfTheRows) {
    struct Row {
        const char* grantor;
        int grantOption;
        const char* field;
    };
    struct Case {
        const char* what;
        std::vector<Row> rows;
        // Each entry holds the grantor, whether a row of theirs covers the whole object, the
        // option of that whole-object row, and otherwise their columns with an option each.
        // Entries and columns are in name order. The list is empty when there is just one grantor,
        // because the slot already tells everything.
        GrantorGrants expected;
    };
    const Case cases[] = {
        {"one grantor, however many rows", {{"ALICE", 0, "QTY"}, {"ALICE", 1, "NOTE"}}, {}},
        {"two on the whole object",
         {{"BOB", 0, ""}, {"ALICE", 1, ""}},
         {{"ALICE", true, true, {}}, {"BOB", true, false, {}}}},
        {"one on columns, one on the whole object",
         {{"BOB", 0, "QTY"}, {"BOB", 1, "NOTE"}, {"ALICE", 0, ""}},
         {{"ALICE", true, false, {}}, {"BOB", false, false, {{"NOTE", true}, {"QTY", false}}}}},
        {"the option of a whole-object row, not of a column's",
         {{"CAROL", 0, ""}, {"CAROL", 1, "QTY"}, {"ALICE", 0, ""}},
         {{"ALICE", true, false, {}}, {"CAROL", true, false, {}}}},
        {"a whole-object row makes the columns moot",
         {{"CAROL", 0, "QTY"}, {"-", 0, ""}, {"CAROL", 1, ""}},
         {{"-", true, false, {}}, {"CAROL", true, true, {}}}},
    };
    // Compares the text through string_view; comparing the const char* members directly would
    // order them by address. The option is left out, so two rows of one case must not share both
    // grantor and field: next_permutation would take them for equal and never try them swapped.
    const auto before = [](const Row& a, const Row& b) {
        return std::pair<std::string_view, std::string_view>(a.grantor, a.field) <
               std::pair<std::string_view, std::string_view>(b.grantor, b.field);
    };
    for (const Case& c : cases) {
        std::vector<Row> rows = c.rows;
        // next_permutation reaches every order only when it starts from the sorted one and uses
        // the same comparison. Three rows then give six orders, two rows give two.
        std::sort(rows.begin(), rows.end(), before);
        // Every order of the rows gives the same grantors.
        do {
            PrivList list;
            for (const Row& r : rows)
                list.put(rowOf("DAVE", "T_ORDERS", 'U', r.grantOption, r.grantor,
                               ObjectType::Relation, ObjectType::User, r.field));
            EXPECT_EQ(list.grantorGrants({"DAVE"}, Orders, PrivilegeKind::Update), c.expected)
                << c.what;
            EXPECT_EQ(list.hasGrantorGrants(), !c.expected.empty()) << c.what;
        } while (std::next_permutation(rows.begin(), rows.end(), before));
    }

    // Read back, replaced; gone with the slot's change and with the list.
    PrivList list;
    list.put(rowOf("DAVE", "T_ORDERS", 'S', 0, "BOB"));
    list.put(rowOf("DAVE", "T_ORDERS", 'S', 0, "ALICE"));
    // SYSDBA appears in no row put above, so the read that follows can only succeed if the
    // replacement is taken as given and not merged with the two grantors already there.
    const GrantorGrants three{
        {"ALICE", true, false, {}}, {"BOB", true, false, {}}, {"SYSDBA", true, true, {}}};
    list.replaceGrantorGrants({"DAVE"}, Orders, PrivilegeKind::Select, three);
    EXPECT_EQ(list.grantorGrants({"DAVE"}, Orders, PrivilegeKind::Select), three);
    list.replaceGrantorGrants({"DAVE"}, Orders, PrivilegeKind::Select, {three.front()});
    EXPECT_FALSE(list.hasGrantorGrants()) << "one grantor: the slot says it";
    list.replaceGrantorGrants({"DAVE"}, Orders, PrivilegeKind::Select, three);
    list.setCurrent({"DAVE"}, Orders, PrivilegeKind::Select, slotOf(false, false, "SYSDBA"));
    EXPECT_EQ(list.grantorGrants({"DAVE"}, Orders, PrivilegeKind::Select), three)
        << "a pending edit leaves what the database holds";
    // Storing makes the revoke the saved state, and the three grantors described the grant that it
    // replaced. They have to go at this moment: earlier the database still held them, later they
    // would contradict the saved slot.
    list.storeCurrent();
    EXPECT_TRUE(list.grantorGrants({"DAVE"}, Orders, PrivilegeKind::Select).empty());
    // Puts the grantors back so that the clear that follows has something to remove.
    list.replaceGrantorGrants({"DAVE"}, Orders, PrivilegeKind::Select, three);
    list.clear();
    EXPECT_FALSE(list.hasGrantorGrants());
}

TEST(PrivList, ColumnGrantsAreKeptBesideTheSlotUntilAWholeObjectRowComes) {
    // The grantor is the same in each row, so only user, letter, column, option and grantee type
    // vary. An empty field makes it a whole-object row.
    const auto row = [](const char* user, char letter, const char* field, int grantOption,
                        ObjectType type = ObjectType::User) {
        return rowOf(user, "T_ORDERS", letter, grantOption, "SYSDBA", ObjectType::Relation, type,
                     field);
    };
    PrivList list;
    list.put(row("ERIN", 'U', "QTY", 0));
    list.put(row("ERIN", 'U', "NOTE", 1));
    list.put(row("ERIN", 'U', "QTY", 0)); // another grantor's row of the same column
    list.put(row("ERIN", 'R', "ID", 0));
    list.put(row("ERIN", 'R', "", 0)); // a whole-object row after a column row
    list.put(row("FRED", 'U', "", 1));
    list.put(row("FRED", 'U', "QTY", 0)); // a column row after a whole-object row
    list.put(row("P_X", 'U', "QTY", 0, ObjectType::Procedure));

    const Grantee erin{"ERIN"};
    // A null pointer means that no column list applies, either because the slot is not granted or
    // because a whole-object row covers it. The assertion comes before the first dereference, and
    // later checks ask for the list anew instead of keeping this pointer across changes.
    const ColumnGrants* update = list.columnGrants(erin, Orders, PrivilegeKind::Update);
    ASSERT_NE(update, nullptr);
    // The repeated QTY row is merged into one entry, and the columns come out by name, not in the
    // order they were put.
    EXPECT_EQ(*update, (ColumnGrants{{"NOTE", true}, {"QTY", false}}));
    EXPECT_TRUE(list.current(erin, Orders, PrivilegeKind::Update).granted);
    EXPECT_TRUE(list.current(erin, Orders, PrivilegeKind::Update).grantOption)
        << "one column carries it";
    EXPECT_EQ(list.columnGrants(erin, Orders, PrivilegeKind::Reference), nullptr);
    EXPECT_EQ(list.columnGrants(erin, Orders, PrivilegeKind::Select), nullptr);
    EXPECT_EQ(list.columnGrants({"FRED"}, Orders, PrivilegeKind::Update), nullptr);
    EXPECT_NE(list.columnGrants({"P_X", ObjectType::Procedure}, Orders, PrivilegeKind::Update),
              nullptr);

    // Replacing with a null pointer removes the list of this slot.
    list.replaceColumnGrants(erin, Orders, PrivilegeKind::Update, nullptr);
    EXPECT_EQ(list.columnGrants(erin, Orders, PrivilegeKind::Update), nullptr);
    list.clear();
    list.put(row("ERIN", 'U', "", 0));
    EXPECT_EQ(list.columnGrants(erin, Orders, PrivilegeKind::Update), nullptr)
        << "the lists go with the records";
}

TEST(PrivList, SavedCopiesTakenFromTheDatabaseKeepPendingEdits) {
    PrivList list;
    list.put(rowOf("ALICE", "T_ORDERS", 'S', 0, "SYSDBA"));
    list.put(rowOf("ALICE", "T_ORDERS", 'I', 0, "SYSDBA"));
    list.setCurrent(Alice, Orders, PrivilegeKind::Select, slotOf(false, false, "ME"));
    ASSERT_EQ(list.changeCount(), 1);

    // The database now holds insert with the option and no select: the
    // revoke is no longer a change; the insert follows what is held.
    list.takeSaved(Alice, Orders, PrivilegeKind::Select, {});
    // Insert had no pending edit, so its current copy moves along with the saved one, option and
    // grantor included. Select had one, so its current copy stays; it stops being a change only
    // because the saved slot is now ungranted as well.
    list.takeSaved(Alice, Orders, PrivilegeKind::Insert, slotOf(true, true, "BOB"));
    EXPECT_EQ(list.changeCount(), 0);
    EXPECT_EQ(list.current(Alice, Orders, PrivilegeKind::Insert), slotOf(true, true, "BOB"));

    // A pending grant stays pending when the database still lacks it.
    list.setCurrent(Alice, Orders, PrivilegeKind::Delete, slotOf(true, false, "ME"));
    list.takeSaved(Alice, Orders, PrivilegeKind::Delete, {});
    EXPECT_EQ(list.changeCount(), 1);
    EXPECT_TRUE(list.current(Alice, Orders, PrivilegeKind::Delete).granted);
    // ... and is no longer one once another session granted it the same way.
    list.takeSaved(Alice, Orders, PrivilegeKind::Delete, slotOf(true, false, "CAROL"));
    EXPECT_EQ(list.changeCount(), 0);
}

TEST(PrivList, SavedCopiesOfWholeObjectsComeFromTheRowsReadBack) {
    PrivList list;
    list.put(rowOf("ALICE", "T_ORDERS", 'S', 0, "SYSDBA"));
    list.put(rowOf("ALICE", "T_ORDERS", 'D', 0, "SYSDBA"));
    list.put(rowOf("ALICE", "T_ITEMS", 'S', 0, "SYSDBA"));
    list.put(rowOf("BOB", "T_ORDERS", 'S', 0, "SYSDBA"));
    // Pending: ALICE's insert, which the database took, and BOB's delete,
    // which it did not.
    list.setCurrent(Alice, Orders, PrivilegeKind::Insert, slotOf(true, false, "SYSDBA"));
    list.setCurrent({"BOB"}, Orders, PrivilegeKind::Delete, slotOf(true, false, "SYSDBA"));

    // Read back: ALICE's delete is gone, a grantee new to the list holds
    // update, granted by a name the list has never seen; BOB's select is gone.
    PrivList held;
    held.put(rowOf("ALICE", "T_ORDERS", 'S', 0, "SYSDBA"));
    held.put(rowOf("ALICE", "T_ORDERS", 'I', 0, "SYSDBA"));
    held.put(rowOf("NEWBIE", "T_ORDERS", 'U', 1, "CAROL"));
    held.put(rowOf("ALICE", "T_OTHER", 'S', 0, "SYSDBA"));
    // For the objects listed here, what held does not contain counts as no longer granted: ALICE's
    // delete and BOB's select disappear from the saved copies. Slots with a pending edit keep
    // their current copy, the others follow.
    list.takeSavedOn(held, {Orders});

    const PrivSlot none{};
    // The fourth member is the expected saved slot; the fifth is filled in only where the current
    // slot should differ from it. Because an ungranted fifth member reads as "same as saved", a
    // pending revoke cannot be expressed in this table.
    const std::tuple<Grantee, ObjectRef, PrivilegeKind, PrivSlot, PrivSlot> expected[] = {
        {Alice, Orders, PrivilegeKind::Select, slotOf(true, false, "SYSDBA"), {}},
        {Alice, Orders, PrivilegeKind::Insert, slotOf(true, false, "SYSDBA"), {}},
        {Alice, Orders, PrivilegeKind::Delete, none, {}},
        {{"NEWBIE"}, Orders, PrivilegeKind::Update, slotOf(true, true, "CAROL"), {}},
        {{"BOB"}, Orders, PrivilegeKind::Select, none, {}},
        {{"BOB"}, Orders, PrivilegeKind::Delete, none, slotOf(true, false, "SYSDBA")},
        // Objects not read back keep what they had; held's others are not taken.
        {Alice, {"T_ITEMS"}, PrivilegeKind::Select, slotOf(true, false, "SYSDBA"), {}},
        {Alice, {"T_OTHER"}, PrivilegeKind::Select, none, {}},
    };
    for (const auto& [grantee, object, kind, saved, pending] : expected) {
        EXPECT_EQ(list.saved(grantee, object, kind), saved) << grantee.name << object.name;
        const PrivSlot current = pending.granted ? pending : saved;
        EXPECT_EQ(list.current(grantee, object, kind), current) << grantee.name << object.name;
    }
    EXPECT_TRUE(list.hasGrantee({"NEWBIE"}));
    EXPECT_EQ(list.changeCount(), 1) << "BOB's delete stays pending";
}

// The indexed pass takes what the full pass takes, each record once, while
// edits make records, drop them and make them again, and after a clear.
TEST(PrivList, TheIndexedPassTakesWhatTheFullPassTakesAfterEveryEdit) {
    // P and R1 occur both as grantees and as objects, so an index that confused the two sides
    // would return the wrong records.
    const std::vector<Grantee> grantees = {
        {"A"}, {"B"}, {"R1", ObjectType::Role}, {"PUBLIC"}, {"P", ObjectType::Procedure}};
    const std::vector<ObjectRef> objects = {{"T"},
                                            {"U"},
                                            {"P", ObjectType::Procedure},
                                            {"R1", ObjectType::Role},
                                            {"S", ObjectType::Generator}};
    // NOBODY and NONE occur in no edit, so the indexed pass must also get by with names it has no
    // entry for. The first selection leaves all four lists empty.
    const std::vector<RecordSelection> selections = {
        {},
        {{{"A"}, {"PUBLIC"}}, {}, {}, {ObjectType::Role}},
        {{}, {ObjectType::Role}, {{"T"}}, {}},
        {{{"B"}, {"NOBODY"}}, {}, {{"U"}, {"P", ObjectType::Procedure}, {"NONE"}}, {}},
        {{{"P", ObjectType::Procedure}}, {ObjectType::User}, {}, {ObjectType::Generator}},
    };
    using Taken = std::vector<std::tuple<Grantee, ObjectRef, PrivSlots, PrivSlots>>;
    // Sorting makes the two passes comparable whatever order they visit records in. Duplicates are
    // deliberately not removed: a record delivered twice makes its vector longer than the other
    // and the comparison fails.
    const auto taken = [](auto pass) {
        Taken records;
        pass([&records](const Grantee& g, const ObjectRef& o, const Privilege& r) {
            records.emplace_back(g, o, r.current, r.saved);
        });
        // A record once: its grantee and object order it.
        std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) {
            return std::tie(std::get<0>(a), std::get<1>(a)) <
                   std::tie(std::get<0>(b), std::get<1>(b));
        });
        return records;
    };
    PrivList list;
    for (const Grantee& g : grantees)
        list.put(rowOf(g.name, "T", 'S', 1, "SYSDBA", ObjectType::Relation, g.type));
    list.put(rowOf("A", "R1", 'M', 0, "SYSDBA", ObjectType::Role));
    const auto check = [&](int step) {
        for (std::size_t s = 0; s < selections.size(); ++s) {
            const RecordSelection& selection = selections[s];
            const Taken full = taken([&](auto take) { list.forEachRecordIn(selection, take); });
            const Taken indexed = taken([&](auto take) { list.forEachRecordOf(selection, take); });
            // A failed ASSERT leaves only the lambda, which has to return void for it to compile,
            // so the steps after it still run.
            ASSERT_EQ(indexed, full) << "selection " << s << " after step " << step;
        }
    };
    // Step -1 marks the state after loading, before the first random edit.
    check(-1);
    std::mt19937 random(11);
    for (int step = 0; step < 1500; ++step) {
        const int what = static_cast<int>(random() % 40);
        if (what == 0) {
            list.restoreSaved();
        } else if (what == 1) {
            list.storeCurrent();
        } else if (what == 2) {
            list.clear();
            // A single row after the clear gives the passes something to find at once and makes
            // them start from new records rather than from leftovers of the old ones.
            list.put(rowOf("B", "U", 'I', 0, "SYSDBA"));
        } else {
            const Grantee& g = grantees[random() % grantees.size()];
            const ObjectRef& o = objects[random() % objects.size()];
            const PrivilegeKind k = kindAt(static_cast<int>(random() % KindCount));
            list.setCurrent(g, o, k, slotOf(random() % 2 == 0, false, "ME"));
        }
        check(step);
    }
}
