#pragma once

// The drawing toolkit of the decorated controls: colour arithmetic, the
// built-in wallpaper images, the keypad placement grid, 3D text and the
// button face frame. The style objects live in graphlib_styles.h.

#include "controls/Canvas.h"
#include "controls/graphlib_colors.h"
#include "controls/graphlib_styles.h"
#include "controls/graphlib_types.h"

#include <QImage>
#include <QPalette>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <span>

namespace wdx {

struct TRGB {
    int Red = 0;
    int Green = 0;
    int Blue = 0;
    constexpr bool operator==(const TRGB&) const = default;
};

// The channels of c, a system colour resolved from the palette first
// (the application's palette when none is given).
TRGB SplitColor(TColor c);
TRGB SplitColor(TColor c, const QPalette& palette);
// Each channel moved percent (0..100) of the way to 255, or to 0; truncating.
TColor LightenColor(TColor c, int percent);
TColor LightenColor(TColor c, int percent, const QPalette& palette);
TColor DarkenColor(TColor c, int percent);
TColor DarkenColor(TColor c, int percent, const QPalette& palette);

// Fills every column (HorzGradient) or row (VertGradient) in one colour, from
// the start colour towards the end colour, which is approached but never
// reached: step (end - start) / size, values rounded half to even.
void HorzGradient(QImage& bitmap, double r0, double g0, double b0, double r1, double g1, double b1);
void VertGradient(QImage& bitmap, double r0, double g0, double b0, double r1, double g1, double b1);
// Makes the bitmap one row per RGB triple of bytes (width unchanged), row i
// in the i-th triple.
void RowStripes(QImage& bitmap, std::span<const std::uint8_t> bytes);

// The built-in image of a mode (16 x 21, made once at start-up); an empty
// image for wi_External.
const QImage& BuiltinImage(TWallImageMode mode);

// Top-left corner of an item w x h placed in r by the keypad grid, with the
// vertical margin mv and horizontal margin mh at the edges; centring ignores
// the margins.
QPoint AlignItem(int w, int h, const TRect& r, int mv, int mh, TVAlign align);

// A one-pixel outline on the edge of r: c1 on the left column and the top row,
// c2 on the right column and the bottom row (so it owns the top-right and
// bottom-left corners); r then shrinks by one pixel on every side.
void Outline3D(const TCanvas& canvas, TRect& r, TColor c1, TColor c2);
// The face frame of a button in the canvas brush colour; r becomes the face inside it.
void DrawFrameStyle(const TCanvas& canvas, TRect& r, const TFrameStyle& style);
// A caption in the canvas font colour with an optional shadow copy, placed in
// r by the style's alignment and indents, clipped to r.
void DrawText3D(TCanvas& canvas, const TFont3DStyle& style, const QString& text, const TRect& r);

} // namespace wdx
