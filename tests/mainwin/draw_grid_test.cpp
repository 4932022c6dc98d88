// The draw grid driven by Qt Test's mouse and key events: the current cell,
// the selection, scrolling, and what its cell painter is asked to paint.
#include "grid_pixels.h"
#include "grid_printers.h"

#include "mainwin/grid/draw_grid.h"

#include <QApplication>
#include <QHelpEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <map>

using namespace wdx::mainwin;

namespace {

// Shows a fresh grid for each test. Row 0 is the header and column 0 the name column, both fixed,
// so 31 rows leave data rows 1 to 30; data columns run from 1 to 6. The window is too low for all
// the rows, which the scrolling and paging tests rely on.
class GridBehaviour : public testing::Test {
protected:
    GridBehaviour() {
        grid.setColumnWidth(0, 230);
        grid.resize(365, 281);
        grid.setRowCount(31);
        grid.show();
        // Cell positions and scroll bars are checked on the window as shown. EXPECT is used
        // because the fatal ASSERT macros cannot return from a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    QPoint centre(GridCoord cell) const { return grid.cellRect(cell).center(); }
    void click(GridCoord cell, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, centre(cell));
    }
    // Keys go to the grid itself, the mouse events above to its viewport, where a scroll area
    // receives them.
    void press(int key, Qt::KeyboardModifiers modifiers = {}, int times = 1) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(&grid, Qt::Key(key), modifiers);
    }

    DrawGrid grid;
};

TEST_F(GridBehaviour, ClicksOnFixedCellsLeaveTheCurrentCell) {
    // Starts away from the first data cell, so that a click on a fixed cell clamped to {1, 1}
    // would show up as a change.
    click({3, 2});
    EXPECT_EQ(grid.currentCell(), (GridCoord{3, 2}));
    EXPECT_EQ(grid.selection(), (GridRect{3, 2, 3, 2}));
    for (GridCoord fixed : {GridCoord{2, 0}, GridCoord{0, 5}, GridCoord{0, 0}}) {
        click(fixed);
        EXPECT_EQ(grid.currentCell(), (GridCoord{3, 2})) << "click on " << fixed;
        EXPECT_EQ(grid.selection(), (GridRect{3, 2, 3, 2})) << "click on " << fixed;
    }
    // Right of the last column no cell lies.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, {345, 50});
    EXPECT_EQ(grid.currentCell(), (GridCoord{3, 2}));

    QSignalSpy doubleClicks(&grid, &DrawGrid::doubleClicked);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centre({0, 4}));
    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(grid.currentCell(), (GridCoord{3, 2})) << "a double-click acts on the current cell";
}

TEST_F(GridBehaviour, DragSelectsARectangleThatHoldsTheCurrentCell) {
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, centre({2, 3}));
    QTest::mouseMove(grid.viewport(), centre({5, 6}));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, centre({5, 6}));
    EXPECT_EQ(grid.selection(), (GridRect{2, 3, 5, 6}));
    EXPECT_EQ(grid.currentCell(), (GridCoord{2, 3}));
    // In a mouse drag the current cell stays at the press and the anchor is the corner that
    // follows the mouse; with Shift and the arrow keys it is the other way round.
    EXPECT_EQ(grid.anchor(), (GridCoord{5, 6}));

    // Dragged over the name column and the header, the selection stops at the data cells.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, centre({4, 4}));
    QTest::mouseMove(grid.viewport(), centre({0, 0}));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, centre({0, 0}));
    EXPECT_EQ(grid.selection(), (GridRect{1, 1, 4, 4}));
    EXPECT_TRUE(grid.selection().contains(grid.currentCell()));

    click({6, 8}, Qt::ShiftModifier);
    EXPECT_EQ(grid.selection(), (GridRect{4, 4, 6, 8}));
    EXPECT_EQ(grid.currentCell(), (GridCoord{4, 4}));
}

