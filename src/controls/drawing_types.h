#pragma once

#include <cstdint>

namespace wdx::controls {

// Placement of an item in a rectangle, laid out like the numeric keypad:
// 7 8 9 top row, 4 5 6 middle row, 1 2 3 bottom row. None places like
// top-left.
enum class VAlign : std::uint8_t { None, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9 };

enum class Font3DMode : std::uint8_t { Flat, Raised, Lowered };

enum class FrameMode : std::uint8_t { None, Raise, Lower, LowerBump, RaiseBump };

enum class WallpaperStyle : std::uint8_t { None, Center, Stretch, Tile };

enum class WallImageMode : std::uint8_t {
    External,
    HBlue,
    HYellow,
    HSilver,
    LBtn,
    VBlue,
    RBtn,
    VYellow,
    VSilver
};

// The border of a frame or of a plain panel: none, or a one-pixel line.
enum class BorderStyle : std::uint8_t { None, Single };

} // namespace wdx::controls
