#pragma once

#include <vector>

namespace wdx::mainwin {

// How the room across beyond the window's smallest size is shared between
// the grid and the side column. The privilege columns widen, all alike,
// until they are wide enough for the words of their headers; the name
// column and the lists take a share of their own, each up to a width that
// is enough for long names, and the name column takes what the columns
// leave over.
struct RoomAcross {
    // Added to the grid's name column.
    int name = 0;
    // The width of each data column, without its line.
    std::vector<int> columns;
    // Added to the side column: the lists and their strips.
    int side = 0;
};

// The lists grow by a quarter of the room until they are this much wider
// than at the smallest size (320 pixels, a long name with its icon and tick).
inline constexpr int SideRoomLimit = 127;
// The name column grows by another quarter up to this much, beyond what the
// columns leave over.
inline constexpr int NameRoomLimit = 120;

// `firstWidths`: the data columns' widths at the smallest size;
// `readableWidth`: the width at which they stop widening (a narrower first
// width stays as it is). The shares add up to `room` (at least 0) exactly.
RoomAcross splitRoomAcross(int room, const std::vector<int>& firstWidths, int readableWidth);

} // namespace wdx::mainwin