TEST_F(GridBehaviour, DragBelowTheRowsScrollsAndExtends) {
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, centre({2, 5}));
    QTest::mouseMove(grid.viewport(), {centre({2, 5}).x(), grid.viewport()->height() + 10});
    // With row 1 on top, the number of the last whole row equals the visible row count.
    const int lastShown = grid.visibleRowCount();
    EXPECT_EQ(grid.anchor(), (GridCoord{2, lastShown}));
    // The mouse stays still, so the rows must scroll on by themselves while the button is held
    // below the grid.
    QTest::qWait(250);
    // Released over the header corner: the anchor must stay on the bottom row and not jump to this
    // point.
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, {0, 0});
    EXPECT_GT(grid.topRow(), 1);
    EXPECT_EQ(grid.anchor().row, grid.topRow() + grid.visibleRowCount() - 1);
    EXPECT_EQ(grid.currentCell(), (GridCoord{2, 5}));
}

TEST_F(GridBehaviour, KeysMoveTheCurrentCellAndShiftExtendsTheSelection) {
    press(Qt::Key_Up);
    press(Qt::Key_Left);
    EXPECT_EQ(grid.currentCell(), (GridCoord{1, 1})) << "the fixed cells are never current";
    // Ten steps over six columns: the move stops at the last one and does not wrap to the next
    // row.
    press(Qt::Key_Right, {}, 10);
    EXPECT_EQ(grid.currentCell(), (GridCoord{6, 1}));
    press(Qt::Key_Home);
    EXPECT_EQ(grid.currentCell(), (GridCoord{1, 1}));
    press(Qt::Key_End);
    press(Qt::Key_Down);
    EXPECT_EQ(grid.currentCell(), (GridCoord{6, 2}));

    // From {6, 2}, two down and one left give {5, 4}. The selection still runs from left 5 to
    // right 6, although the anchor is on the right.
    press(Qt::Key_Down, Qt::ShiftModifier, 2);
    press(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(grid.currentCell(), (GridCoord{5, 4}));
    EXPECT_EQ(grid.anchor(), (GridCoord{6, 2}));
    EXPECT_EQ(grid.selection(), (GridRect{5, 2, 6, 4}));
    press(Qt::Key_Down);
    EXPECT_EQ(grid.selection(), (GridRect{5, 5, 5, 5})) << "a move without Shift collapses it";

    const int page = grid.visibleRowCount();
    press(Qt::Key_PageDown);
    EXPECT_EQ(grid.currentCell(), (GridCoord{5, 5 + page}));
    // The current cell and the top row move by the same page, so the cell keeps its place in the
    // view: the fifth row from the top.
    EXPECT_EQ(grid.topRow(), 1 + page);
    press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.currentCell(), (GridCoord{6, 30}));
    EXPECT_EQ(grid.topRow(), 30 - page + 1) << "the last row shown at the bottom";
    press(Qt::Key_PageUp);
    // The top row is now 31 - page, so this target lies one row above it and the view must follow.
    EXPECT_EQ(grid.currentCell(), (GridCoord{6, 30 - page}));
    press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid.currentCell(), (GridCoord{1, 1}));
    EXPECT_EQ(grid.topRow(), 1);
}

TEST_F(GridBehaviour, OnlyAVerticalScrollBarAndOnlyWhenRowsOverflow) {
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(grid.verticalScrollBar()->isVisible());
    grid.setRowCount(5000);
    // The bar counts from 0, the top row from 1. The header never scrolls, so the last top row is
    // 5000 minus the visible count and the bar's maximum is one less.
    EXPECT_EQ(grid.verticalScrollBar()->maximum(), 5000 - grid.visibleRowCount() - 1);
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
    EXPECT_EQ(grid.topRow(), 5000 - grid.visibleRowCount());
    // Rows repeat every 18 pixels, the last pixel lying outside cellRect(). With 10 shown, the
    // tenth starts at 180, is 17 high and ends at 196, which is 18 + 180 - 2.
    EXPECT_EQ(grid.cellRect({1, 4999}).bottom(), 18 + grid.visibleRowCount() * 18 - 2)
        << "the last row shown whole";
    grid.setColumnWidth(0, 1000);
    QApplication::processEvents();
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible()) << "also when columns overflow";
    grid.setRowCount(5);
    QApplication::processEvents();
    EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
    EXPECT_EQ(grid.topRow(), 1);
}

