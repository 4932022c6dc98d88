#pragma once

#include "common/color.h"

#include <QColor>
#include <QPalette>

namespace wdx::controls {

// The explicit colour of c: system colours resolved from the palette's active group.
common::Color colorToRgb(common::Color c, const QPalette& palette);
// As colorToRgb, as a QColor (colors::None gives a transparent colour).
QColor toQColor(common::Color c, const QPalette& palette);
// An explicit colour from a QColor (alpha dropped).
common::Color fromQColor(const QColor& c);

} // namespace wdx::controls
