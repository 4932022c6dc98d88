/*
 * Chooses the names, icons and colours of the privilege grid's cells and paints them. Row 0 and
 * column 0 are the fixed ones; data rows and columns count from 1 while the lists and slot arrays
 * count from 0, hence the "- 1" at each lookup. For a data cell, sgDrawCell() gets the record
 * through cellNames() and findCellPrivilege(), and drawSlot() paints the one slot of it that
 * belongs to the column. Nothing is cached here, so each paint reads the slice anew.
 */
#include "mainwin/privilege_cells.h"

#include "mainwin/cell_tool_tip.h"
#include "mainwin/icon_list.h"
#include "mainwin/paint_helpers.h"

#include <QFontMetrics>
#include <QPainter>

#include <array>

namespace wdx::mainwin {

namespace {

// Entry 0 belongs to column 1, so the order has to stay that of the data columns.
constexpr std::array<QRgb, store::SlotCount> markerColors = {
    0xff008000, // S green
    0xff0000ff, // I blue
    0xffff00ff, // U fuchsia
    0xffff0000, // D red
    0xff000000, // R black
    0xff008000, // X green
};

// Where column 0 puts a name and an icon, from the cell's top-left corner.
constexpr QPoint NameOffset{18, 2};
constexpr QPoint IconOffset{1, 1};
// How far the marker's frame and the grant option's square lie inside the cell.
constexpr int MarkerInset = 5;
// Measured from the marker's frame, not from the cell, so the square lies 5 + 2 = 7 pixels inside
// the cell.
constexpr int OptionInset = 2;

// The size is compared first: for a text shorter than the end the subtraction would wrap around
// and substr() would throw.
bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Selection is tested first and so wins over both the data and the fixed background.
QRgb backgroundOf(GridCoord cell, CellState state) {
    if (state.selected)
        return SelectedBackground;
    if (cell.column >= 1 && cell.row >= 1)
        return DataBackground;
    return FixedBackground;
}

void drawSlot(QPainter& painter, const QRect& rect, int column, const store::PrivSlot& slot,
              const std::string& connectedUser, QRgb background) {
    // Only a granted slot can be foreign. Its background replaces the one passed in, the
    // selection's yellow included.
    const bool foreign = slot.granted && slot.grantor.view() != connectedUser;
    if (foreign)
        background = ForeignBackground;
    painter.fillRect(rect, QColor::fromRgb(background));
    // A slot that is not granted shows the bare background, even if its grant option is set.
    if (!slot.granted)
        return;
    const QColor marker = markerColor(column);
    const QRect frame = shrunk(rect, MarkerInset);
    frameRect(painter, frame, marker);
    if (slot.grantOption)
        painter.fillRect(shrunk(frame, OptionInset), marker);
}

void drawName(QPainter& painter, const QRect& rect, const std::string& name, int icon,
              const IconList& icons, QRgb background) {
    painter.fillRect(rect, QColor::fromRgb(background));
    if (!name.empty()) {
        // Keeps the clip and the pen from reaching later drawing. The clip is intersected with the
        // one already set, so a long name stays inside both.
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.setPen(Qt::black);
        const QPoint origin = rect.topLeft() + NameOffset;
        // drawText() takes the baseline, so the ascent is added to make NameOffset the top of the
        // text.
        painter.drawText(origin.x(), origin.y() + QFontMetrics(painter.font()).ascent(),
                         QString::fromStdString(name));
        painter.restore();
    }
    icons.draw(painter, rect.topLeft() + IconOffset, icon);
}

} // namespace

QColor markerColor(int column) {
    // Outside the data columns the result is an invalid QColor, and the array is not read.
    if (column < 1 || column > store::SlotCount)
        return {};
    return QColor::fromRgb(markerColors[static_cast<std::size_t>(column - 1)]);
}

std::string rowNameOf(const PrivilegeSlice& slice, int row) {
    if (row < 1 || row > slice.rowNameCount())
        return {};
    return slice.rowName(row - 1);
}

CellNames cellNames(const PrivilegeSlice& slice, int row) {
    std::string name = rowNameOf(slice, row);
    if (slice.byObject())
        return {std::move(name), slice.currentObject()};
    return {slice.currentUser(), std::move(name)};
}

store::Privilege* findCellPrivilege(const PrivilegeSlice& slice, int column, int row) {
    if (column < 1 || row < 1)
        return nullptr;
    const CellNames names = cellNames(slice, row);
    if (names.user.empty() || names.object.empty())
        return nullptr;
    return slice.privList().findPrivilege(names.user, names.object);
}

// "SYSDBA" has to come first, since it also ends in "A" and would get Woman. "PETER" gives
// ManWithCap and "ANNA" gives Woman.
int userIcon(std::string_view name) {
    if (name == "SYSDBA")
        return iconIndex(Icon::Sysdba);
    if (endsWith(name, "ER"))
        return iconIndex(Icon::ManWithCap);
    if (endsWith(name, "A"))
        return iconIndex(Icon::Woman);
    return iconIndex(Icon::Man);
}

int catalogueObjectIcon(const store::CatalogueEntry* entry) {
    if (!entry)
        return NoIcon;
    switch (entry->type) {
    case store::ObjectType::Relation:
        return iconIndex(Icon::Table);
    case store::ObjectType::Procedure:
        return iconIndex(Icon::Procedure);
    default:
        return NoIcon;
    }
}

int listEntryIcon(store::ObjectType type) {
    switch (type) {
    case store::ObjectType::Relation:
        return iconIndex(Icon::Table);
    case store::ObjectType::Procedure:
        return iconIndex(Icon::Procedure);
    case store::ObjectType::UserMarker:
        return iconIndex(Icon::Man);
    default:
        return NoIcon;
    }
}

int rowIcon(const PrivilegeSlice& slice, int row) {
    const std::string name = rowNameOf(slice, row);
    // By object a row without a name still gets the Man icon, because userIcon() takes the empty
    // name too; by user it gets none.
    if (slice.byObject())
        return userIcon(name);
    if (name.empty())
        return NoIcon;
    return catalogueObjectIcon(slice.objectCatalogue().find(name));
}

void sgDrawCell(QPainter& painter, const PrivilegeSlice& slice, const IconList& icons,
                GridCoord cell, const QRect& rect, CellState state) {
    const QRgb background = backgroundOf(cell, state);
    // Row 0 is tested before column 0, so the corner cell is filled plainly and gets neither name
    // nor icon.
    if (cell.row == 0) {
        painter.fillRect(rect, QColor::fromRgb(background));
    } else if (cell.column == 0) {
        drawName(painter, rect, rowNameOf(slice, cell.row), rowIcon(slice, cell.row), icons,
                 background);
    } else if (const store::Privilege* record =
                   cell.column <= store::SlotCount ? findCellPrivilege(slice, cell.column, cell.row)
                                                   : nullptr) {
        // findCellPrivilege() sets no upper limit for the column; the test against SlotCount
        // before it keeps this index inside the array.
        drawSlot(painter, rect, cell.column,
                 record->current[static_cast<std::size_t>(cell.column - 1)], slice.connectedUser(),
                 background);
    } else {
        painter.fillRect(rect, QColor::fromRgb(background));
    }
    // Drawn last, since each branch above fills the whole cell and would cover the frame.
    if (state.focused)
        frameRect(painter, rect, QColor::fromRgb(FocusFrameColor));
}

void showPrivilegeSlice(DrawGrid& grid, const PrivilegeSlice& slice, const IconList& icons) {
    // The slice is captured by reference and read at each call, so changed privileges show at the
    // next paint without setting the painter again.
    grid.setCellPainter(
        [&slice, &icons](QPainter& painter, GridCoord cell, const QRect& rect, CellState state) {
            sgDrawCell(painter, slice, icons, cell, rect, state);
        });
    grid.setCellToolTip(
        [&slice](GridCoord cell) { return privilegeCellToolTip(slice, cell.column, cell.row); });
}

} // namespace wdx::mainwin
