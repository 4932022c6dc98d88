/*
 * Resolves the controls' colour values against a palette: an explicit colour keeps its three
 * channel bytes, while a system colour is mapped to a palette role and packed back into the same
 * byte order.
 */
#include "controls/graphlib_colors.h"

namespace wdx {

namespace {

// A system colour without a case of its own gives the Window role. clGrayText does not get this
// far, as ColorToRGB handles it first.
QPalette::ColorRole roleOf(TColor c) {
    switch (c) {
    case clWindow:
        return QPalette::Base;
    case clWindowText:
        return QPalette::Text;
    case clHighlight:
        return QPalette::Highlight;
    case clHighlightText:
        return QPalette::HighlightedText;
    case clBtnFace:
        return QPalette::Button;
    case clBtnShadow:
        return QPalette::Dark;
    case clBtnText:
        return QPalette::ButtonText;
    case clBtnHighlight:
        return QPalette::Light;
    case cl3DDkShadow:
        return QPalette::Shadow;
    case cl3DLight:
        return QPalette::Midlight;
    case clInfoText:
        return QPalette::ToolTipText;
    case clInfoBk:
        return QPalette::ToolTipBase;
    default:
        return QPalette::Window;
    }
}

} // namespace

TColor ColorToRGB(TColor c, const QPalette& palette) {
    if (!IsSystemColor(c))
        return c & 0x00FFFFFF;
    // The one colour taken from the disabled group, so it cannot go through roleOf, which gives a
    // role without a group.
    if (c == clGrayText)
        return FromQColor(palette.color(QPalette::Disabled, QPalette::Text));
    return FromQColor(palette.color(QPalette::Active, roleOf(c)));
}

QColor ToQColor(TColor c, const QPalette& palette) {
    // Tested before resolving, because clNone is not a system colour and masking 0x1FFFFFFF would
    // turn it into opaque white.
    if (c == clNone)
        return QColor(0, 0, 0, 0);
    const TColor rgb = ColorToRGB(c, palette);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor FromQColor(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace wdx
