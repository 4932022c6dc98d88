#pragma once

#include "controls/graphlib_colors.h"

#include <cstdint>
#include <functional>

class QObject;
class QWidget;

namespace wdx {

// An event handler that is told which object raised it.
using TNotifyEvent = std::function<void(QObject* sender)>;

// How a control is laid out by its container.
enum class TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

// The alignment of any child widget, kept on the widget so that a container
// can lay out decorated and plain widgets alike. Setting it asks the parent to
// lay out its children again (a layout request).
void SetControlAlign(QWidget& w, TAlign align);
TAlign ControlAlign(const QWidget& w);

// The colour of a control. A control that never had a colour of its own
// follows its parent's: the nearest ancestor with an own colour, or else the
// window colour of the palette. Setting a colour also puts it into the
// widget's palette (window role), so children that follow see a palette
// change and repaint.
void SetControlColor(QWidget& w, TColor c);
TColor ControlColor(const QWidget& w);
bool HasOwnColor(const QWidget& w);
// Makes the control follow its parent's colour again.
void ClearControlColor(QWidget& w);

} // namespace wdx
