#pragma once

#include <cstdint>

// Colour values as plain numbers, shared by the controls and the markup parser;
// resolving system colours against a palette is the controls' business.
namespace wdx::common {

// A colour as the controls keep it: an explicit colour 0x00BBGGRR, or a
// reference to a system colour (high byte 0xFF, low byte the system colour's
// index) that is resolved from the widget's palette when drawing.
using Color = std::uint32_t;

constexpr Color rgb(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int redOf(Color c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(Color c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(Color c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// The named colours, and the system colours by their index.
namespace colors {

inline constexpr Color Black = rgb(0, 0, 0);
inline constexpr Color Maroon = rgb(128, 0, 0);
inline constexpr Color Green = rgb(0, 128, 0);
inline constexpr Color Navy = rgb(0, 0, 128);
inline constexpr Color Teal = rgb(0, 128, 128);
inline constexpr Color Gray = rgb(128, 128, 128);
inline constexpr Color Silver = rgb(192, 192, 192);
inline constexpr Color Red = rgb(255, 0, 0);
inline constexpr Color Blue = rgb(0, 0, 255);
inline constexpr Color Yellow = rgb(255, 255, 0);
inline constexpr Color Aqua = rgb(0, 255, 255);
inline constexpr Color White = rgb(255, 255, 255);

// "No colour": nothing is drawn in it.
inline constexpr Color None = 0x1FFFFFFF;

inline constexpr Color SystemColor = 0xFF000000;
inline constexpr Color Window = SystemColor | 5;
inline constexpr Color WindowText = SystemColor | 8;
inline constexpr Color Highlight = SystemColor | 13;
inline constexpr Color HighlightText = SystemColor | 14;
inline constexpr Color BtnFace = SystemColor | 15;
inline constexpr Color BtnShadow = SystemColor | 16;
inline constexpr Color GrayText = SystemColor | 17;
inline constexpr Color BtnText = SystemColor | 18;
inline constexpr Color BtnHighlight = SystemColor | 20;
inline constexpr Color DkShadow3D = SystemColor | 21;
inline constexpr Color Light3D = SystemColor | 22;
inline constexpr Color InfoText = SystemColor | 23;
inline constexpr Color InfoBk = SystemColor | 24;

} // namespace colors

constexpr bool isSystemColor(Color c) {
    return (c & 0xFF000000) == colors::SystemColor;
}

} // namespace wdx::common
