// The store's grid model over a small store in memory: what its rows,
// columns and cells answer, and the edits it takes; then the grid over a
// model of another shape, as a read-only view would give it.
#include "grid_pixels.h"
#include "paint_counter.h"
#include "small_store.h"

#include "mainwin/grid/cell_tool_tip.h"
#include "mainwin/grid/draw_grid.h"
#include "mainwin/grid/icon_list.h"
#include "mainwin/grid/privilege_cells.h"
#include "mainwin/grid/store_grid_model.h"

#include <QApplication>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <utility>

namespace wdx::mainwin {
// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// CellValue for a failed comparison to print the fields by name.
void PrintTo(const CellValue& v, std::ostream* out) {
    *out << "{not applicable " << v.notApplicable << ", granted " << v.granted << ", option "
         << v.grantOption << ", foreign " << v.foreign << ", on columns " << v.onSomeColumns
         << ", pending " << v.pending << "}";
}
} // namespace wdx::mainwin

using namespace wdx;
using namespace wdx::mainwin;
using store::PrivilegeKind;

namespace {

// The first argument says that the privilege applies, the reverse of the field it fills. The rest
// follow the order of CellValue's fields.
CellValue value(bool applies, bool granted, bool option, bool foreign, bool onColumns,
                bool pending) {
    return {!applies, granted, option, foreign, onColumns, pending};
}

// By user BOB: rows T_ONE, P_RUN, GEN_X and NOT_IN_CATALOGUE (no records).
class StoreModel : public testing::Test {
protected:
    StoreModel() {
        test::fillSmallStore(slice);
        slice.user = "BOB";
    }
    // Members are constructed in the order declared, so the slice must stand before the model that
    // is built on it. The model reads it live, which is why the constructor may still fill it and
    // choose the user.
    test::SmallSlice slice;
    StoreGridModel model{slice};
};

TEST_F(StoreModel, CellsTellWhatTheirSlotsHold) {
    slice.grantOnColumns("BOB", "T_ONE", PrivilegeKind::Update, {"NAME"});
    // This column grant must leave no mark: the S cell below still expects its plain grant, with
    // the column flag off, unlike the U cell.
    slice.grantOnColumns("BOB", "T_ONE", PrivilegeKind::Select, {"NEVER_ASKED"});
    struct Case {
        int row;
        int column;
        CellValue expected;
        const char* what;
    };
    // Rows and columns are the model's own, counted from 0 without the headings. With four rows
    // and eleven columns, row 4 and column 11 are the first ones outside.
    const Case cases[] = {
        {0, 0, value(true, true, false, false, false, false), "S by the connected user"},
        {0, 1, value(true, true, true, false, false, false), "I with grant option"},
        {0, 2, value(true, true, false, true, true, false), "U by another, on one column"},
        {0, 3, value(true, true, false, true, false, false), "D without grantor"},
        {0, 4, value(true, false, true, false, false, true), "R: only the option, pending"},
        {0, 5, value(false, false, false, false, false, false), "X of a table"},
        {1, 5, value(true, true, true, false, false, false), "X of a procedure"},
        {1, 0, value(false, false, false, false, false, false), "S of a procedure"},
        {2, 0, value(false, false, false, false, false, false), "S of a generator"},
        {2, 7, value(true, false, false, false, false, false), "G of a generator"},
        {0, 6, value(false, false, false, false, false, false), "M of a table"},
        {3, 0, value(false, false, false, false, false, false), "not in the catalogue"},
        {4, 0, CellValue{}, "past the rows"},
        {0, 11, CellValue{}, "past the columns"},
        {0, -1, CellValue{}, "before the columns"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model.cell(c.row, c.column), c.expected) << c.what;
    // The tool tip function counts the heading row and column and the model does not, so the
    // model's row 0, column 2 is its column 3, row 1.
    EXPECT_EQ(model.cellHint(0, 2), privilegeCellToolTip(slice, 3, 1));
    EXPECT_TRUE(model.cellHint(3, 0).isEmpty());
}

TEST_F(StoreModel, RowsAndColumnsHaveTheirHeadings) {
    EXPECT_EQ(model.columnCount(), 11);
    const std::pair<const char*, QColor> columns[] = {
        {"S", QColor(0, 128, 0)},   {"I", QColor(0, 0, 255)},   {"U", QColor(255, 0, 255)},
        {"D", QColor(255, 0, 0)},   {"R", QColor(0, 0, 0)},     {"X", QColor(0, 128, 0)},
        {"M", QColor(128, 0, 128)}, {"G", QColor(0, 128, 128)}, {"C", QColor(128, 128, 0)},
        {"L", QColor(0, 0, 128)},   {"O", QColor(128, 0, 0)},
    };
    for (int c = 0; c < 11; ++c) {
        EXPECT_EQ(model.columnHeading(c).caption, QLatin1String(columns[c].first));
        EXPECT_EQ(model.columnHeading(c).marker, columns[c].second) << c;
    }
    EXPECT_EQ(model.columnHeading(0).hint,
              QStringLiteral("S: SELECT \u2014 read the rows\nSELECT grant/revoke"));
    EXPECT_EQ(model.columnHeading(5).hint,
              QStringLiteral("X: EXECUTE \u2014 run the procedure or function\nEXECUTE grant"));

    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.rowHeading(0).text, QStringLiteral("T_ONE"));
    EXPECT_EQ(model.rowHeading(0).icon, iconIndex(Icon::Table));
    EXPECT_EQ(model.rowHeading(1).icon, iconIndex(Icon::Procedure));
    EXPECT_EQ(model.rowHeading(2).icon, iconIndex(Icon::Sequence));
    // Row 4 is one past the last. A grid without rows still shows one empty row, so the model has
    // to answer for a heading there: no text, and an icon that depends on the view.
    EXPECT_EQ(model.rowHeading(4).text, QString());
    EXPECT_EQ(model.rowHeading(4).icon, NoIcon) << "the empty row by user";

    slice.showByObject(true);
    slice.object = "T_ONE";
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.rowHeading(5).text, QStringLiteral("SYSDBA"));
    EXPECT_EQ(model.rowHeading(5).icon, iconIndex(Icon::Sysdba));
    EXPECT_EQ(model.rowHeading(6).icon, iconIndex(Icon::Man)) << "the empty row by object";
}

