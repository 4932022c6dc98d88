#pragma once

// The built-in 16 x 16 monochrome glyphs that a button can show instead of
// its caption.

#include "controls/Canvas.h"
#include "controls/graphlib_colors.h"

#include <array>
#include <cstdint>

namespace wdx {

constexpr int GlyphCount = 30;
constexpr int GlyphSize = 16;

// Row masks, top row first; bit 15 is the leftmost pixel.
using TGlyph = std::array<std::uint16_t, GlyphSize>;
const TGlyph& Glyph(int index);

// Sets the pixels of glyph index (0..29) in colour with the glyph's top-left
// at (x, y); unset bits leave the canvas alone. False, drawing nothing, for
// any other index.
bool DrawGlyph(const TCanvas& canvas, int x, int y, TColor colour, int index);
// The glyph in shadowColour offset by delta right and down (also for delta
// 0), then in colour at (x, y); the result of the second drawing.
bool DrawGlyphShadowed(const TCanvas& canvas, int x, int y, TColor shadowColour, TColor colour,
                       int index, int delta);

} // namespace wdx
