// The privilege grid as painted: backgrounds, markers, names, icons and the
// focus frame read back as pixels, and the rules that choose them.
#include "grid_pixels.h"
#include "small_store.h"

#include "mainwin/grid/draw_grid.h"
#include "mainwin/grid/icon_list.h"
#include "mainwin/grid/privilege_cells.h"
#include "mainwin/grid/row_icons.h"
#include "mainwin/grid/store_grid_model.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <optional>

using namespace wdx::mainwin;
using wdx::store::ObjectType;
using wdx::test::iconOver;
using wdx::test::pixel;
using wdx::test::SmallSlice;

namespace {

constexpr QRgb Yellow = qRgb(255, 255, 0);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Grey = qRgb(220, 220, 220);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Green = qRgb(0, 128, 0);
constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr QRgb Fuchsia = qRgb(255, 0, 255);
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb Orange = qRgb(255, 128, 0);

// What a granted slot adds to its cell; an empty optional of this type stands for a slot that is
// not granted.
struct Marker {
    QRgb color;
    bool grantOption;
};

// A 17 x 17 data cell as it must look: its background; for a granted slot a
// one-pixel 7 x 7 frame 5 pixels inside the cell, and for the grant option a
// solid 3 x 3 square inside that, one pixel clear of the frame; for a
// pending change an orange right triangle in the top-right corner, its legs
// 5 pixels; for the focused cell a red frame on the cell's outermost pixels
// over everything. In a wider column the marker lies in the middle across,
// the pending mark in the top-right corner.
QImage expectedCell(QRgb background, std::optional<Marker> marker, bool focused = false,
                    bool pending = false, int width = 17) {
    QImage image(width, 17, QImage::Format_RGB32);
    // Integer division puts the odd pixel on the right: 17 gives 5, 58 gives 25 and 80 gives 36.
    const int left = (width - 7) / 2;
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < width; ++x) {
            // Later steps overwrite earlier ones, so their order is the stacking order:
            // background, pending mark, marker, focus frame.
            QRgb c = background;
            // Each row starts one pixel further right. At width 17 row 0 covers x = 12 to 16 and
            // row 4 only x = 16.
            if (pending && y < 5 && x >= width - 5 + y)
                c = Orange;
            // Counting x from the marker's left edge keeps the tests below the same for every
            // column width; y needs no shift because the height is fixed at 17.
            const int mx = x - left;
            const bool inFrame = mx >= 0 && mx <= 6 && y >= 5 && y <= 11;
            const bool onFrame = inFrame && (mx == 0 || mx == 6 || y == 5 || y == 11);
            const bool inSquare = mx >= 2 && mx <= 4 && y >= 7 && y <= 9;
            if (marker && (onFrame || (marker->grantOption && inSquare)))
                c = marker->color;
            if (focused && (x == 0 || x == width - 1 || y == 0 || y == 16))
                c = Red;
            image.setPixel(x, y, c);
        }
    return image;
}

// A grid over a small store in memory, painted without a database. Tests change the slice, render
// the viewport and compare single cells with expectedCell(). The grid is declared last, so it is
// destroyed before the slice, model and icons it was set up with.
class PrivilegeGrid : public testing::Test {
protected:
    PrivilegeGrid() {
        wdx::test::fillSmallStore(slice);
        QFont font = grid.font();
        font.setPixelSize(11);
        // Plain glyph edges leave only text colour and ground in a name cell, which lets
        // inkBounds() find the name exactly.
        font.setStyleStrategy(QFont::NoAntialias);
        grid.setFont(font);
        // The fixed coordinates in the header test follow from this width: the name column takes x
        // = 0 to 229, the line x = 230, and the first data column starts at 231.
        grid.setColumnWidth(0, 230);
        grid.resize(460, 281);
        showGridModel(grid, model, icons);
        showByUser("BOB");
    }

    // The mode is set before the rows are counted, because it decides which list the rows stand
    // for: objects here, users in showByObject().
    void showByUser(const std::string& user) {
        slice.showByObject(false);
        slice.user = user;
        resetRows();
    }
    void showByObject(const std::string& object) {
        slice.showByObject(true);
        slice.object = object;
        resetRows();
    }
    // The rows of the list and the top-left data cell current, as a change of view does.
    void resetRows() {
        // One row is added for the header, and the minimum of 2 keeps a data row when the list is
        // empty. Four objects give 5 rows, none gives 2.
        grid.setRowCount(std::max(2, slice.rowCount() + 1));
        grid.setTopRow(1);
        grid.setCurrentCell({1, 1});
    }
    // Moves the current cell (and so the one-cell selection) off the cells a test reads.
    void moveCurrentTo(GridCoord cell) { grid.setCurrentCell(cell); }

