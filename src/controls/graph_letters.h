#pragma once

// The built-in 16 x 16 monochrome glyphs that a button can show instead of
// its caption.

#include "controls/canvas.h"
#include "controls/palette_colors.h"

#include <array>
#include <cstdint>

namespace wdx::controls {

constexpr int glyphCount = 30;
constexpr int glyphSize = 16;

// Row masks, top row first; bit 15 is the leftmost pixel.
using Glyph = std::array<std::uint16_t, glyphSize>;
const Glyph& glyph(int index);

// Sets the pixels of glyph index (0..29) in colour with the glyph's top-left
// at (x, y); unset bits leave the canvas alone. False, drawing nothing, for
// any other index.
bool drawGlyph(const Canvas& canvas, int x, int y, common::Color colour, int index);
// The glyph in shadowColour offset by delta right and down (also for delta
// 0), then in colour at (x, y); the result of the second drawing.
bool drawGlyphShadowed(const Canvas& canvas, int x, int y, common::Color shadowColour,
                       common::Color colour, int index, int delta);

} // namespace wdx::controls
