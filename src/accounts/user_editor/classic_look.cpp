#include "user_editor/classic_look.h"

#include "controls/canvas.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace wdx::user_editor {

namespace {

const char* const fontFolder = "/usr/share/wine/fonts/";
const QString sansSerif = QStringLiteral("MS Sans Serif");
const QString symbols = QStringLiteral("Wingdings");

bool sansSerifLoaded = false;

// The colours of the classic desktop, in the roles through which the
// controls resolve the system colours.
QPalette classicPalette() {
    const QColor face(192, 192, 192);
    const QColor shadow(128, 128, 128);
    QPalette p;
    p.setColor(QPalette::Button, face);
    p.setColor(QPalette::Window, face);
    p.setColor(QPalette::Light, Qt::white);                // button highlight
    p.setColor(QPalette::Midlight, QColor(223, 223, 223)); // 3D light
    p.setColor(QPalette::Mid, shadow);
    p.setColor(QPalette::Dark, shadow);      // button shadow
    p.setColor(QPalette::Shadow, Qt::black); // 3D dark shadow
    p.setColor(QPalette::Base, Qt::white);   // window
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::ButtonText, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0, 0, 128));
    p.setColor(QPalette::HighlightedText, Qt::white);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, shadow);
    return p;
}

} // namespace

void loadClassicFonts() {
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    const QString folder = QString::fromLatin1(fontFolder);
    sansSerifLoaded =
        QFontDatabase::addApplicationFont(folder + QStringLiteral("ms_sans_serif.ttf")) >= 0;
    QFontDatabase::addApplicationFont(folder + QStringLiteral("wingding.ttf"));
}

QFont classicFont(bool bold) {
    loadClassicFonts();
    QFont face = controls::defaultFontFace();
    if (sansSerifLoaded)
        face.setFamily(sansSerif);
    face.setPixelSize(11);
    face.setBold(bold);
    // The face's own bitmaps draw its regular weight crisply but have no
    // bold; its bold is made from the outlines.
    face.setStyleStrategy(bold ? QFont::StyleStrategy(QFont::NoAntialias | QFont::ForceOutline)
                               : QFont::NoAntialias);
    return face;
}

QFont symbolFont(int pixelHeight) {
    loadClassicFonts();
    QFont face(symbols);
    face.setPixelSize(pixelHeight);
    face.setStyleStrategy(QFont::NoAntialias);
    return face;
}

void installClassicStyle(QApplication& application) {
    loadClassicFonts();
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows")))
        application.setStyle(style); // the application takes it
    application.setPalette(classicPalette());
}

} // namespace wdx::user_editor
