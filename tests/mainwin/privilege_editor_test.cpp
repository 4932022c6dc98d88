// The editing commands on the real draw grid, driven by Qt Test's mouse and
// key events: the double-click and the space bar, the edits of a selection,
// the commands that set the selection, and the one repaint of a large edit.
#include "grid_printers.h"
#include "paint_counter.h"
#include "small_store.h"

#include "mainwin/grid/icon_list.h"
#include "mainwin/grid/privilege_cells.h"
#include "mainwin/grid/privilege_editor.h"
#include "mainwin/grid/store_grid_model.h"

#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

using namespace wdx;
using namespace wdx::mainwin;
using store::ObjectType;
using store::PrivilegeKind;

namespace {

constexpr int S = 1, I = 2, U = 3, X = 6;

// By user: BOB selected; ten tables, then a procedure at row 11.
class EditorOnGrid : public testing::Test {
protected:
    EditorOnGrid() {
        for (const char* name : {"BOB", "CAROL", "DAVE", "CLERK"})
            slice.addUser(name);
        for (int i = 1; i <= 10; ++i)
            slice.addObject("T_" + std::to_string(i), ObjectType::Relation);
        slice.addObject("P_RUN", ObjectType::Procedure);
        slice.user = "BOB";
        // No administrator: another grantor's grants stay as they are; what
        // CLERK may grant he holds with the grant option.
        slice.connected = "CLERK";
        for (int i = 1; i <= 10; ++i) {
            for (const char letter : {'S', 'I', 'U', 'D', 'R'})
                slice.grant("CLERK", "T_" + std::to_string(i), letter, true, "SYSDBA");
        }
        slice.grant("CLERK", "P_RUN", 'X', true, "SYSDBA");
        slice.privList().storeCurrent();
        grid.setColumnWidth(0, 230);
        grid.resize(460, 281);
        grid.setRowCount(slice.rowCount() + 1);
        showGridModel(grid, model, icons);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    QPoint centre(GridCoord cell) const { return grid.cellRect(cell).center(); }
    void click(GridCoord cell) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(cell));
    }
    // As the mouse makes it: a click, then the double-click.
    void doubleClick(GridCoord cell) {
        click(cell);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centre(cell));
    }
    void drag(GridCoord from, GridCoord to) {
        QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, centre(from));
        QTest::mouseMove(grid.viewport(), centre(to));
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, centre(to));
    }
    store::PrivSlot slot(const std::string& user, int row, int column) const {
        return slice.slot(user, slice.objects[static_cast<std::size_t>(row - 1)],
                          store::kindAt(column - 1));
    }
    int lastChangeCount() const { return edits.isEmpty() ? -1 : edits.last().at(0).toInt(); }

    test::SmallSlice slice;
    StoreGridModel model{slice};
    const IconList icons;
    DrawGrid grid;
    bool withGrantOption = false;
    PrivilegeEditor editor{model, grid, [this] { return withGrantOption; }};
    QSignalSpy edits{&editor, &PrivilegeEditor::edited};
};

