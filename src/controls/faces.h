#pragma once

// The faces the windows are drawn in. Free faces of the names the windows
// ask for ship with Debian's fonts-wine, in a folder that fontconfig does not
// search, so the program loads them itself.

#include <QFont>
#include <QString>

class QPainter;

namespace wdx::controls {

// How every face of the program draws: without anti-aliasing, so that text
// pixels carry exactly their colour, and letter by letter, without the
// ligatures a face offers ("MS Sans Serif" joins "TM" into "™" and "..."
// into "…"): names are shown as they are.
inline constexpr QFont::StyleStrategy FaceStrategy =
    QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferNoShaping);
// A face of the family at the pixel height, drawn that way.
QFont programFace(const QString& family, int pixelSize);

// The folder of those faces.
QString programFaceFolder();

// Makes "MS Sans Serif" and "Wingdings" known to the application from that
// folder; false when one of them could not be loaded (the font database then
// substitutes another face for it). Loading twice loads once.
bool loadProgramFaces();

// "Wingdings" at the given pixel height, drawn without anti-aliasing; loads
// the program's faces first.
QFont symbolFace(int pixelSize);

// A bitmap face such as "MS Sans Serif" has no bold glyphs, and the font
// engine thickens only outlines: its bold is drawn as the classic desktop
// drew it, each glyph twice, one pixel apart, with one pixel more between
// characters.
bool needsOverstrike(const QFont& font);
// The face in bold; for a bitmap face with the extra pixel per character,
// so that its metrics measure the overstruck text.
QFont boldFace(QFont face);
// Text with its baseline's left end at (x, y) in the painter's font,
// overstruck when that font needs it.
void drawTextLine(QPainter& painter, int x, int y, const QString& text);

} // namespace wdx::controls
