#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QApplication;
class QWidget;

namespace wdx::look {

// The classic desktop colours the windows were drawn for: button face
// RGB(192,192,192), button shadow RGB(128,128,128), 3D dark shadow black,
// 3D light RGB(223,223,223), button highlight white, window white, text
// black; selections in navy with white text.
QPalette classicPalette();

// "MS Sans Serif" 11 pixels high without anti-aliasing; its bold is drawn
// overstruck, as the classic desktop drew the bold of a bitmap face.
QFont classicFont(bool bold = false);
// The face for widgets that draw their text themselves (edits): its bold
// is taken from an outline face, since such text cannot be overstruck.
QFont classicEditFont(bool bold = false);

// Makes the classic style (ClassicStyle), palette and face the
// application's, so that every window, dialog and message box uses them.
void installClassicStyle(QApplication& application);

// The field colour of an edit, list or grid (its base colour).
void setFieldColor(QWidget& widget, const QColor& color);

} // namespace wdx::look