    QImage render() { return wdx::test::renderViewport(grid); }
    // Taken from the grid's own layout, so the helpers follow changed column widths and the top
    // row.
    QPoint cellOrigin(GridCoord cell) const { return grid.cellRect(cell).topLeft(); }

    // differences() returns a text that is empty when the pixels agree, so a failure prints what
    // differs along with the cell.
    void expectCell(const QImage& image, GridCoord cell, const QImage& expected, const char* what) {
        EXPECT_EQ(wdx::test::differences(image, cellOrigin(cell), expected), "")
            << what << " at column " << cell.column << ", row " << cell.row;
    }
    void expectIcon(const QImage& image, int row, int icon, QRgb background) {
        // Icons sit one pixel in from the cell's top-left corner, so a 16 x 16 icon ends exactly
        // at the edge of the 17-pixel row.
        const QPoint at = cellOrigin({0, row}) + QPoint(1, 1);
        EXPECT_EQ(wdx::test::differences(image, at, iconOver(icons, icon, background)), "")
            << "icon " << icon << " of row " << row;
    }
    // The area of a name cell where the name goes, right of the icon.
    QRect nameArea(int row) const {
        const QRect cell = grid.cellRect({0, row});
        // The icon covers x = 1 to 16 of the cell, so its ink cannot be mistaken for that of the
        // name.
        return cell.adjusted(17, 0, 0, 0);
    }

    SmallSlice slice;
    StoreGridModel model{slice};
    IconList icons;
    DrawGrid grid;
};

// BOB's privileges on T_ONE (row 1) hold every kind of slot.
TEST_F(PrivilegeGrid, SlotsShowMarkersOnTheirBackgroundsSelectedOrNot) {
    // One slot of row 1 with the ground it has in either state. The grey cells carry the same
    // colour twice because selection does not turn them yellow.
    struct Case {
        int column;
        QRgb background;
        QRgb selectedBackground;
        std::optional<Marker> marker;
        const char* what;
        bool pending = false;
    };
    const Case cases[] = {
        {1, White, Yellow, Marker{Green, false}, "S granted by the connected user"},
        {2, White, Yellow, Marker{Blue, true}, "I with grant option"},
        {3, Grey, Grey, Marker{Fuchsia, false}, "U granted by another user"},
        {4, Grey, Grey, Marker{Red, false}, "D loaded without a grantor"},
        {5, White, Yellow, std::nullopt, "R not granted, holding the grant option (pending)", true},
    };
    // The current cell counts as selected and would be yellow, so it is moved to row 4 before the
    // unselected picture is taken.
    moveCurrentTo({1, 4});
    const QImage plain = render();
    grid.selectAllData();
    const QImage selected = render();
    for (const Case& c : cases) {
        expectCell(plain, {c.column, 1}, expectedCell(c.background, c.marker, false, c.pending),
                   c.what);
        expectCell(selected, {c.column, 1},
                   expectedCell(c.selectedBackground, c.marker, false, c.pending), c.what);
    }
    // EXECUTE does not apply to a table: hatched in the hatch's grey alone, on
    // the cell's background, selected or not.
    for (const QImage* image : {&plain, &selected}) {
        // Which picture is being read decides the ground; both have to show the same hatch.
        const QRgb background = image == &plain ? White : Yellow;
        const QRect x = grid.cellRect({6, 1});
        int hatched = 0;
        for (int y = x.top(); y <= x.bottom(); ++y)
            for (int px = x.left(); px <= x.right(); ++px) {
                const QRgb c = pixel(*image, {px, y});
                EXPECT_TRUE(c == background || c == NotApplicableHatch) << px << "," << y;
                hatched += c == NotApplicableHatch;
            }
        // The loop above would also pass on a cell without hatching, so a minimum is asked for:
        // two pixels per row on average, 34 for a height of 17.
        EXPECT_GE(hatched, 2 * x.height()) << "X of a table is hatched";
    }
    // EXECUTE of the procedure in row 2, and the marker colour of column 5.
    expectCell(plain, {6, 2}, expectedCell(White, Marker{Green, true}), "X of a procedure");
    // Everything is still selected from selectAllData(), hence the yellow grounds from here on.
    // The expected cell has no pending mark, unlike the same slot in the table above.
    slice.grant("BOB", "T_ONE", 'R', true, "SYSDBA");
    expectCell(render(), {5, 1}, expectedCell(Yellow, Marker{Black, true}), "R granted");
    // A pending grant: the marker and the mark; under the focus frame too.
    slice.setSlot("BOB", "T_ONE", wdx::store::PrivilegeKind::Select, {true, true, "SYSDBA"});
    expectCell(render(), {1, 1}, expectedCell(Yellow, Marker{Green, true}, false, true),
               "S given the grant option (pending)");
    // A widget can only take the keyboard focus once it is shown, and the frame is expected only
    // with the focus.
    grid.show();
    grid.setFocus();
    grid.setCurrentCell({1, 1});
    expectCell(render(), {1, 1}, expectedCell(Yellow, Marker{Green, true}, true, true),
               "focused and pending");
}

