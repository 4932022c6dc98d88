/*
 * Loads the program's fonts and decides how bold text is measured and drawn. symbolFace loads them
 * itself; programFace only names a family, so loadProgramFaces should run before it. boldFace and
 * drawTextLine both ask needsOverstrike, which keeps text widths and drawing in agreement.
 */
#include "controls/faces.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>

namespace wdx::controls {

namespace {

bool loadFace(const QString& file) {
    // The font database returns -1 on failure, so an id of 0 is a success.
    return QFontDatabase::addApplicationFont(QDir(programFaceFolder()).filePath(file)) >= 0;
}

} // namespace

QFont programFace(const QString& family, int pixelSize) {
    QFont face(family);
    face.setPixelSize(pixelSize);
    face.setStyleStrategy(FaceStrategy);
    return face;
}

QString programFaceFolder() {
    return QStringLiteral("/usr/share/wine/fonts");
}

bool loadProgramFaces() {
    // The single & runs both loads even if the first fails, where && would skip the second. The
    // static keeps the result, so a failure is not retried.
    static const bool loaded =
        loadFace(QStringLiteral("ms_sans_serif.ttf")) & loadFace(QStringLiteral("wingding.ttf"));
    return loaded;
}

QFont symbolFace(int pixelSize) {
    loadProgramFaces();
    return programFace(QStringLiteral("Wingdings"), pixelSize);
}

bool needsOverstrike(const QFont& font) {
    // The face actually drawn: a missing one, or a bitmap face where
    // outlines are asked for, is replaced by another.
    return font.bold() && !(font.styleStrategy() & QFont::ForceOutline) &&
           !QFontDatabase::isScalable(QFontInfo(font).family());
}

QFont boldFace(QFont face) {
    // Bold must be set first, because needsOverstrike is false for any face that is not bold.
    face.setBold(true);
    if (needsOverstrike(face))
        face.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return face;
}

void drawTextLine(QPainter& painter, int x, int y, const QString& text) {
    painter.drawText(x, y, text);
    if (needsOverstrike(painter.font()))
        painter.drawText(x + 1, y, text);
}

} // namespace wdx::controls
