#pragma once

// The drawing toolkit of the decorated controls: colour arithmetic, the
// built-in wallpaper images, the keypad placement grid, 3D text and the
// button face frame. The style objects live in styles.h.

#include "controls/canvas.h"
#include "controls/drawing_types.h"
#include "controls/palette_colors.h"
#include "controls/styles.h"

#include <QImage>
#include <QPalette>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <span>

namespace wdx::controls {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    constexpr bool operator==(const Rgb&) const = default;
};

// The channels of c, a system colour resolved from the palette first
// (the application's palette when none is given).
Rgb splitColor(common::Color c);
Rgb splitColor(common::Color c, const QPalette& palette);
// Each channel moved percent (0..100) of the way to 255, or to 0; truncating.
common::Color lightenColor(common::Color c, int percent);
common::Color lightenColor(common::Color c, int percent, const QPalette& palette);
common::Color darkenColor(common::Color c, int percent);
common::Color darkenColor(common::Color c, int percent, const QPalette& palette);

// Fills every column (horzGradient) or row (vertGradient) in one colour, from
// the start colour towards the end colour, which is approached but never
// reached: step (end - start) / size, values rounded half to even.
void horzGradient(QImage& bitmap, double r0, double g0, double b0, double r1, double g1, double b1);
void vertGradient(QImage& bitmap, double r0, double g0, double b0, double r1, double g1, double b1);
// Makes the bitmap one row per RGB triple of bytes (width unchanged), row i
// in the i-th triple.
void rowStripes(QImage& bitmap, std::span<const std::uint8_t> bytes);

// The built-in image of a mode (16 x 21, made once at start-up); an empty
// image for WallImageMode::External.
const QImage& builtinImage(WallImageMode mode);

// Top-left corner of an item w x h placed in r by the keypad grid, with the
// vertical margin mv and horizontal margin mh at the edges; centring ignores
// the margins.
QPoint alignItem(int w, int h, const Rect& r, int mv, int mh, VAlign align);

// A one-pixel outline on the edge of r: c1 on the left column and the top row,
// c2 on the right column and the bottom row (so it owns the top-right and
// bottom-left corners); r then shrinks by one pixel on every side.
void outline3D(const Canvas& canvas, Rect& r, common::Color c1, common::Color c2);
// The face frame of a button in the canvas brush colour; r becomes the face inside it.
void drawFrameStyle(const Canvas& canvas, Rect& r, const FrameStyle& style);
// A caption in the canvas font colour with an optional shadow copy, placed in
// r by the style's alignment and indents, clipped to r.
void drawText3D(Canvas& canvas, const Font3DStyle& style, const QString& text, const Rect& r);

} // namespace wdx::controls
