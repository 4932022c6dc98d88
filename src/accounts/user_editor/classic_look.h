#pragma once

#include <QFont>

class QApplication;

namespace wdx::user_editor {

// The faces the windows are drawn in: Debian's fonts-wine ships free faces
// named "MS Sans Serif" and "Wingdings" outside fontconfig's path, so they are
// loaded from there when present; otherwise the controls' own face stands in.

// Loads the faces once per process; later calls do nothing.
void loadClassicFonts();
// "MS Sans Serif" of height 11 (or the stand-in), without anti-aliasing.
QFont classicFont(bool bold = false);
// "Wingdings" of the given pixel height; the symbol captions check what it holds.
QFont symbolFont(int pixelHeight);

// Qt's "Windows" style with the classic desktop colours for the standard
// widgets (edits, combo boxes, message boxes) of the whole application.
void installClassicStyle(QApplication& application);

} // namespace wdx::user_editor