TEST_F(PrivilegeGrid, FocusFrameIsRedOnTheWholeCellOverTheMarker) {
    grid.show();
    grid.setFocus();
    // Making the cell current also selects it, so its ground is yellow as well as framed.
    grid.setCurrentCell({2, 1});
    expectCell(render(), {2, 1}, expectedCell(Yellow, Marker{Blue, true}, true), "focused");
    // The foreign grey slot keeps its grey under the frame.
    grid.setCurrentCell({3, 1});
    expectCell(render(), {3, 1}, expectedCell(Grey, Marker{Fuchsia, false}, true), "focused");
    // The cell stays current when the focus goes; only the red frame has to disappear.
    grid.clearFocus();
    expectCell(render(), {3, 1}, expectedCell(Grey, Marker{Fuchsia, false}), "not focused");
}

TEST_F(PrivilegeGrid, InAWiderColumnTheMarkerKeepsItsSizeInTheMiddle) {
    // Widths of a grown window, odd and even.
    for (const int width : {58, 80}) {
        SCOPED_TRACE(width);
        for (int c = 1; c < grid.columnCount(); ++c)
            grid.setColumnWidth(c, width);
        // Makes every column fit into the viewport: 231 is the name column with its line, each
        // data column takes its width plus a line of one pixel, and 30 pixels are spare. At width
        // 58 a data column takes 59.
        grid.resize(231 + (grid.columnCount() - 1) * (width + 1) + 30, 281);
        // The round before left column 1 of row 1 current, so the selection is moved away again
        // before plain cells are read.
        moveCurrentTo({1, 4});
        expectCell(render(), {2, 1}, expectedCell(White, Marker{Blue, true}, false, false, width),
                   "I with grant option");
        expectCell(render(), {3, 1},
                   expectedCell(Grey, Marker{Fuchsia, false}, false, false, width),
                   "U granted by another user");
        grid.show();
        grid.setFocus();
        grid.setCurrentCell({1, 1});
        expectCell(render(), {1, 1}, expectedCell(Yellow, Marker{Green, false}, true, false, width),
                   "focused");
        grid.clearFocus();
    }
    // A pending change marks the top-right corner, clear of the marker.
    slice.setSlot("BOB", "T_ONE", wdx::store::PrivilegeKind::Select, {true, true, "SYSDBA"});
    // The columns still have the width of the last round, which is why 80 is expected below.
    moveCurrentTo({1, 4});
    expectCell(render(), {1, 1}, expectedCell(White, Marker{Green, true}, false, true, 80),
               "S given the grant option (pending)");
}

