// The editing rules over a small store in memory: which slots a cell's edit
// may change, the ticked users of an edit by user, and the walk over a
// rectangle of cells.
#include "grid_printers.h"
#include "small_store.h"

#include "mainwin/grid/privilege_editing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

namespace wdx::store {
std::ostream& operator<<(std::ostream& out, const PrivSlot& s) {
    return out << "{granted " << s.granted << ", option " << s.grantOption << ", grantor \""
               << s.grantor << "\"}";
}
} // namespace wdx::store

using namespace wdx;
using namespace wdx::mainwin;
using store::ObjectType;
using store::PrivilegeKind;
using store::PrivSlot;
using test::SmallSlice;

namespace {

constexpr int S = 1, I = 2, R = 5, X = 6, M = 7, G = 8;

PrivSlot slotOf(bool granted, bool option, std::string_view grantor) {
    return {granted, option, grantor};
}

std::vector<store::Grantee> users(std::initializer_list<const char*> names) {
    std::vector<store::Grantee> grantees;
    for (const char* name : names)
        grantees.push_back({name});
    return grantees;
}

bool sameSlot(const PrivSlot& a, const PrivSlot& b) {
    return a.granted == b.granted && a.grantOption == b.grantOption && a.grantor == b.grantor;
}

// Users BOB, CAROL and the connected CLERK, who is no administrator; a
// table, a procedure, a domain (which holds no privilege that can be
// granted), a sequence, a role and an object the catalogue does not hold.
class EditRules : public testing::Test {
protected:
    EditRules() {
        for (const char* name : {"BOB", "CAROL", "CLERK"})
            slice.addUser(name);
        slice.addUser("R_OTHER", ObjectType::Role);
        slice.addObject("T_ONE", ObjectType::Relation);
        slice.addObject("P_RUN", ObjectType::Procedure);
        slice.addObject("D_MONEY", ObjectType::Domain);
        slice.addObject("GEN_X", ObjectType::Generator);
        slice.addObject("R_ONE", ObjectType::Role);
        slice.objects.push_back("GONE");
        slice.user = "BOB";
        slice.connected = "CLERK";
        // What CLERK may pass on: every privilege of the objects, with the
        // grant option; the membership of a role the server decides.
        for (const char letter : {'S', 'I', 'U', 'D', 'R'})
            slice.grant("CLERK", "T_ONE", letter, true, "SYSDBA");
        slice.grant("CLERK", "P_RUN", 'X', true, "SYSDBA");
        slice.grant("CLERK", "GEN_X", 'G', true, "SYSDBA");
        slice.privList().storeCurrent();
    }

    int rowOfObject(const std::string& name) const {
        for (std::size_t i = 0; i < slice.objects.size(); ++i)
            if (slice.objects[i] == name)
                return static_cast<int>(i) + 1;
        return -1;
    }
    int rowOfUser(const std::string& name) const {
        for (std::size_t i = 0; i < slice.users.size(); ++i)
            if (slice.users[i] == name)
                return static_cast<int>(i) + 1;
        return -1;
    }
    // The cell that stands for a user and an object in the slice's mode.
    int rowOf(const std::string& user, const std::string& object) {
        if (slice.byObject()) {
            slice.object = object;
            return rowOfUser(user);
        }
        slice.user = user;
        return rowOfObject(object);
    }
    PrivSlot slot(const std::string& user, const std::string& object, int column) const {
        return slice.slot(user, object, store::kindAt(column - 1));
    }
    void setSlot(const std::string& user, const std::string& object, int column,
                 const PrivSlot& value) {
        slice.setSlot(user, object, store::kindAt(column - 1), value);
    }