// Exactly the cells that the model calls editable change when edited.
TEST_F(StoreModel, TheEditableCellsAreThoseAnEditChanges) {
    // SYSDBA may change JOHN's U too, not the grant the engine made (D); the
    // sequence takes USAGE (column G).
    const std::set<std::pair<int, int>> editable = {{0, 0}, {0, 1}, {0, 2}, {0, 4}, {1, 5}, {2, 7}};
    // The loop runs one row past the end on purpose, so that the empty row is shown to refuse
    // edits too.
    for (int row = 0; row <= model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            EXPECT_EQ(model.isEditable(row, column), editable.contains({row, column}))
                << row << ", " << column;
            const CellValue before = model.cell(row, column);
            // The edit flips the grant and keeps the option. It is tried on the cells that are not
            // editable as well, where the grant must stay as it was.
            model.editCell(row, column, !before.granted, before.grantOption);
            EXPECT_EQ(model.cell(row, column).granted != before.granted,
                      editable.contains({row, column}))
                << row << ", " << column;
            // Putting the old values back lets the next cell, and the checks by object after the
            // loops, start from the same grants.
            model.editCell(row, column, before.granted, before.grantOption);
        }
    }
    slice.showByObject(true);
    slice.object = "T_ONE";
    EXPECT_FALSE(model.isEditable(5, 0)) << "the connected user's own row";
    EXPECT_TRUE(model.isEditable(3, 0)) << "OLGA's S, granted by the connected user";
}

