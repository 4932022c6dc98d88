#pragma once

#include "common/alignment.h"
#include "common/color.h"
#include "markup/markup_parser.h"

#include <QFont>

#include <functional>
#include <utility>

namespace wdx::markup {

// A font of the panel: face, height in pixels, style and colour, plus the
// shadow copy and the alignment of a line that ends in it.
class HtmlFont {
public:
    // Kinds: 0 base font, 1 ... 6 headings, 10 ... 13 text fonts; any other
    // kind is taken as 0.
    explicit HtmlFont(int kind = 0);
    HtmlFont(const HtmlFont&) = delete;
    HtmlFont& operator=(const HtmlFont&) = delete;

    // Copies face, height, style, colour, character set, shadow and
    // alignment; onShadowChange is not called.
    void assign(const HtmlFont& source);
    // Copies only the plain font (face, height, style and colour).
    void assign(const QFont& font, common::Color color);

    const QFont& font() const { return m_font; }
    QString name() const { return m_font.family(); }
    void setName(const QString& name) { m_font.setFamily(name); }
    // Height of the characters in pixels.
    int height() const { return m_font.pixelSize(); }
    void setHeight(int pixels) { m_font.setPixelSize(pixels); }
    // Size in points, at the 96 pixels per inch the panel is laid out for.
    int size() const;
    void setSize(int points);
    bool bold() const { return m_font.bold(); }
    void setBold(bool on) { m_font.setBold(on); }
    bool italic() const { return m_font.italic(); }
    void setItalic(bool on) { m_font.setItalic(on); }
    bool underline() const { return m_font.underline(); }
    void setUnderline(bool on) { m_font.setUnderline(on); }
    bool strikeOut() const { return m_font.strikeOut(); }
    void setStrikeOut(bool on) { m_font.setStrikeOut(on); }
    common::Color color() const { return m_color; }
    void setColor(common::Color color) { m_color = color; }
    // Kept and copied; glyphs are chosen by their Unicode code anyway.
    int charset() const { return m_charset; }
    void setCharset(int charset) { m_charset = charset; }

    common::Alignment alignment() const { return m_alignment; }
    void setAlignment(common::Alignment alignment) { m_alignment = alignment; }
    common::Color shadowColor() const { return m_shadowColor; }
    void setShadowColor(common::Color color);
    int shadowDelta() const { return m_shadowDelta; }
    void setShadowDelta(int delta);

    // Called after shadowColor or shadowDelta was set; what it throws is
    // dropped. The owner that sets it outlives the font.
    const std::function<void()>& onShadowChange() const { return m_onShadowChange; }
    void setOnShadowChange(std::function<void()> handler) { m_onShadowChange = std::move(handler); }

    // The values the parser works with, for the panel font in slot.
    HtmlFontData toData(HtmlFontSlot slot) const;

private:
    void notifyShadowChange() const;

    QFont m_font;
    common::Color m_color = common::colors::WindowText;
    int m_charset = 1;
    common::Alignment m_alignment = common::Alignment::LeftJustify;
    common::Color m_shadowColor = common::colors::White;
    int m_shadowDelta = 0;
    std::function<void()> m_onShadowChange;
};

// The font kind of a slot: 0, 1 ... 6, 10 ... 13.
int htmlFontKind(HtmlFontSlot slot);

} // namespace wdx::markup
