#pragma once

#include "mainwin/draw_grid.h"
#include "mainwin/privilege_slice.h"
#include "store/object_type.h"
#include "store/privilege.h"

#include <QColor>

#include <string>
#include <string_view>

class QPainter;
class QRect;

namespace wdx::mainwin {

class IconList;

// Colours of the cells.
inline constexpr QRgb SelectedBackground = 0xffffff00; // yellow
inline constexpr QRgb DataBackground = 0xffffffff;     // white
inline constexpr QRgb FixedBackground = 0xffdcdcdc;    // RGB(220,220,220)
// A slot granted by someone other than the connected user.
inline constexpr QRgb ForeignBackground = 0xffdcdcdc;
inline constexpr QRgb FocusFrameColor = 0xffff0000;

// The marker colour of data column 1 to 6 (S, I, U, D, R, X).
QColor markerColor(int column);

// The user and the object a data row stands for.
struct CellNames {
    std::string user;
    std::string object;
};

// The name of a row: entry row - 1 of the rows' list, empty beyond its end
// (the single row shown for an empty list) and for the fixed row.
std::string rowNameOf(const PrivilegeSlice& slice, int row);
// The user and object of the cells of a row: by user the current user and
// the row's object, by object the row's user and the current object.
CellNames cellNames(const PrivilegeSlice& slice, int row);
// The store's record for the user and object of a cell; null for a column
// or row below 1, and when the user or the object is empty or has none.
store::Privilege* findCellPrivilege(const PrivilegeSlice& slice, int column, int row);

// The icon table. Names are compared exactly, case included, in this order:
// "SYSDBA" gives Sysdba; a name ending in "ER" gives ManWithCap; one ending
// in "A" gives Woman; any other name, the empty one too, gives Man.
int userIcon(std::string_view name);
// An object row by the type that the catalogue holds for its name: relation
// Table, procedure Procedure, any other type or no entry NoIcon.
int catalogueObjectIcon(const store::CatalogueEntry* entry);
// An object list entry by its stored type: relation Table, procedure
// Procedure, the user marker Man, any other type NoIcon.
int listEntryIcon(store::ObjectType type);
// The icon of column 0 of a row: by object the user icon of the row's name,
// by user the catalogue icon of the row's object.
int rowIcon(const PrivilegeSlice& slice, int row);

// Paints a cell of the privilege grid (SGDrawCell): the background, a
// slot's marker, column 0's name and icon, and last the focus frame.
void sgDrawCell(QPainter& painter, const PrivilegeSlice& slice, const IconList& icons,
                GridCoord cell, const QRect& rect, CellState state);

// Makes the grid paint the slice with sgDrawCell and show each data cell's
// tooltip. The slice and the icons must outlive the grid's use of them.
void showPrivilegeSlice(DrawGrid& grid, const PrivilegeSlice& slice, const IconList& icons);

} // namespace wdx::mainwin