TEST_F(EditorOnGrid, DoubleClickAndSpaceToggleTheCurrentCell) {
    click({S, 2});
    doubleClick({S, 2});
    EXPECT_TRUE(slot("BOB", 2, S).granted);
    EXPECT_FALSE(slot("BOB", 2, S).grantOption);
    EXPECT_EQ(lastChangeCount(), 1);

    // A double-click on a name acts on the cell that was current.
    withGrantOption = true;
    doubleClick({0, 5});
    EXPECT_FALSE(slot("BOB", 2, S).granted) << "toggled back";
    EXPECT_TRUE(slot("BOB", 2, S).grantOption);
    EXPECT_EQ(lastChangeCount(), 1) << "the grant option is left on the revoked slot";

    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_TRUE(slot("BOB", 2, S).granted);
    EXPECT_TRUE(slot("BOB", 2, S).grantOption);
    QTest::keyClick(&grid, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(slot("BOB", 2, S).granted) << "only the plain space bar edits";

    // A refused edit still tells the count: X of a table changes nothing.
    const qsizetype before = edits.count();
    click({X, 3});
    doubleClick({X, 3});
    EXPECT_FALSE(slot("BOB", 3, X).granted);
    EXPECT_EQ(edits.count(), before + 1);
    EXPECT_EQ(lastChangeCount(), 1);
}

TEST_F(EditorOnGrid, GrantAndRevokeTheDraggedSelectionForTickedUsers) {
    slice.ticked = {"CAROL", "CLERK"};
    slice.grant("DAVE", "T_3", 'I', false, "CLERK"); // not ticked: stays as it is
    drag({S, 2}, {U, 4});
    editor.grantSelection();
    for (const char* user : {"BOB", "CAROL"})
        for (int row = 1; row <= 11; ++row)
            for (int column = 1; column <= 6; ++column)
                EXPECT_EQ(slot(user, row, column).granted, row >= 2 && row <= 4 && column <= U)
                    << user << " row " << row << " column " << column;
    EXPECT_EQ(slot("CLERK", 2, S), (store::PrivSlot{true, true, "SYSDBA"}))
        << "his own privileges stay as they are";
    EXPECT_EQ(lastChangeCount(), 2 * 9);

    // The selection is left as it was; revoke it again with the grant option.
    EXPECT_EQ(grid.selection(), (GridRect{S, 2, U, 4}));
    withGrantOption = true;
    editor.revokeSelection();
    EXPECT_FALSE(slot("CAROL", 3, I).granted);
    EXPECT_TRUE(slot("CAROL", 3, I).grantOption);
    EXPECT_TRUE(slot("DAVE", 3, I).granted);
    EXPECT_EQ(lastChangeCount(), 2 * 9);
    // Unticking it again by the check box's edit gives no change left.
    editor.setSelectionGrantOption(false);
    EXPECT_EQ(lastChangeCount(), 0);
}

TEST_F(EditorOnGrid, TheGrantOptionsBoxChangesOnlyTheOption) {
    slice.grant("BOB", "T_1", 'S', false, "CLERK");
    click({S, 1});
    editor.setSelectionGrantOption(true);
    EXPECT_TRUE(slot("BOB", 1, S).granted);
    EXPECT_TRUE(slot("BOB", 1, S).grantOption);
    EXPECT_EQ(lastChangeCount(), 1);
}

TEST_F(EditorOnGrid, TheWholeGridCommandsReachEveryCellWhateverTheSelection) {
    constexpr int D = 4;
    slice.ticked = {"CAROL"};
    slice.grant("BOB", "T_1", 'S', true, "CLERK");
    slice.grant("BOB", "P_RUN", 'X', false, "CLERK");
    slice.grant("BOB", "T_10", 'D', false, "JOHN"); // not the connected user's grant
    slice.grant("CAROL", "T_5", 'U', false, "CLERK");
    click({S, 2});

    editor.dropUserPrivileges();
    EXPECT_FALSE(slot("BOB", 1, S).granted || slot("BOB", 1, S).grantOption);
    EXPECT_FALSE(slot("BOB", 11, X).granted) << "the last row and column";
    EXPECT_TRUE(slot("BOB", 10, D).granted);
    EXPECT_FALSE(slot("CAROL", 5, U).granted);
    EXPECT_EQ(edits.count(), 1);
    EXPECT_EQ(lastChangeCount(), 3);
    EXPECT_EQ(grid.selection(), (GridRect{S, 2, S, 2}));
    EXPECT_EQ(grid.currentCell(), (GridCoord{S, 2}));

    // Each cell keeps the selected user's flag, read as it is reached.
    editor.copyPrivilegesToTickedUsers();
    EXPECT_TRUE(slot("CAROL", 10, D).granted);
    EXPECT_FALSE(slot("CAROL", 10, D).grantOption);
    EXPECT_EQ(edits.count(), 2);
    EXPECT_EQ(lastChangeCount(), 4);
}

TEST_F(EditorOnGrid, TheSelectionCommandsMoveTheCurrentCellAsTheGridDoes) {
    const int last = grid.rowCount() - 1;
    click({2, 3});
    QSignalSpy selections(&grid, &DrawGrid::selectionChanged);
    editor.selectColumn(U);
    EXPECT_EQ(grid.selection(), (GridRect{U, 1, U, last}));
    EXPECT_EQ(grid.anchor(), (GridCoord{U, 1}));
    EXPECT_EQ(grid.currentCell(), (GridCoord{U, last}));
    EXPECT_EQ(selections.count(), 1);

    // Every data column, the kinds beyond X too.
    const int lastColumn = grid.columnCount() - 1;
    ASSERT_EQ(lastColumn, 11);
    editor.selectAll();
    EXPECT_EQ(grid.selection(), (GridRect{1, 1, lastColumn, last}));
    EXPECT_EQ(grid.anchor(), (GridCoord{1, 1}));
    EXPECT_EQ(grid.currentCell(), (GridCoord{lastColumn, last}));

    editor.deselect();
    EXPECT_EQ(grid.currentCell(), (GridCoord{lastColumn, last}));
    EXPECT_EQ(grid.selection(), (GridRect{lastColumn, last, lastColumn, last}));

    // Every column of every row, by the rules: tables in S to R, the
    // procedure in X.
    editor.selectAll();
    editor.grantSelection();
    for (int row = 1; row <= last; ++row)
        for (int column = 1; column <= lastColumn; ++column)
            EXPECT_EQ(slot("BOB", row, column).granted,
                      column <= X && (row == last) == (column == X))
                << "row " << row << " column " << column;
    EXPECT_EQ(lastChangeCount(), 10 * 5 + 1);
    // No edits from the selection commands themselves.
    EXPECT_EQ(edits.count(), 1);
}

TEST(LargeEdit, ASelectAllGrantOverManyRowsAndTickedUsersPaintsOnce) {
    constexpr int Objects = 2000;
    constexpr int TickedUsers = 200;
    test::SmallSlice slice;
    char name[16];
    for (int i = 1; i <= Objects; ++i) {
        std::snprintf(name, sizeof name, "T%04d", i);
        slice.addObject(name, ObjectType::Relation);
    }
    for (int i = 0; i <= TickedUsers; ++i) {
        std::snprintf(name, sizeof name, "U%03d", i);
        slice.addUser(name);
        if (i > 0)
            slice.ticked.push_back(name);
    }
    slice.user = "U000";

    const IconList icons;
    DrawGrid grid;
    grid.setColumnWidth(0, 230);
    grid.resize(460, 281);
    StoreGridModel model{slice};
    showGridModel(grid, model, icons);
    int painted = 0;
    grid.setCellPainter([&](QPainter& painter, GridCoord cell, const QRect& rect, CellState state) {
        ++painted;
        sgDrawCell(painter, model, icons, cell, rect, state);
    });
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    PrivilegeEditor editor(model, grid, [] { return false; });
    QSignalSpy edits(&editor, &PrivilegeEditor::edited);

    editor.selectAll();
    QCoreApplication::processEvents();
    test::PaintCounter counter(*grid.viewport());
    painted = 0;

    editor.grantSelection();
    EXPECT_EQ(counter.paints, 0) << "no paint during the edit";
    EXPECT_EQ(painted, 0);
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.last().at(0).toInt(), (TickedUsers + 1) * Objects * 5);
    EXPECT_TRUE(slice.slot("U200", "T2000", PrivilegeKind::Reference).granted);

    QCoreApplication::processEvents();
    int shownCells = 0;
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column)
            if (!grid.cellRect({column, row}).isEmpty())
                ++shownCells;
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(painted, shownCells) << "each cell shown painted once";
}

} // namespace
