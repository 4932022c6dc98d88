#pragma once

#include "common/color.h"
#include "controls/panel_edges.h"

#include <QString>

class QAbstractScrollArea;
class QRect;
class QWidget;

namespace wdx::controls {
class DropDownList;
class VButton;
class VLabel;
class VPanel;
class VShadow;
} // namespace wdx::controls

namespace wdx::mainwin {

// The parts the windows of the privileges are made of, in their common
// look: strips, shadows, buttons, caption plates, titles and lists.

// The grey of the strips.
inline constexpr common::Color StripColor = common::rgb(225, 225, 225);

// A strip with a flat border on the sides given (none: no border).
controls::VPanel* groupPanel(QWidget* parent, const char* name, const QRect& place,
                             controls::PanelSides sides, common::Color color);
// A drop shadow behind the control, on the background that holds both.
controls::VShadow* shadowBehind(QWidget* background, QWidget* control);

// The look every decorated button of the windows shares: lowered,
// transparent, centred caption, no shortcut caption.
void commonLook(controls::VButton& button);
// A command button: raised bordered frame on the button stripes, the
// caption in detectColor under the mouse.
void commandLook(controls::VButton& button, common::Color detectColor);
// "...", ">>" and the drop button turn red under the mouse, all others blue.
controls::VButton* commandButton(QWidget* parent, const char* name, const QRect& place,
                                 const QString& caption, const QString& hint);
// A button used as a label: the common look, no frame, no mouse.
controls::VButton* captionPlate(QWidget* parent, const char* name);
// A bold red title, centred.
controls::VLabel* titleLabel(QWidget* parent, const char* name, const QRect& place,
                             const QString& caption);

controls::DropDownList* dropDownList(QWidget* parent, const char* name, bool bold);
// A bold list inside a clipping frame that hides the list's own border.
controls::DropDownList* framedList(QWidget* parent, const char* frameName, const QRect& place,
                                   const char* name);

// A scroll bar in the button face colours, not in those of the window that
// its list lies on.
void classicScrollBar(QAbstractScrollArea& area);

// Data column c of a grid header is alternately 19 and 17 pixels wide,
// with its line.
constexpr int headerColumnWidth(int column) {
    return column % 2 == 0 ? 19 : 17;
}

} // namespace wdx::mainwin
