// How the room across a grown window is shared between the grid's name
// column, its privilege columns and the side column.
#include "mainwin/room_across.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace wdx::mainwin {
namespace {

const std::vector<int> elevenColumns(11, 17);
constexpr int readable = 70;

int columnsAdded(const RoomAcross& split, const std::vector<int>& first) {
    int sum = 0;
    for (std::size_t c = 0; c < first.size(); ++c)
        sum += split.columns[c] - first[c];
    return sum;
}

TEST(RoomAcross, SharesOutTheRoomAsTheTableSays) {
    struct Case {
        int room;
        int name;
        int column; // every column's width
        int side;
    };
    const Case cases[] = {
        // The smallest window: nothing moves.
        {0, 0, 17, 0},
        {-40, 0, 17, 0},
        // Too little to widen eleven columns by a pixel: the name column takes it.
        {10, 2 + 6, 17, 2},
        // A quarter to the lists, a quarter to the names, the rest to the columns
        // in whole pixels each, what does not share out evenly to the names.
        {100, 25 + 6, 21, 25},
        {400, 100 + 2, 35, 100},
        // The lists and the names stop at their limits; the columns go on.
        {700, NameRoomLimit + 2, 58, SideRoomLimit},
        // Every column readable: the rest goes to the names, not to the lists.
        {2000, 2000 - SideRoomLimit - 11 * (readable - 17), readable, SideRoomLimit},
    };
    for (const Case& c : cases) {
        const RoomAcross split = splitRoomAcross(c.room, elevenColumns, readable);
        EXPECT_EQ(split.name, c.name) << c.room;
        EXPECT_EQ(split.side, c.side) << c.room;
        EXPECT_EQ(split.columns, std::vector<int>(11, c.column)) << c.room;
    }
}

TEST(RoomAcross, EveryPixelGoesSomewhereAndNothingShrinksAsTheRoomGrows) {
    const std::vector<int> first = {19, 17, 50, 17};
    RoomAcross before = splitRoomAcross(0, first, 40);
    for (int room = 0; room <= 1500; ++room) {
        const RoomAcross split = splitRoomAcross(room, first, 40);
        ASSERT_EQ(split.columns.size(), first.size());
        EXPECT_EQ(split.name + split.side + columnsAdded(split, first), room) << room;
        for (std::size_t c = 0; c < first.size(); ++c) {
            // Never narrower than first drawn, never wider than readable
            // (a column that starts wider stays as it is).
            EXPECT_GE(split.columns[c], first[c]) << room;
            EXPECT_LE(split.columns[c], std::max(first[c], 40)) << room;
            EXPECT_GE(split.columns[c], before.columns[c]) << room;
        }
        EXPECT_GE(split.name, before.name - static_cast<int>(first.size())) << room;
        EXPECT_GE(split.side, before.side) << room;
        before = split;
    }
    EXPECT_EQ(before.columns, (std::vector<int>{40, 40, 50, 40}));
}

} // namespace
} // namespace wdx::mainwin