    SmallSlice slice;
};

struct RuleCase {
    const char* what;
    bool byObject;
    const char* user;
    const char* object;
    int column;
    PrivSlot before;
    bool granted;
    bool grantOption;
    bool allowed;
};

// Whether the edit changes the slot: when allowed the slot takes the edit's
// flags and the connected user as grantor, else it keeps all three fields.
TEST_F(EditRules, EachRuleAsATable) {
    const PrivSlot empty{};
    const RuleCase cases[] = {
        {"table S, nobody granted", false, "BOB", "T_ONE", S, empty, true, false, true},
        {"table R with grant option", true, "BOB", "T_ONE", R, empty, true, true, true},
        {"table X", false, "BOB", "T_ONE", X, empty, true, false, false},
        {"procedure X", true, "CAROL", "P_RUN", X, empty, true, true, true},
        {"procedure S", false, "CAROL", "P_RUN", S, empty, true, false, false},
        {"procedure I", false, "CAROL", "P_RUN", I, empty, true, false, false},
        {"domain S", false, "BOB", "D_MONEY", S, empty, true, false, false},
        {"domain X", false, "BOB", "D_MONEY", X, empty, true, false, false},
        {"generator I", true, "BOB", "GEN_X", I, empty, true, false, false},
        {"generator G", true, "BOB", "GEN_X", G, empty, true, true, true},
        {"role M", false, "BOB", "R_ONE", M, empty, true, true, true},
        {"role M of a role", true, "R_OTHER", "R_ONE", M, empty, true, false, false},
        {"role S", false, "BOB", "R_ONE", S, empty, true, false, false},
        {"object missing from the catalogue", false, "BOB", "GONE", S, empty, true, false, false},
        {"connected user by user", false, "CLERK", "T_ONE", S, empty, true, false, false},
        {"connected user by object", true, "CLERK", "T_ONE", S, empty, true, false, false},
        {"revoke of another grantor's slot", false, "BOB", "T_ONE", S, slotOf(true, false, "JOHN"),
         false, false, false},
        {"grant option of another grantor's slot", true, "BOB", "T_ONE", S,
         slotOf(true, false, "JOHN"), true, true, false},
        {"revoke of a slot loaded without grantor", false, "BOB", "T_ONE", S,
         slotOf(true, false, "-"), false, false, false},
        {"a grantor differing in case only", false, "BOB", "T_ONE", S, slotOf(true, false, "clerk"),
         false, false, false},
        {"revoke of the connected user's grant", true, "BOB", "T_ONE", S,
         slotOf(true, true, "CLERK"), false, false, true},
        {"revoke of an empty slot", false, "CAROL", "T_ONE", I, empty, false, false, true},
        {"procedure X of the connected user's grant", false, "BOB", "P_RUN", X,
         slotOf(true, false, "CLERK"), true, true, true},
    };
    for (const RuleCase& c : cases) {
        slice.showByObject(c.byObject);
        const int row = rowOf(c.user, c.object);
        ASSERT_GT(row, 0) << c.what;
        const PrivSlot original = slot(c.user, c.object, c.column);
        setSlot(c.user, c.object, c.column, c.before);
        slice.privList().storeCurrent();

        EXPECT_EQ(setCellSlot(slice, c.column, row, c.granted, c.grantOption), c.allowed) << c.what;
        const PrivSlot expected = c.allowed ? slotOf(c.granted, c.grantOption, "CLERK") : c.before;
        EXPECT_PRED2(sameSlot, slot(c.user, c.object, c.column), expected) << c.what;
        EXPECT_EQ(cellEditable(slice, c.column, row), c.allowed) << c.what;
        // No other slot of any user moved.
        for (const std::string& u : slice.users) {
            for (const std::string& o : slice.objects) {
                for (int column = 1; column <= store::KindCount; ++column) {
                    if (u != c.user || o != c.object || column != c.column) {
                        const store::PrivilegeKind kind = store::kindAt(column - 1);
                        EXPECT_PRED2(sameSlot, slot(u, o, column),
                                     slice.privList().saved(slice.granteeNamed(u),
                                                            slice.objectNamed(o), kind))
                            << c.what << ": " << u << " " << o << " " << column;
                    }
                }
            }
        }
        setSlot(c.user, c.object, c.column, original);
        slice.privList().storeCurrent();
    }
}

// SYSDBA, and a holder of RDB$ADMIN logged in with that role, may change
// another grantor's grant; never one the engine made.
TEST_F(EditRules, AnAdministratorMayChangeAnotherGrantorsGrant) {
    const int row = rowOfObject("T_ONE");
    setSlot("BOB", "T_ONE", S, slotOf(true, false, "JOHN"));
    setSlot("BOB", "T_ONE", I, slotOf(true, false, "-"));
    slice.privList().storeCurrent();
    for (const auto& [user, role, allowed] :
         {std::tuple{"SYSDBA", "", true}, std::tuple{"KIM", "RDB$ADMIN", true},
          std::tuple{"KIM", "R_CLERK", false}}) {
        slice.connected = user;
        slice.role = role;
        EXPECT_EQ(cellEditable(slice, S, row), allowed) << user << " " << role;
        EXPECT_FALSE(cellEditable(slice, I, row)) << user << ": the engine's grant";
    }
    EXPECT_TRUE(setCellSlot(slice, S, row, false, false) || !cellEditable(slice, S, row));
}

TEST_F(EditRules, CellsWithoutARecordChangeNothing) {
    slice.user.clear(); // by user, nobody selected
    EXPECT_FALSE(setCellSlot(slice, S, rowOfObject("T_ONE"), true, false));
    slice.user = "BOB";
    for (int column : {0, 12})
        EXPECT_FALSE(setCellSlot(slice, column, rowOfObject("T_ONE"), true, false));
    EXPECT_FALSE(setCellSlot(slice, S, 0, true, false));
    EXPECT_FALSE(setCellSlot(slice, S, 99, true, false)) << "beyond the list";
    EXPECT_EQ(slice.privList().changeCount(), 0);
    EXPECT_FALSE(cellGranted(slice, S, 99));
    EXPECT_FALSE(cellGranted(slice, 0, 1));
}

TEST_F(EditRules, WhatCountsAsAChange) {
    const int row = rowOfObject("T_ONE");
    // Revoking a slot nobody granted gives it a grantor but is no change.
    EXPECT_EQ(applyCellEdit(slice, {}, S, row, false, false), 0);
    EXPECT_EQ(slot("BOB", "T_ONE", S).grantor, "CLERK");
    // The grant option on an ungranted slot is a change, though nothing shows it.
    EXPECT_EQ(applyCellEdit(slice, {}, I, row, false, true), 1);
    EXPECT_FALSE(cellGranted(slice, I, row));
    // Granted and revoked again by hand: no change left.
    EXPECT_EQ(applyCellEdit(slice, {}, I, row, false, false), 0);
    EXPECT_EQ(applyCellEdit(slice, {}, S, row, true, true), 1);
    EXPECT_TRUE(cellGranted(slice, S, row));
    EXPECT_EQ(applyCellEdit(slice, {}, S, row, false, false), 0);
}

TEST_F(EditRules, TickedUsersGetExactlyTheEditByUser) {
    slice.grant("CAROL", "T_ONE", 'S', true, "CLERK");
    slice.grant("CLERK", "T_ONE", 'S', true, "SYSDBA");
    const int row = rowOfObject("T_ONE");
    slice.user = "BOB"; // BOB had nothing; CAROL had S with grant option

    applyCellEdit(slice, users({"CAROL", "CLERK", "BOB", "NOBODY"}), S, row, true, false);
    EXPECT_PRED2(sameSlot, slot("BOB", "T_ONE", S), slotOf(true, false, "CLERK"));
    EXPECT_PRED2(sameSlot, slot("CAROL", "T_ONE", S), slotOf(true, false, "CLERK"));
    EXPECT_PRED2(sameSlot, slot("CLERK", "T_ONE", S), slotOf(true, true, "SYSDBA"))
        << "the connected user never changes";

    // The connected user selected: that user stays, the ticked ones change.
    slice.user = "CLERK";
    EXPECT_EQ(applyCellEdit(slice, users({"BOB", "CAROL"}), S, row, false, false), 1);
    EXPECT_FALSE(slot("BOB", "T_ONE", S).granted);
    EXPECT_FALSE(slot("CAROL", "T_ONE", S).granted);
    EXPECT_TRUE(slot("CLERK", "T_ONE", S).granted);

    // Nobody selected: the ticked users still change.
    slice.user.clear();
    applyCellEdit(slice, users({"BOB"}), X, rowOfObject("P_RUN"), true, true);
    EXPECT_PRED2(sameSlot, slot("BOB", "P_RUN", X), slotOf(true, true, "CLERK"));

    // By object the ticks are ignored.
    slice.showByObject(true);
    slice.object = "T_ONE";
    applyCellEdit(slice, users({"CAROL"}), I, rowOfUser("BOB"), true, false);
    EXPECT_TRUE(slot("BOB", "T_ONE", I).granted);
    EXPECT_FALSE(slot("CAROL", "T_ONE", I).granted);
}

TEST(EditOrder, ColumnByColumnThenRowByRow) {
    const std::vector<GridCoord> expected = {{2, 3}, {2, 4}, {2, 5}, {3, 3}, {3, 4}, {3, 5}};
    EXPECT_EQ(cellsInEditOrder({2, 3, 3, 5}), expected);
    EXPECT_EQ(cellsInEditOrder({4, 7, 4, 7}), (std::vector<GridCoord>{{4, 7}}));
}

TEST_F(EditRules, AnEditOfCellsReachesTheRectangleAndTheTickedUsers) {
    slice.user = "BOB";
    const int table = rowOfObject("T_ONE"), procedure = rowOfObject("P_RUN");
    const std::vector<store::Grantee> ticked = users({"CAROL"});
    // Columns I to X of the table and the procedure.
    EXPECT_EQ(editCells(slice, ticked, {I, table, X, procedure}, SelectionEdit::Grant, false),
              2 * (4 + 1));
    for (const char* user : {"BOB", "CAROL"}) {
        for (int column = 1; column <= store::KindCount; ++column) {
            EXPECT_EQ(slot(user, "T_ONE", column).granted, column >= I && column <= R)
                << user << " " << column;
            EXPECT_EQ(slot(user, "P_RUN", column).granted, column == X) << user << " " << column;
        }
    }
    // Revoking with the grant option ticked leaves the option on revoked slots.
    editCells(slice, ticked, {I, table, I, table}, SelectionEdit::Revoke, true);
    EXPECT_PRED2(sameSlot, slot("CAROL", "T_ONE", I), slotOf(false, true, "CLERK"));

    // Column 0 and rows outside the list are passed over.
    EXPECT_NO_THROW(editCells(slice, ticked, {0, 0, 12, 99}, SelectionEdit::Grant, false));
}

// The grant option's edit keeps each cell's granted flag, and gives the
// ticked users the selected user's flag, whatever they had.
TEST_F(EditRules, TheGrantOptionsEditKeepsTheSelectedUsersFlags) {
    slice.user = "BOB";
    slice.grant("BOB", "T_ONE", 'S', false, "CLERK");
    slice.grant("CAROL", "T_ONE", 'U', false, "CLERK");
    const int table = rowOfObject("T_ONE");
    EXPECT_EQ(
        editCells(slice, users({"CAROL"}), {S, table, 3, table}, SelectionEdit::GrantOption, true),
        6);
    EXPECT_PRED2(sameSlot, slot("BOB", "T_ONE", S), slotOf(true, true, "CLERK"));
    EXPECT_PRED2(sameSlot, slot("CAROL", "T_ONE", S), slotOf(true, true, "CLERK"));
    EXPECT_PRED2(sameSlot, slot("BOB", "T_ONE", I), slotOf(false, true, "CLERK"));
    EXPECT_PRED2(sameSlot, slot("CAROL", "T_ONE", 3), slotOf(false, true, "CLERK"))
        << "BOB had no U, so CAROL loses hers";
}

} // namespace
