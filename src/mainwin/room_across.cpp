#include "mainwin/room_across.h"

#include <algorithm>

namespace wdx::mainwin {

namespace {

// The columns' widths when each widens by `by`, up to the readable width.
std::vector<int> widened(const std::vector<int>& firstWidths, int by, int readableWidth) {
    std::vector<int> widths;
    widths.reserve(firstWidths.size());
    for (const int first : firstWidths)
        widths.push_back(std::max(first, std::min(first + by, readableWidth)));
    return widths;
}

int added(const std::vector<int>& widths, const std::vector<int>& firstWidths) {
    int sum = 0;
    for (std::size_t c = 0; c < widths.size(); ++c)
        sum += widths[c] - firstWidths[c];
    return sum;
}

// The largest widening whose columns fit in the room.
int widestFitting(const std::vector<int>& firstWidths, int room, int readableWidth) {
    int low = 0;
    int high = std::max(0, readableWidth);
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (added(widened(firstWidths, mid, readableWidth), firstWidths) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

} // namespace

RoomAcross splitRoomAcross(int room, const std::vector<int>& firstWidths, int readableWidth) {
    room = std::max(0, room);
    RoomAcross split;
    // A quarter each, taken so that the columns' room never shrinks as the
    // room grows.
    split.side = std::min(room / 4, SideRoomLimit);
    split.name = std::min((room - split.side) / 3, NameRoomLimit);
    const int columnsRoom = room - split.side - split.name;
    split.columns =
        widened(firstWidths, widestFitting(firstWidths, columnsRoom, readableWidth), readableWidth);
    // What the columns could not take, and the pixels that do not share out
    // evenly among them.
    split.name += columnsRoom - added(split.columns, firstWidths);
    return split;
}

} // namespace wdx::mainwin