TEST_F(PrivilegeGrid, HeaderRowIsBlankGreyAndLinesSeparateTheCells) {
    const QImage image = render();
    // The ground passed in is the header's grey, so an empty rectangle means that not one pixel of
    // the cell differs from it.
    for (int column = 0; column < 7; ++column) {
        const QRect header = grid.cellRect({column, 0});
        EXPECT_EQ(wdx::test::inkBounds(image, header, Grey), QRect()) << "column " << column;
    }
    EXPECT_EQ(grid.cellRect({0, 0}), QRect(0, 0, 230, 17));
    // Data columns repeat every 18 pixels, 17 for the cell and 1 for the line: column 6 starts at
    // 231 + 5 * 18 = 321. Rows do the same, so row 1 starts at 18.
    EXPECT_EQ(grid.cellRect({1, 1}), QRect(231, 18, 17, 17));
    EXPECT_EQ(grid.cellRect({6, 1}), QRect(321, 18, 17, 17));
    // The lines next to the fixed column and row are black, those between data cells light grey.
    // Each probe sits on the pixel just past a cell, such as 231 + 17 = 248.
    EXPECT_EQ(pixel(image, {230, 25}), Black) << "right of the name column";
    EXPECT_EQ(pixel(image, {240, 17}), Black) << "under the header row";
    EXPECT_EQ(pixel(image, {248, 25}), qRgb(192, 192, 192)) << "between data cells";
    EXPECT_EQ(pixel(image, {240, 35}), qRgb(192, 192, 192)) << "between data rows";
    EXPECT_EQ(pixel(image, {338, 25}), qRgb(192, 192, 192)) << "right of the last column";
    EXPECT_EQ(pixel(image, {339, 25}), White) << "right of the grid";
    // The header and four objects fill 5 * 18 = 90 pixels, so y = 120 lies clearly below them.
    EXPECT_EQ(pixel(image, {240, 5 * 18 + 30}), White) << "under the last row";
}

TEST_F(PrivilegeGrid, NameColumnShowsNameAt18And2AndIconOfTheObjectKind) {
    const QImage image = render();
    struct Row {
        int row;
        int icon;
    };
    // T_ONE a table, P_RUN a procedure, GEN_X a sequence, one not in the catalogue.
    for (const Row& r : {Row{1, 1}, Row{2, 2}, Row{3, iconIndex(Icon::Sequence)}, Row{4, NoIcon}}) {
        expectIcon(image, r.row, r.icon, Grey);
        // Row 0 is the header, so row r shows entry r - 1 of the list.
        const QString name = QString::fromStdString(slice.objects[std::size_t(r.row - 1)]);
        const QFontMetrics metrics(grid.font());
        // The name starts 18 pixels right of and 2 below the cell's corner; the ascent leads from
        // that top edge to the baseline, to which boundingRect() refers.
        const QPoint origin = cellOrigin({0, r.row}) + QPoint(18, 2 + metrics.ascent());
        const QRect ink = wdx::test::inkBounds(image, nameArea(r.row), Grey);
        const QRect expected = metrics.boundingRect(name).translated(origin);
        EXPECT_FALSE(ink.isNull()) << "row " << r.row;
        EXPECT_TRUE(expected.contains(ink)) << "row " << r.row;
        // Containment alone would accept a name that begins too far right; this holds the first
        // ink to within 2 pixels of the origin.
        EXPECT_LE(ink.left() - origin.x(), 2) << "row " << r.row;
        EXPECT_GE(ink.top(), cellOrigin({0, r.row}).y() + 2) << "row " << r.row;
    }
}

TEST_F(PrivilegeGrid, UsersGetTheIconsOfTheIconTable) {
    showByObject("T_ONE");
    // Keeps the yellow of the current cell away from the three slots read at the end.
    moveCurrentTo({6, 6});
    const QImage image = render();
    // The users in list order: A, BOB, MANAGER, OLGA, OPER, SYSDBA.
    const int expected[] = {3, 0, 5, 3, 5, 4};
    for (int row = 1; row <= 6; ++row)
        expectIcon(image, row, expected[row - 1], Grey);
    // Slots granted by the connected user are white, also the connected user's own.
    expectCell(image, {1, 4}, expectedCell(White, Marker{Green, true}), "OLGA's S");
    expectCell(image, {1, 6}, expectedCell(White, Marker{Green, true}), "SYSDBA's S");
    // Row 2 is BOB in this mode; the same slot is read in column 3 of row 1 when the grid shows
    // his privileges, and it looks alike in both.
    expectCell(image, {3, 2}, expectedCell(Grey, Marker{Fuchsia, false}), "BOB's U");
}

