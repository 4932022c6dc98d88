/*
 * Builds the fixed palette and the fonts of the classic look and puts them on the application. The
 * colours are written out here, so they do not follow the desktop's own settings.
 * installClassicStyle uses the other functions to set style, palette and font together, while
 * setFieldColor changes the field of a single widget afterwards.
 */
#include "look/classic_look.h"

#include "controls/canvas.h"
#include "controls/faces.h"
#include "look/classic_style.h"

#include <QApplication>
#include <QWidget>

#include <utility>

namespace wdx::look {

QPalette classicPalette() {
    const QColor face(192, 192, 192);
    const QColor shadow(128, 128, 128);
    QPalette palette;
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, face},
        {QPalette::Button, face},
        {QPalette::Dark, shadow},
        {QPalette::Shadow, Qt::black},
        {QPalette::Midlight, QColor(223, 223, 223)},
        {QPalette::Light, Qt::white},
        {QPalette::Mid, QColor(160, 160, 160)},
        {QPalette::Base, Qt::white},
        {QPalette::AlternateBase, Qt::white},
        {QPalette::Text, Qt::black},
        {QPalette::WindowText, Qt::black},
        {QPalette::ButtonText, Qt::black},
        {QPalette::BrightText, Qt::white},
        {QPalette::Highlight, QColor(0, 0, 128)},
        {QPalette::HighlightedText, Qt::white},
        {QPalette::ToolTipBase, QColor(255, 255, 225)},
        {QPalette::ToolTipText, Qt::black},
        {QPalette::PlaceholderText, shadow},
    };
    for (const auto& [role, color] : roles)
        palette.setColor(role, color);
    // The loop above sets a role for all colour groups, the disabled one included, so these
    // exceptions must come after it.
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, shadow);
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    return palette;
}

QFont classicFont(bool bold) {
    controls::loadProgramFaces();
    const QFont font = controls::defaultFontFace();
    return bold ? controls::boldFace(font) : font;
}

QFont classicEditFont(bool bold) {
    // Starts from the regular face, not from boldFace, and lets Qt make the bold from an outline.
    QFont font = classicFont(false);
    if (bold) {
        font.setBold(true);
        font.setStyleStrategy(QFont::StyleStrategy(controls::FaceStrategy | QFont::ForceOutline));
    }
    return font;
}

void installClassicStyle(QApplication& application) {
    controls::loadProgramFaces();
    application.setStyle(new ClassicStyle); // the application owns its style
    // Set after the style, because a change of style may put the palette back to its defaults.
    application.setPalette(classicPalette());
    application.setFont(classicFont());
}

// Changes a copy of the widget's own palette, so its other roles stay. The disabled group is left
// out: a field that is disabled keeps its own base colour, the button face under classicPalette.
void setFieldColor(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Active, QPalette::Base, color);
    palette.setColor(QPalette::Inactive, QPalette::Base, color);
    widget.setPalette(palette);
}

} // namespace wdx::look
