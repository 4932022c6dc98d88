#pragma once

// Places in a grid of cells, apart from the grid widget: what the editing
// rules and the painters of cells need of the grid.
#include <algorithm>

namespace wdx::mainwin {

// A cell of the grid by column and row, both counted from 0 with the fixed
// row and column included.
struct GridCoord {
    int column = 0;
    int row = 0;
    friend bool operator==(const GridCoord&, const GridCoord&) = default;
};

// A rectangle of cells, both corners included.
struct GridRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // The rectangle spanned by two cells, in any order.
    static GridRect spanning(GridCoord a, GridCoord b) {
        return {std::min(a.column, b.column), std::min(a.row, b.row), std::max(a.column, b.column),
                std::max(a.row, b.row)};
    }
    bool contains(GridCoord cell) const {
        return cell.column >= left && cell.column <= right && cell.row >= top && cell.row <= bottom;
    }
    GridCoord topLeft() const { return {left, top}; }
    GridCoord bottomRight() const { return {right, bottom}; }
    friend bool operator==(const GridRect&, const GridRect&) = default;
};

} // namespace wdx::mainwin
