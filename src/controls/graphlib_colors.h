#pragma once

#include "controls/graphlib_color_values.h"

#include <QColor>
#include <QPalette>

namespace wdx {

// The explicit colour of c: system colours resolved from the palette's active group.
TColor ColorToRGB(TColor c, const QPalette& palette);
// As ColorToRGB, as a QColor (clNone gives a transparent colour).
QColor ToQColor(TColor c, const QPalette& palette);
// An explicit colour from a QColor (alpha dropped).
TColor FromQColor(const QColor& c);

} // namespace wdx
