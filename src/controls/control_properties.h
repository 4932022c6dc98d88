#pragma once

#include "controls/palette_colors.h"

#include <cstdint>

class QWidget;

namespace wdx::controls {

// How a control is laid out by its container.
enum class Align : std::uint8_t { None, Top, Bottom, Left, Right, Client };

// The alignment of any child widget, kept on the widget so that a container
// can lay out decorated and plain widgets alike. Setting it asks the parent to
// lay out its children again (a layout request).
void setControlAlign(QWidget& w, Align align);
Align controlAlign(const QWidget& w);

// The colour of a control. A control that never had a colour of its own
// follows its parent's: the nearest ancestor with an own colour, or else the
// window colour of the palette. Setting a colour also puts it into the
// widget's palette (window role), so children that follow see a palette
// change and repaint.
void setControlColor(QWidget& w, common::Color c);
common::Color controlColor(const QWidget& w);
bool hasOwnColor(const QWidget& w);
// Makes the control follow its parent's colour again.
void clearControlColor(QWidget& w);
// With follow, as clearControlColor; without, the colour it shows now becomes
// its own.
void followParentColor(QWidget& w, bool follow);

// The control's own enabled flag, whatever its containers': a control set
// enabled inside a disabled panel keeps its enabled look.
bool ownEnabled(const QWidget& w);

} // namespace wdx::controls