TEST_F(GridBehaviour, SelectionIsSetWithAnchorTopLeftAndCurrentBottomRight) {
    grid.setSelection({2, 3, 4, 9});
    EXPECT_EQ(grid.anchor(), (GridCoord{2, 3}));
    EXPECT_EQ(grid.currentCell(), (GridCoord{4, 9}));
    grid.collapseSelection();
    EXPECT_EQ(grid.selection(), (GridRect{4, 9, 4, 9}));
    grid.selectAllData();
    EXPECT_EQ(grid.selection(), (GridRect{1, 1, 6, 30}));
    EXPECT_EQ(grid.anchor(), (GridCoord{1, 1}));
    EXPECT_EQ(grid.currentCell(), (GridCoord{6, 30}));
    EXPECT_EQ(grid.topRow(), 1) << "setting a selection does not scroll";

    grid.setRowCount(3);
    EXPECT_EQ(grid.selection(), (GridRect{1, 1, 6, 2})) << "kept inside the rows";
    grid.setCurrentCell({0, 0});
    EXPECT_EQ(grid.selection(), (GridRect{1, 1, 1, 1})) << "only data cells are current";
    // Both corners are clamped to the data cells: {0, 0} to {1, 1} and {9, 9} to {6, 2}.
    grid.setSelection({0, 0, 9, 9});
    EXPECT_EQ(grid.selection(), (GridRect{1, 1, 6, 2}));
}

TEST_F(GridBehaviour, PainterIsToldEachVisibleCellsSelectionFocusAndFixedness) {
    std::map<std::pair<int, int>, CellState> painted;
    grid.setCellPainter([&](QPainter&, GridCoord cell, const QRect& rect, CellState state) {
        EXPECT_EQ(rect, grid.cellRect(cell));
        painted[{cell.column, cell.row}] = state;
    });
    grid.setSelection({2, 2, 3, 4});
    grid.setFocus();
    wdx::test::renderViewport(grid);
    // at() throws for a cell that was not painted, so each check also proves that the painter was
    // called for it.
    const auto state = [&](int column, int row) { return painted.at({column, row}); };
    EXPECT_TRUE(state(2, 2).selected && state(3, 4).selected);
    EXPECT_FALSE(state(1, 2).selected || state(4, 4).selected || state(2, 5).selected);
    EXPECT_TRUE(state(3, 4).focused) << "the current cell";
    EXPECT_FALSE(state(2, 2).focused);
    EXPECT_TRUE(state(0, 3).fixed && state(3, 0).fixed && !state(3, 3).fixed);
    EXPECT_FALSE(state(0, 0).selected || state(0, 0).focused);
    // One row beyond the whole ones may be cut off at the bottom, so the row after that is the
    // first surely out of view.
    EXPECT_EQ(painted.count({1, 1 + grid.visibleRowCount() + 1}), 0u) << "rows out of view";

    grid.clearFocus();
    painted.clear();
    wdx::test::renderViewport(grid);
    EXPECT_FALSE(state(3, 4).focused) << "without focus no cell is focused";
    EXPECT_TRUE(state(3, 4).selected);
}

TEST_F(GridBehaviour, KeysItDoesNotUseAreSignalled) {
    QSignalSpy keys(&grid, &DrawGrid::keyPressed);
    grid.setCurrentCell({3, 3});
    press(Qt::Key_Space);
    // The grid uses Down to move, so Space alone must reach the signal.
    press(Qt::Key_Down);
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys.at(0).at(0).toInt(), int(Qt::Key_Space));
    EXPECT_EQ(grid.currentCell(), (GridCoord{3, 4}));
}

TEST_F(GridBehaviour, ToolTipIsTheOwnersTextForTheCellUnderTheMouse) {
    grid.setCellToolTip([](GridCoord cell) {
        return cell.row >= 1 ? QStringLiteral("cell %1 %2").arg(cell.column).arg(cell.row)
                             : QString();
    });
    const QPoint at = centre({4, 2});
    // The event carries the point twice, in viewport and in screen coordinates; sending it
    // directly skips the hover delay.
    QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("cell 4 2"));
    QToolTip::hideText();
}

} // namespace
