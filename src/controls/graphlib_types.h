#pragma once

#include <cstdint>

namespace wdx {

// Horizontal placement of a line of text.
enum TAlignment : std::uint8_t { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// Placement of an item in a rectangle, laid out like the numeric keypad:
// 7 8 9 top row, 4 5 6 middle row, 1 2 3 bottom row. al_None places like
// top-left.
enum TVAlign : std::uint8_t {
    al_None,
    al_Num1,
    al_Num2,
    al_Num3,
    al_Num4,
    al_Num5,
    al_Num6,
    al_Num7,
    al_Num8,
    al_Num9
};

enum TFont3DMode : std::uint8_t { fs_Flat, fs_Raised, fs_Lowered };

enum TFrameMode : std::uint8_t { fm_None, fm_Raise, fm_Lower, fm_LowerBump, fm_RaiseBump };

enum TWallpaperStyle : std::uint8_t { wpNone, wpCenter, wpStretch, wpTile };

enum TWallImageMode : std::uint8_t {
    wi_External,
    wi_HBlue,
    wi_HYellow,
    wi_HSilver,
    wi_LBTN,
    wi_VBlue,
    wi_RBTN,
    wi_VYellow,
    wi_VSilver
};

} // namespace wdx
