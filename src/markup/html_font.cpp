/*
 * Holds one panel font as a Qt font kept in pixel heights, together with the colour, shadow and
 * alignment that the markup needs. The constructor takes its defaults from a table keyed by font
 * kind, and htmlFontKind maps a panel slot to such a kind. Setting a shadow value reports to the
 * owner's handler, while assign copies values silently. toData turns the font into the plain
 * values the parser works with.
 */
#include "markup/html_font.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace wdx::markup {

using namespace common;

namespace {

// The panel is laid out for 96 pixels per inch: sizes in points become
// pixel heights there, whatever the screen says.
constexpr int layoutDpi = 96;

// Adding 36, half of 72, rounds to the nearest pixel: 10 points give 996 / 72 = 13.
int pointsToPixels(int points) {
    return (points * layoutDpi + 36) / 72;
}
// Several heights can share a point size, so going through points may change a height: 14 pixels
// read as 11 points, and 11 points give 15 pixels.
int pixelsToPoints(int pixels) {
    return (pixels * 72 + layoutDpi / 2) / layoutDpi;
}

// Pixel heights make text measurement independent of the screen.
void usePixelHeight(QFont& font) {
    // Qt reports -1 here for a font whose size was given in points.
    if (font.pixelSize() > 0)
        return;
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 8.0;
    font.setPixelSize(static_cast<int>(std::lround(points * layoutDpi / 72.0)));
}

// The kinds must agree with what htmlFontKind returns, or a font silently keeps the base defaults.
// Sizes are in points.
struct FontKindValues {
    int kind;
    int points;
    bool bold;
    bool italic;
    Color color;
    Alignment alignment;
    int shadowDelta;
};

// The headings and text fonts; every other kind keeps the platform's font.
constexpr std::array<FontKindValues, 10> fontKinds{{
    {1, 18, true, false, colors::Red, Alignment::Center, 2},
    {2, 14, true, false, colors::Red, Alignment::Center, 2},
    {3, 14, true, false, colors::Black, Alignment::Center, 1},
    {4, 12, true, true, colors::Black, Alignment::Center, 1},
    {5, 10, true, false, colors::Black, Alignment::LeftJustify, 1},
    {6, 10, true, true, colors::Black, Alignment::LeftJustify, 1},
    {10, 8, true, false, colors::Red, Alignment::LeftJustify, 1},
    {11, 8, true, false, colors::Blue, Alignment::LeftJustify, 1},
    {12, 8, true, false, colors::Blue, Alignment::LeftJustify, 0},
    {13, 8, true, false, colors::Black, Alignment::LeftJustify, 0},
}};

} // namespace

HtmlFont::HtmlFont(int kind) {
    usePixelHeight(m_font);
    const auto values = std::find_if(fontKinds.begin(), fontKinds.end(),
                                     [kind](const FontKindValues& v) { return v.kind == kind; });
    if (values == fontKinds.end())
        return;
    setSize(values->points);
    m_font.setBold(values->bold);
    m_font.setItalic(values->italic);
    m_color = values->color;
    m_alignment = values->alignment;
    m_shadowColor = colors::Silver;
    m_shadowDelta = values->shadowDelta;
}

void HtmlFont::assign(const HtmlFont& source) {
    // The shadow handler is the one member not copied, so this font goes on reporting to its own
    // owner.
    m_font = source.m_font;
    m_color = source.m_color;
    m_charset = source.m_charset;
    m_shadowColor = source.m_shadowColor;
    m_shadowDelta = source.m_shadowDelta;
    m_alignment = source.m_alignment;
}

void HtmlFont::assign(const QFont& font, Color color) {
    m_font = font;
    // A font given in points is converted at once; otherwise height() would return -1.
    usePixelHeight(m_font);
    m_color = color;
}

int HtmlFont::size() const {
    return pixelsToPoints(height());
}

void HtmlFont::setSize(int points) {
    // Qt ignores pixel sizes below 1, so a size of 0 points would leave the old height in place.
    m_font.setPixelSize(std::max(1, pointsToPixels(points)));
}

void HtmlFont::setShadowColor(Color color) {
    m_shadowColor = color;
    notifyShadowChange();
}

void HtmlFont::setShadowDelta(int delta) {
    m_shadowDelta = delta;
    notifyShadowChange();
}

void HtmlFont::notifyShadowChange() const {
    // Calling an empty std::function throws, so a font without an owner returns here.
    if (!m_onShadowChange)
        return;
    try {
        m_onShadowChange();
    } catch (...) {
        // A failing owner must not stop the setter.
    }
}

// Face, height and character set are not in the data; they are found again through the slot. The
// slot must therefore be the one this font occupies in the panel.
HtmlFontData HtmlFont::toData(HtmlFontSlot slot) const {
    HtmlFontData data;
    data.slot = slot;
    data.bold = bold();
    data.italic = italic();
    data.underline = underline();
    data.strikeOut = strikeOut();
    data.color = m_color;
    data.alignment = m_alignment;
    data.shadowColor = m_shadowColor;
    data.shadowDelta = m_shadowDelta;
    return data;
}

// Headings give 1 to 6 and text fonts start again at 10, so H3 gives 3 and F2 gives 11.
int htmlFontKind(HtmlFontSlot slot) {
    if (slot >= HtmlFontSlot::H1 && slot <= HtmlFontSlot::H6)
        return 1 + slotDistance(HtmlFontSlot::H1, slot);
    if (slot >= HtmlFontSlot::F1 && slot <= HtmlFontSlot::F4)
        return 10 + slotDistance(HtmlFontSlot::F1, slot);
    return 0;
}

} // namespace wdx::markup
