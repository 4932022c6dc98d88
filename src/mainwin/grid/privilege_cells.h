#pragma once

#include "mainwin/grid/draw_grid.h"

#include <QRgb>

class QPainter;
class QColor;
class QRect;

namespace wdx::mainwin {

class GridModel;
struct CellValue;
class IconList;

// Colours of the cells.
inline constexpr QRgb SelectedBackground = 0xffffff00; // yellow
inline constexpr QRgb DataBackground = 0xffffffff;     // white
inline constexpr QRgb FixedBackground = 0xffdcdcdc;    // RGB(220,220,220)
// A slot granted by someone other than the connected user.
inline constexpr QRgb ForeignBackground = 0xffdcdcdc;
inline constexpr QRgb FocusFrameColor = 0xffff0000;
// The hatch of a cell whose kind does not apply to its object.
inline constexpr QRgb NotApplicableHatch = 0xffd0d0d0;
// The corner of a cell whose slot a save would send (pending): orange, which
// no marker and not the focus frame has.
inline constexpr QRgb PendingMarkColor = 0xffff8000;
// The pending mark: a right triangle in the cell's top-right corner, its
// legs this long.
inline constexpr int PendingMarkSize = 5;
// The pending mark in the cell's rectangle; the effective views mark the
// cells a save changes with it too.
void drawPendingMark(QPainter& painter, const QRect& rect);

// A data cell as the grid paints it: the background (grey when foreign),
// the pending mark, the hatch of a kind that does not apply, the marker in
// its colour. The legend draws its samples with it.
void drawSlotCell(QPainter& painter, const QRect& rect, const CellValue& value,
                  const QColor& marker, QRgb background);

// Paints a cell of the grid (SGDrawCell) from the model: the background, a
// granted cell's marker in its column's colour, the mark of a pending
// change, column 0's name and icon, and last the focus frame. Grid row r and column c are the
// model's row r - 1 and column c - 1.
void sgDrawCell(QPainter& painter, const GridModel& model, const IconList& icons, GridCoord cell,
                const QRect& rect, CellState state);

// Makes the grid show the model: one data column per model column, the
// model's rows (at least one), its cells painted with sgDrawCell and its
// hints as the cells' tooltips; the grid repaints when the model changes.
// The model and the icons must outlive the grid's use of them.
void showGridModel(DrawGrid& grid, const GridModel& model, const IconList& icons);

} // namespace wdx::mainwin
