/*
 * Paints the privilege grid and ties a DrawGrid to a GridModel. showGridModel sizes the grid,
 * installs a painter and a tooltip callback and connects the model's two signals. A paint then
 * runs through sgDrawCell, which picks a background, sends the cell to the name, slot or plain
 * branch by its position, and draws the focus frame last so that nothing covers it. The callbacks
 * read the model at the time of the paint and keep no copy, so a changed model needs no more than
 * a repaint.
 */
#include "mainwin/grid/privilege_cells.h"

#include "mainwin/grid/grid_model.h"
#include "mainwin/grid/icon_list.h"
#include "mainwin/grid/paint_helpers.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace wdx::mainwin {

namespace {

// Where column 0 puts a name and an icon, from the cell's top-left corner.
constexpr QPoint NameOffset{18, 2};
// An icon of 16 pixels covers offsets 1 to 16, so a name starting at 18 leaves one clear pixel
// between them.
constexpr QPoint IconOffset{1, 1};
// How far the marker's frame and the grant option's square lie inside the cell.
constexpr int MarkerInset = 5;
constexpr int OptionInset = 2;

// Selection is tested first, so it colours fixed cells too; otherwise row 0 and column 0 are grey.
QRgb backgroundOf(GridCoord cell, CellState state) {
    if (state.selected)
        return SelectedBackground;
    if (cell.column >= 1 && cell.row >= 1)
        return DataBackground;
    return FixedBackground;
}

// Every other pixel of the rectangle's edge: a grant on some columns only.
void dottedFrame(QPainter& painter, const QRect& r, const QColor& color) {
    // A square of 9 pixels paints offsets 0, 2, 4, 6 and 8 and so ends on its corner. One of 8
    // stops at 6, and the top pixel of the right edge comes from the second loop.
    for (int x = r.left(); x <= r.right(); x += 2) {
        painter.fillRect(x, r.top(), 1, 1, color);
        painter.fillRect(x, r.bottom(), 1, 1, color);
    }
    for (int y = r.top(); y <= r.bottom(); y += 2) {
        painter.fillRect(r.left(), y, 1, 1, color);
        painter.fillRect(r.right(), y, 1, 1, color);
    }
}

// The marker's square, as far inside the cell's top and bottom as first
// drawn and in the middle across, however wide the column.
QRect markerFrame(const QRect& cell) {
    // A cell 19 pixels high gives a square of 19 - 10 = 9. At a height of 10 or less the size is 0
    // and no frame is drawn.
    const int size = std::max(0, cell.height() - 2 * MarkerInset);
    return {cell.left() + (cell.width() - size) / 2, cell.top() + MarkerInset, size, size};
}

} // namespace

void drawSlotCell(QPainter& painter, const QRect& rect, const CellValue& value,
                  const QColor& marker, QRgb background) {
    // Grey replaces whatever the caller passed, the yellow of a selected cell included.
    if (value.foreign)
        background = ForeignBackground;
    painter.fillRect(rect, QColor::fromRgb(background));
    // What a save would send, granted or revoked: a corner clear of the marker.
    if (value.pending)
        drawPendingMark(painter, rect);
    // A kind that does not apply: lightly hatched, never a marker.
    if (value.notApplicable && !value.granted) {
        painter.fillRect(rect, QBrush(QColor::fromRgb(NotApplicableHatch), Qt::BDiagPattern));
        return;
    }
    // A slot not granted ends here, so a pending revocation shows just its corner mark.
    if (!value.granted)
        return;
    const QRect frame = markerFrame(rect);
    if (value.onSomeColumns)
        dottedFrame(painter, frame, marker);
    else
        frameRect(painter, frame, marker);
    // The square goes inside a solid or a dotted frame alike: a frame of 9 pixels holds one of 5.
    if (value.grantOption)
        painter.fillRect(shrunk(frame, OptionInset), marker);
}

namespace {

void drawName(QPainter& painter, const QRect& rect, const RowHeading& heading,
              const IconList& icons, QRgb background) {
    painter.fillRect(rect, QColor::fromRgb(background));
    if (!heading.text.isEmpty()) {
        painter.save();
        // Intersecting keeps any clip already set on the painter, and a long name stays out of the
        // next cell. The restore below must follow, or later cells would be clipped to this one.
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.setPen(Qt::black);
        const QPoint origin = rect.topLeft() + NameOffset;
        // drawText takes the baseline, so the ascent is added to put the top of the text at the
        // offset.
        painter.drawText(origin.x(), origin.y() + QFontMetrics(painter.font()).ascent(),
                         heading.text);
        painter.restore();
    }
    icons.draw(painter, rect.topLeft() + IconOffset, heading.icon);
}

} // namespace

void drawPendingMark(QPainter& painter, const QRect& rect) {
    // Row y starts y pixels further right and is y pixels shorter: widths 5, 4, 3, 2, 1, all
    // ending at the cell's right edge.
    for (int y = 0; y < PendingMarkSize; ++y)
        painter.fillRect(rect.right() - PendingMarkSize + 1 + y, rect.top() + y,
                         PendingMarkSize - y, 1, QColor::fromRgb(PendingMarkColor));
}

void sgDrawCell(QPainter& painter, const GridModel& model, const IconList& icons, GridCoord cell,
                const QRect& rect, CellState state) {
    const QRgb background = backgroundOf(cell, state);
    if (cell.row == 0) {
        painter.fillRect(rect, QColor::fromRgb(background));
    } else if (cell.column == 0) {
        drawName(painter, rect, model.rowHeading(cell.row - 1), icons, background);
    } else if (cell.column <= model.columnCount()) {
        const int column = cell.column - 1;
        drawSlotCell(painter, rect, model.cell(cell.row - 1, column),
                     model.columnHeading(column).marker, background);
    } else {
        painter.fillRect(rect, QColor::fromRgb(background));
    }
    if (state.focused)
        frameRect(painter, rect, QColor::fromRgb(FocusFrameColor));
}

void showGridModel(DrawGrid& grid, const GridModel& model, const IconList& icons) {
    const auto takeRows = [&grid, &model] {
        // An empty model still gets one data row, so it must be able to answer for its row 0.
        grid.setRowCount(DrawGrid::FixedRows + std::max(1, model.rowCount()));
        grid.updateAll();
    };
    // Columns are counted once here, while rowsChanged recounts the rows; a model whose column
    // count changes needs another call.
    grid.setColumnCount(DrawGrid::FixedColumns + model.columnCount());
    takeRows();
    grid.setCellPainter(
        [&model, &icons](QPainter& painter, GridCoord cell, const QRect& rect, CellState state) {
            sgDrawCell(painter, model, icons, cell, rect, state);
        });
    grid.setCellToolTip([&model](GridCoord cell) {
        if (cell.column < DrawGrid::FixedColumns || cell.row < DrawGrid::FixedRows)
            return QString();
        return model.cellHint(cell.row - DrawGrid::FixedRows, cell.column - DrawGrid::FixedColumns);
    });
    // The grid is the receiver of both connections, so they end with either object.
    QObject::connect(&model, &GridModel::changed, &grid, &DrawGrid::updateAll);
    QObject::connect(&model, &GridModel::rowsChanged, &grid, takeRows);
}

} // namespace wdx::mainwin
