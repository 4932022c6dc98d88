// What a data cell's tooltip says about its slot.
#include "small_store.h"

#include "mainwin/grid/cell_tool_tip.h"

#include <gtest/gtest.h>

using namespace wdx::mainwin;
using wdx::store::PrivilegeKind;
using wdx::store::PrivSlot;

namespace {

// Arguments follow the field order of PrivSlot: granted, grant option, grantor.
PrivSlot slot(bool granted, bool option, const char* grantor) {
    return {granted, option, grantor};
}

// Compares the wording alone, with no store behind it: each row gives the slot as edited, the slot
// as saved and the column names, and a difference between the two slots adds the pending line.
TEST(CellToolTip, SaysGrantedGrantOptionGrantorColumnsAndPending) {
    struct Case {
        PrivSlot current;
        PrivSlot saved;
        std::vector<std::string> columns;
        const char* text;
    };
    // A grantor of "-" reads as none recorded. The row with the option set but granted false still
    // reads just "not granted", as option and grantor are worded for a granted slot only. Column
    // names keep the order they are passed in.
    const Case cases[] = {
        {slot(false, false, ""), slot(false, false, ""), {}, "not granted"},
        {slot(true, false, "SYSDBA"), slot(true, false, "SYSDBA"), {}, "granted by SYSDBA"},
        {slot(true, true, "JOHN"),
         slot(true, true, "JOHN"),
         {},
         "granted by JOHN, with grant option"},
        {slot(true, false, "-"), slot(true, false, "-"), {}, "granted, no grantor recorded"},
        {slot(false, true, "SYSDBA"),
         slot(false, false, ""),
         {},
         "not granted\nchanged, not saved yet"},
        {slot(true, false, "SYSDBA"),
         slot(true, false, "SYSDBA"),
         {"NAME", "CITY"},
         "granted by SYSDBA\non the columns NAME, CITY only"},
        {slot(true, false, "SYSDBA"),
         slot(true, false, "SYSDBA"),
         {"SALARY"},
         "granted by SYSDBA\non the column SALARY only"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slotDescription(c.current, c.saved, c.columns).toStdString(), c.text);
}

// Cells are given as column, then row. Column 0 holds the names and row 0 the header, so
// privileges and list entries both count from 1: (3, 1) is UPDATE on T_ONE.
TEST(CellToolTip, NamesThePrivilegeObjectAndUserAndAsksColumnsOnlyWhereTheyApply) {
    wdx::test::SmallSlice slice;
    wdx::test::fillSmallStore(slice);
    slice.user = "BOB";
    // Passed as NAME, CITY but expected back as CITY, NAME, so the hint doesn't keep the order of
    // this call.
    slice.grantOnColumns("BOB", "T_ONE", PrivilegeKind::Update, {"NAME", "CITY"});
    // The SELECT hint below must not mention this column: column names belong to UPDATE's hint
    // here, not to SELECT's.
    slice.grantOnColumns("BOB", "T_ONE", PrivilegeKind::Select, {"NEVER_ASKED"});
    EXPECT_EQ(privilegeCellToolTip(slice, 3, 1).toStdString(),
              "UPDATE on T_ONE for BOB\ngranted by JOHN\non the columns CITY, NAME only");
    EXPECT_EQ(privilegeCellToolTip(slice, 1, 1).toStdString(),
              "SELECT on T_ONE for BOB\ngranted by SYSDBA");
    EXPECT_EQ(privilegeCellToolTip(slice, 5, 1).toStdString(),
              "REFERENCES on T_ONE for BOB\nnot granted\nchanged, not saved yet");
    // From here the rows are users and the object is fixed, so row 2 now stands for BOB, and
    // slice.object supplies the other half of the pair.
    slice.showByObject(true);
    slice.object = "P_RUN";
    EXPECT_EQ(privilegeCellToolTip(slice, 6, 2).toStdString(),
              "EXECUTE on P_RUN for BOB\ngranted by SYSDBA, with grant option");
    EXPECT_TRUE(privilegeCellToolTip(slice, 0, 2).isEmpty()) << "the name column";
    EXPECT_TRUE(privilegeCellToolTip(slice, 6, 0).isEmpty()) << "the header row";
    EXPECT_TRUE(privilegeCellToolTip(slice, 1, 9).isEmpty()) << "beyond the list";
}

TEST(CellToolTip, ListsEveryGrantorOfASlotWithOptionAndColumns) {
    wdx::test::SmallSlice slice;
    wdx::test::fillSmallStore(slice);
    slice.user = "OLGA";
    // OLGA's UPDATE on T_ONE: SYSDBA's with grant option, JOHN's and KIM's besides.
    slice.grant("OLGA", "T_ONE", 'U', true, "SYSDBA");
    slice.grant("OLGA", "T_ONE", 'U', false, "JOHN");
    // Built by hand because this grant carries a field, which limits it to the one column CITY.
    wdx::store::GrantRow row;
    row.user = "OLGA";
    row.object = "T_ONE";
    row.letter = 'U';
    row.grantor = "KIM";
    row.field = "CITY";
    slice.privList().put(row);
    // Put in as SYSDBA, JOHN, KIM, but listed by grantor name, each line with its own option or
    // column.
    EXPECT_EQ(privilegeCellToolTip(slice, 3, 1).toStdString(),
              "UPDATE on T_ONE for OLGA\n"
              "granted by JOHN\n"
              "granted by KIM on the column CITY only\n"
              "granted by SYSDBA, with grant option");
    // Revoked but not saved: the edit, then what the database still holds.
    slice.setSlot("OLGA", "T_ONE", PrivilegeKind::Update, {false, false, "SYSDBA"});
    // The edit changes the current slot and leaves the three stored grants alone, so they still
    // appear, now prefixed as the database's state.
    EXPECT_EQ(privilegeCellToolTip(slice, 3, 1).toStdString(),
              "UPDATE on T_ONE for OLGA\n"
              "not granted\n"
              "changed, not saved yet\n"
              "in the database: granted by JOHN\n"
              "in the database: granted by KIM on the column CITY only\n"
              "in the database: granted by SYSDBA, with grant option");
    // One grantor: the slot says it, as before.
    EXPECT_EQ(privilegeCellToolTip(slice, 2, 1).toStdString(),
              "INSERT on T_ONE for OLGA\nnot granted");
}

TEST(CellToolTip, NamesEveryKindInWords) {
    wdx::test::SmallSlice slice;
    using wdx::store::ObjectType;
    // The expected rows rest on these calls: R1 is row 1, SQL$TABLES row 2 and T_ONE row 3.
    slice.addUser("KIM");
    slice.addObject("R1", ObjectType::Role);
    slice.addObject("SQL$TABLES", ObjectType::DdlTables);
    slice.addObject("T_ONE", ObjectType::Relation);
    // For a role the same option flag must read "admin option", not "grant option".
    slice.grant("KIM", "R1", 'M', true, "SYSDBA");
    // The hint for this entry names the right, CREATE TABLE, and leaves out the object name
    // SQL$TABLES.
    slice.grant("KIM", "SQL$TABLES", 'C', false, "SYSDBA");
    slice.user = "KIM";
    EXPECT_EQ(privilegeCellToolTip(slice, 7, 1).toStdString(),
              "membership of role R1 for KIM\ngranted by SYSDBA, with admin option");
    EXPECT_EQ(privilegeCellToolTip(slice, 9, 2).toStdString(),
              "CREATE TABLE for KIM\ngranted by SYSDBA");
    // Where the kind can't apply, the hint says so in place of "not granted".
    EXPECT_EQ(privilegeCellToolTip(slice, 6, 3).toStdString(),
              "EXECUTE on T_ONE for KIM\nEXECUTE does not apply to the relation T_ONE");
}

} // namespace
