#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

namespace wdx::mainwin {

// The classic desktop colours the windows were drawn for: button face
// RGB(192,192,192), button shadow RGB(128,128,128), 3D dark shadow black,
// 3D light RGB(223,223,223), button highlight white, window white, text
// black; selections in navy with white text.
QPalette classicPalette();

// The windows' face, "MS Sans Serif" 11 pixels high without anti-aliasing.
QFont windowFont(bool bold = false);

// Loads the program's faces and makes the classic style, palette and face
// the application's, so that every window, dialog and message box uses them.
void applyClassicLook();

// The field colour of an edit, list or grid (its base colour).
void setFieldColor(QWidget& widget, const QColor& color);

} // namespace wdx::mainwin