TEST_F(PrivilegeGrid, EmptyGridAfterDisconnectShowsIconZeroOnlyByObject) {
    // Both lists are emptied so that either mode finds no entry behind the one data row that
    // resetRows() leaves.
    slice.users.clear();
    slice.objects.clear();
    showByObject("");
    QImage image = render();
    // An empty user name still maps to icon 0, as the IconTable test shows, so the blank row
    // carries an icon in this mode.
    expectIcon(image, 1, iconIndex(Icon::Man), Grey);
    EXPECT_EQ(wdx::test::inkBounds(image, nameArea(1), Grey), QRect()) << "no name";
    EXPECT_EQ(grid.rowCount(), 2);
    // Yellow comes from being the current cell and needs no record behind it; the neighbour in
    // column 2 stays white.
    expectCell(image, {1, 1}, expectedCell(Yellow, std::nullopt), "the current data cell");
    expectCell(image, {2, 1}, expectedCell(White, std::nullopt), "an empty data cell");

    showByUser("");
    image = render();
    // By user the row would stand for an object, and an object that is not found has no icon, so
    // the whole cell is checked and not just the name's area.
    EXPECT_EQ(wdx::test::inkBounds(image, grid.cellRect({0, 1}), Grey), QRect())
        << "neither name nor icon";
}

TEST_F(PrivilegeGrid, WithoutCurrentUserDataCellsAreEmptyAndObjectsStayListed) {
    // The rows come from the list of objects, so clearing the user empties the data cells but
    // keeps all four names.
    showByUser("");
    moveCurrentTo({6, 4});
    const QImage image = render();
    for (int row = 1; row <= 4; ++row)
        for (int column = 1; column <= 6; ++column)
            if (GridCoord{column, row} != grid.currentCell())
                expectCell(image, {column, row}, expectedCell(White, std::nullopt), "empty");
    expectIcon(image, 1, iconIndex(Icon::Table), Grey);
    expectIcon(image, 2, iconIndex(Icon::Procedure), Grey);
    EXPECT_FALSE(wdx::test::inkBounds(image, nameArea(1), Grey).isNull());
}

TEST_F(PrivilegeGrid, OnlyVisibleCellsArePaintedOnAGridOfManyRows) {
    for (int i = 0; i < 5000; ++i)
        slice.addObject("T_" + std::to_string(i), ObjectType::Relation);
    // The row count is not taken from the slice by itself; without this call the grid would keep
    // its 5 rows. Now it has 5005: the header, the four objects of the small store and the 5000
    // added.
    resetRows();
    int calls = 0;
    int lastRow = 0;
    // Counts the calls and then draws as usual through sgDrawCell(), so the grid paints real cells
    // while it is measured.
    grid.setCellPainter([&](QPainter& p, GridCoord cell, const QRect& rect, CellState state) {
        ++calls;
        lastRow = std::max(lastRow, cell.row);
        sgDrawCell(p, model, icons, cell, rect, state);
    });
    grid.setTopRow(4990);
    render();
    // Proves that painting reached the end of the list, so the limit on calls below is not met by
    // painting too little.
    EXPECT_EQ(lastRow, grid.rowCount() - 1);
    // Allows two rows beyond the visible ones, which is still a tiny part of the 5005 rows that
    // painting everything would visit.
    EXPECT_LE(calls, grid.columnCount() * (grid.visibleRowCount() + 2));
}

TEST(CellTarget, TakesTheCellsGranteeAndObjectByTheMode) {
    SmallSlice slice;
    wdx::test::fillSmallStore(slice);
    slice.user = "BOB";
    // User and object are both set, so the mode alone decides which of them is used and which is
    // replaced by the row's entry.
    slice.object = "P_RUN";
    using wdx::store::Grantee;
    using wdx::store::ObjectRef;
    const ObjectRef procedure{"P_RUN", ObjectType::Procedure};
    struct Case {
        bool byObject;
        int row;
        Grantee grantee; // empty: the cell stands for nothing
        ObjectRef object;
    };
    // By user the row picks one of four objects and BOB stays fixed; by object it picks one of six
    // users and P_RUN stays fixed. Rows 5 and 7 are therefore the first ones past each list.
    const Case cases[] = {
        {false, 1, {"BOB"}, {"T_ONE"}},
        {false, 2, {"BOB"}, procedure},
        {false, 0, {}, {}}, // the fixed row
        {false, 5, {}, {}}, // beyond the end of the list
        {true, 2, {"BOB"}, procedure},
        {true, 6, {"SYSDBA"}, procedure},
        {true, 7, {}, {}},
    };
    for (const Case& c : cases) {
        slice.showByObject(c.byObject);
        const wdx::mainwin::CellTarget target = cellTarget(slice, c.row);
        SCOPED_TRACE(std::string(c.byObject ? "by object" : "by user") + ", row " +
                     std::to_string(c.row));
        // An empty grantee name in the table marks the rows for which no valid target is expected.
        EXPECT_EQ(target.valid(), !c.grantee.name.empty());
        if (target.valid()) {
            EXPECT_EQ(target.grantee, c.grantee);
            EXPECT_EQ(target.object, c.object);
        }
    }
    slice.showByObject(false);
    // With no user the target is invalid, yet its object is still filled in, so code that needs
    // only the object can go on using it.
    slice.user.clear();
    EXPECT_FALSE(cellTarget(slice, 1).valid()) << "no user selected";
    EXPECT_EQ(cellTarget(slice, 2).object, procedure);
    // Column 0 holds the names, so the privilege kinds run from column 1 to 11 and the columns on
    // either side of that range have none.
    EXPECT_EQ(wdx::mainwin::columnKind(1), wdx::store::PrivilegeKind::Select);
    EXPECT_EQ(wdx::mainwin::columnKind(11), wdx::store::PrivilegeKind::DropAny);
    EXPECT_FALSE(wdx::mainwin::columnKind(0));
    EXPECT_FALSE(wdx::mainwin::columnKind(12));
}

