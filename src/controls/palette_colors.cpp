/*
 * Turns colour values, explicit or system, into RGB with the help of a Qt palette, and QColor back
 * into a colour value. An explicit colour keeps its low 24 bits whatever the palette; a system
 * colour goes through a palette role, so its result changes with the palette.
 */
#include "controls/palette_colors.h"

namespace wdx::controls {

using namespace common;

namespace {

QPalette::ColorRole roleOf(Color c) {
    switch (c) {
    case colors::Window:
        return QPalette::Base;
    case colors::WindowText:
        return QPalette::Text;
    case colors::Highlight:
        return QPalette::Highlight;
    case colors::HighlightText:
        return QPalette::HighlightedText;
    case colors::BtnFace:
        return QPalette::Button;
    case colors::BtnShadow:
        return QPalette::Dark;
    case colors::BtnText:
        return QPalette::ButtonText;
    case colors::BtnHighlight:
        return QPalette::Light;
    case colors::DkShadow3D:
        return QPalette::Shadow;
    case colors::Light3D:
        return QPalette::Midlight;
    case colors::InfoText:
        return QPalette::ToolTipText;
    case colors::InfoBk:
        return QPalette::ToolTipBase;
    // System colours without a case above come out as the window background.
    default:
        return QPalette::Window;
    }
}

} // namespace

Color colorToRgb(Color c, const QPalette& palette) {
    if (!isSystemColor(c))
        return c & 0x00FFFFFF;
    // Must come before roleOf, which has no case for it; the palette's group makes the difference
    // here, not the role.
    if (c == colors::GrayText)
        return fromQColor(palette.color(QPalette::Disabled, QPalette::Text));
    return fromQColor(palette.color(QPalette::Active, roleOf(c)));
}

QColor toQColor(Color c, const QPalette& palette) {
    if (c == colors::None)
        return QColor(0, 0, 0, 0);
    const Color rgb = colorToRgb(c, palette);
    return QColor(redOf(rgb), greenOf(rgb), blueOf(rgb));
}

Color fromQColor(const QColor& c) {
    return rgb(c.red(), c.green(), c.blue());
}

} // namespace wdx::controls
