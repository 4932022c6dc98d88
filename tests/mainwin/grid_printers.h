#pragma once

// Cells and rectangles of the grid in failure messages; found by argument lookup.
#include "mainwin/grid/draw_grid.h"

#include <ostream>

namespace wdx::mainwin {

inline std::ostream& operator<<(std::ostream& out, GridCoord c) {
    return out << "(" << c.column << ", " << c.row << ")";
}
inline std::ostream& operator<<(std::ostream& out, GridRect r) {
    return out << "{" << r.left << ", " << r.top << " to " << r.right << ", " << r.bottom << "}";
}

} // namespace wdx::mainwin