TEST_F(StoreModel, AnEditReachesTheTickedUsersAndSignalsOnce) {
    // With OLGA ticked, each edit below applies to her as well as to BOB, the current user.
    slice.ticked = {"OLGA"};
    QSignalSpy changes(&model, &GridModel::changed);
    ASSERT_EQ(model.pendingChanges(), 1) << "BOB's R holds the option unsaved";
    // S and I of T_ONE granted without the option: BOB's I loses it, OLGA's
    // S loses it and her I is granted.
    EXPECT_EQ(model.editCells({0, 0, 1, 0}, SelectionEdit::Grant, false), 4);
    // The edit covered two cells for two users and still gives a single signal.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(slice.slot("OLGA", "T_ONE", PrivilegeKind::Insert).granted);
    EXPECT_FALSE(slice.slot("OLGA", "T_ONE", PrivilegeKind::Select).grantOption);
    // X of P_RUN: BOB's loses its option, OLGA's is granted.
    EXPECT_EQ(model.editCell(1, 5, true, false), 6);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(model.pendingChanges(), 6);
}

// A read-only model of another shape: eight columns, the diagonal granted.
class Diagonal : public GridModel {
public:
    int rowCount() const override { return rows; }
    int columnCount() const override { return 8; }
    RowHeading rowHeading(int row) const override { return {QStringLiteral("R%1").arg(row)}; }
    ColumnHeading columnHeading(int column) const override {
        // The red part differs for each column, from 0 to 210, so a sampled pixel tells which
        // column's marker was drawn.
        return {QString::number(column), {}, QColor(30 * column, 0, 255), {}};
    }
    CellValue cell(int row, int column) const override {
        CellValue v;
        v.granted = row == column;
        return v;
    }
    QString cellHint(int row, int column) const override {
        // The column comes first and the row second, so a caller that swaps the two gets a
        // different text.
        return QStringLiteral("%1 of %2").arg(column).arg(row);
    }
    bool isEditable(int, int) const override { return false; }

    // Changing this emits nothing. The test must emit rowsChanged itself before the grid takes the
    // new count.
    int rows = 3;
};

TEST(GridOverAModel, TakesItsShapeMarkersAndHintsFromTheModel) {
    Diagonal model;
    const IconList icons;
    DrawGrid grid;
    grid.resize(400, 200);
    showGridModel(grid, model, icons);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // The grid adds a heading column and a heading row to the model's shape: 8 + 1 and 3 + 1.
    EXPECT_EQ(grid.columnCount(), 9);
    EXPECT_EQ(grid.rowCount(), 4);

    // The current cell is put on none of the cells sampled below, so its highlight cannot alter
    // their pixels.
    grid.setCurrentCell({8, 3});
    const QImage image = test::renderViewport(grid);
    for (int row = 0; row < 3; ++row) {
        // The point 5 pixels in from the corner lies on the frame of a granted cell's marker. For
        // row 2 this is grid cell {3, 3}, whose marker has a red part of 60.
        const QPoint frame = grid.cellRect({row + 1, row + 1}).topLeft() + QPoint(5, 5);
        EXPECT_EQ(test::pixel(image, frame), model.columnHeading(row).marker.rgb()) << row;
    }
    // Grid cell {8, 1} is the model's row 0, column 7, which is off the diagonal. The same offset
    // must show plain white there.
    const QPoint empty = grid.cellRect({8, 1}).topLeft() + QPoint(5, 5);
    EXPECT_EQ(test::pixel(image, empty), qRgb(255, 255, 255));

    const QPoint at = grid.cellRect({8, 2}).center();
    // Sending the help event directly avoids waiting for the hover delay. Grid cell {8, 2} is the
    // model's column 7 and row 1, hence the text expected.
    QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("7 of 1"));
    // The tip is global to the application and would otherwise stay up after this check.
    QToolTip::hideText();

    model.rows = 7;
    emit model.rowsChanged();
    EXPECT_EQ(grid.rowCount(), 8);
    // No rows would leave the headings alone; the grid keeps one empty row below them, which makes
    // 2.
    model.rows = 0;
    emit model.rowsChanged();
    EXPECT_EQ(grid.rowCount(), 2) << "one empty row";

    // The row changes above may have left repaints waiting. They are handled before the counter
    // exists, so that it sees only what the changed signal causes.
    QApplication::processEvents();
    test::PaintCounter paints(*grid.viewport());
    emit model.changed();
    // The repaint is delivered through the event loop, so the count is valid only after this call.
    QApplication::processEvents();
    EXPECT_EQ(paints.paints, 1);
}

} // namespace
