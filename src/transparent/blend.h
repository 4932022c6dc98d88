#pragma once

// The blend of the semitransparent surfaces: a picture mixed with a colour,
// the picture keeping `transparency` percent of each channel; and the shapes a
// semitransparent window takes while it is dragged and after.

#include "common/color.h"

#include <QImage>
#include <QPalette>

class QColor;
class QPainter;
class QRect;
class QWidget;

namespace wdx::transparent {

// The transparency actually used: the low 16 bits read as an unsigned number,
// anything above 99 as 99 (so negative values give 99 too).
int effectiveTransparency(int transparency);

// Every pixel of a 24-bit picture (three bytes a pixel, blue, green, red)
// mixed with `color`: new = old * T / 100 + (100 - T) * colour / 100 for each
// channel, both divisions truncating. A picture of another format is turned
// into a 24-bit one first. System colours resolve from `palette` (the
// application's when none is given).
void blendBitmap(QImage& bitmap, common::Color color, int transparency);
void blendBitmap(QImage& bitmap, common::Color color, int transparency, const QPalette& palette);

// Blends the rectangle (0, 0, w, h) of a canvas in place: the painter must be
// open on an image (the canvas of a container), in whose pixels the
// rectangle is read through the painter's transformation. What lies outside
// that image, or on a canvas that is not an image, counts as black.
void blendRect(QPainter& canvas, int w, int h, common::Color color, int transparency);
void blendRect(QPainter& canvas, int w, int h, common::Color color, int transparency,
               const QPalette& palette);

// A one-pixel outline along the inside of r, without filling it.
void drawOutline(QPainter& canvas, const QRect& r, const QColor& c);

// A control's tag; the visible children of a window tagged `keepWhileMoving`
// stay on the screen while the window is dragged.
constexpr int keepWhileMoving = -1;
void setTag(QWidget& control, int tag);
int tag(const QWidget& control);

// Shrinks the window's shape to a one-pixel frame along its edge plus the
// rectangles of its visible direct children tagged keepWhileMoving, and
// redraws it at once.
void setDragRegion(QWidget& form);
// Gives the window its whole rectangle as its shape again and redraws it at once.
void restoreRegion(QWidget& form);

} // namespace wdx::transparent