TEST(IconTable, NamesComparedExactlyInOrderAndObjectsByType) {
    // The order of the rules shows in SYSDBA: it ends in A like DBA and OLGA, which get 3, but the
    // full name is tried first and gives 4. Names ending in ER get 5. Lower case or a trailing
    // blank matches nothing and falls back to 0, as the empty name does.
    const std::pair<const char*, int> users[] = {
        {"SYSDBA", 4}, {"MANAGER", 5}, {"OPER", 5},    {"OLGA", 3}, {"BOB", 0},
        {"A", 3},      {"", 0},        {"ER", 5},      {"DBA", 3},  {"manager", 0},
        {"sysdba", 0}, {"Olga", 0},    {"SYSDBA ", 0}, {"AER", 5},
    };
    for (const auto& [name, icon] : users)
        EXPECT_EQ(userIcon(name), icon) << '"' << name << '"';

    EXPECT_EQ(listEntryIcon(ObjectType::Relation), 1);
    // Relations cover both tables and views; the second argument tells them apart.
    EXPECT_EQ(listEntryIcon(ObjectType::Relation, true), iconIndex(Icon::View));
    EXPECT_EQ(listEntryIcon(ObjectType::Procedure), 2);
    EXPECT_EQ(listEntryIcon(ObjectType::UserMarker), 0);
    EXPECT_EQ(listEntryIcon(ObjectType::Generator), iconIndex(Icon::Sequence));
    EXPECT_EQ(listEntryIcon(ObjectType::Role), iconIndex(Icon::Role));
    EXPECT_EQ(listEntryIcon(ObjectType::DdlTables), iconIndex(Icon::Database));
    // The value 77 stands for a type code without an enumerator, which must end at NoIcon like the
    // known types that have no picture.
    for (ObjectType other : {ObjectType::Domain, ObjectType::CharacterSet, ObjectType{77}})
        EXPECT_EQ(listEntryIcon(other), NoIcon);
    // With a name alone the grantee is treated as a user or PUBLIC; a given type such as Role or
    // Trigger decides before the name does.
    EXPECT_EQ(granteeIcon({"PUBLIC"}), iconIndex(Icon::Public));
    EXPECT_EQ(granteeIcon({"R1", ObjectType::Role}), iconIndex(Icon::Role));
    EXPECT_EQ(granteeIcon({"SYSDBA"}), iconIndex(Icon::Sysdba));
    EXPECT_EQ(granteeIcon({"TRG", ObjectType::Trigger}), iconIndex(Icon::Trigger));

    const wdx::store::CatalogueEntry table{"T", ObjectType::Relation};
    const wdx::store::CatalogueEntry procedure{"P", ObjectType::Procedure};
    const wdx::store::CatalogueEntry marker{"U", ObjectType::UserMarker};
    EXPECT_EQ(catalogueObjectIcon(&table), 1);
    EXPECT_EQ(catalogueObjectIcon(&procedure), 2);
    // The same type gives icon 0 in listEntryIcon(), so the two functions cannot stand in for each
    // other.
    EXPECT_EQ(catalogueObjectIcon(&marker), NoIcon) << "rows of objects show no user icon";
    // A null entry is what a name missing from the catalogue amounts to, and it is a valid
    // argument here.
    EXPECT_EQ(catalogueObjectIcon(nullptr), NoIcon);
}

} // namespace
