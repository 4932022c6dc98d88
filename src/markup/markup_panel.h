#pragma once

// The markup panel: a panel that shows a short text in a small HTML-like
// markup (fonts, line breaks, links, variables). The text model and parser
// live in markup_parser.h; this half measures, places and draws the items
// and turns runs with a reference into links.

#include "common/alignment.h"
#include "common/color.h"
#include "controls/drawing_types.h"
#include "markup/html_font.h"
#include "markup/markup_parser.h"

#include <QFont>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class QPainter;

namespace wdx::markup {

// The bevels of the plain panel beneath the text.
enum class Bevel : std::uint8_t { None, Lowered, Raised };

// The markup panel itself: a plain panel (colour, bevels, border, caption)
// with the text drawn over it.
class HtmlPanel : public QWidget {
    Q_OBJECT

public:
    // designing: created for a form designer, with the sample text and a
    // flat white look.
    explicit HtmlPanel(QWidget* parent = nullptr, bool designing = false);
    ~HtmlPanel() override;

    bool designing() const { return m_designing; }

    // --- fonts
    HtmlFont& fontOf(HtmlFontSlot slot) { return *m_fonts[slotIndex(slot)]; }
    const HtmlFont& fontOf(HtmlFontSlot slot) const { return *m_fonts[slotIndex(slot)]; }
    // Copies font into the slot: the base font at design time then applies
    // the link rules; a named font repaints.
    void assignFont(HtmlFontSlot slot, const HtmlFont& font);
    // The base font (the widget's own font() is the base panel's caption's).
    HtmlFont& baseFont() { return fontOf(HtmlFontSlot::Font); }
    HtmlFont& h1() { return fontOf(HtmlFontSlot::H1); }
    HtmlFont& h2() { return fontOf(HtmlFontSlot::H2); }
    HtmlFont& h3() { return fontOf(HtmlFontSlot::H3); }
    HtmlFont& h4() { return fontOf(HtmlFontSlot::H4); }
    HtmlFont& h5() { return fontOf(HtmlFontSlot::H5); }
    HtmlFont& h6() { return fontOf(HtmlFontSlot::H6); }
    HtmlFont& f1() { return fontOf(HtmlFontSlot::F1); }
    HtmlFont& f2() { return fontOf(HtmlFontSlot::F2); }
    HtmlFont& f3() { return fontOf(HtmlFontSlot::F3); }
    HtmlFont& f4() { return fontOf(HtmlFontSlot::F4); }
    bool fontLinkStyle() const { return m_fontLinkStyle; }
    void setFontLinkStyle(bool on);
    bool fontLinkSize() const { return m_fontLinkSize; }
    void setFontLinkSize(bool on);

    // --- text and variables
    const QStringList& text() const { return m_markup.text(); }
    void setText(const QStringList& lines);
    // The lines themselves; changes made here show at the next paint.
    QStringList& lines() { return m_markup.lines(); }
    HtmlParams& params() { return m_markup.params(); }
    HtmlParam& paramByName(const QString& name) { return m_markup.params().paramByName(name); }
    const HtmlCache& cache() const { return m_markup.cache(); }
    common::Color linkColor() const { return m_markup.linkColor(); }

    // --- look and behaviour
    common::Color refColor() const { return m_refColor; }
    void setRefColor(common::Color color) { m_refColor = color; }
    int marginLeft() const { return m_marginLeft; }
    void setMarginLeft(int pixels);
    int marginRight() const { return m_marginRight; }
    void setMarginRight(int pixels);
    bool autoHeight() const { return m_autoHeight; }
    void setAutoHeight(bool on) { m_autoHeight = on; }

    // --- the base panel
    common::Color color() const { return m_color; }
    void setColor(common::Color color);
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    Bevel bevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(Bevel bevel);
    Bevel bevelInner() const { return m_bevelInner; }
    void setBevelInner(Bevel bevel);
    controls::BorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(controls::BorderStyle style);
    bool ctl3D() const { return m_ctl3D; }
    void setCtl3D(bool on);
    // Width of the border around the client area: 0, 1 flat or 2 in 3D.
    int borderWidth() const;

    // --- state of the last paint and the last mouse move (client coordinates)
    int mouseX() const { return m_mouseX; }
    int mouseY() const { return m_mouseY; }
    int penX() const { return m_penX; }
    int lineTop() const { return m_lineTop; }
    int lineStep() const { return m_lineStep; }
    int lineHeight() const { return m_lineHeight; }

    void invalidate() { update(); }
    // The whole layout and drawing, on a painter whose origin is the panel's
    // outer top-left corner.
    void paint(QPainter& painter);
    // The first run strictly inside whose bounds (x, y) lies, or -1.
    int itemAt(int x, int y) const;

    // The plain font a run's values describe, as the panel measures and draws it.
    QFont qFontOf(const HtmlFontData& font) const;

signals:
    // A click on a run with a reference: the run's left and top (not the
    // mouse position) and its reference.
    void refClicked(int x, int y, const QString& ref);
    // Asked for each variable reference with the upper-cased name; a receiver
    // may replace *value.
    void getVariable(const QString& varName, QString* value);
    // Any click, after refClicked.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Raises refClicked for a run with a reference under the last mouse
    // position, then clicked.
    virtual void click();

private:
    // Width, height and alignment of the line after a line break.
    struct LineMeasure {
        int w = 0;
        int h = 0;
        common::Alignment a = common::Alignment::LeftJustify;
    };

    void wrapItems();
    LineMeasure measureLine(int index) const;
    void placeItem(QPainter& painter, int index);
    int drawItemText(QPainter& painter, const HtmlFontData& font, int x, int y,
                     const QString& text) const;
    void paintBorder(QPainter& painter) const;
    void paintBasePanel(QPainter& painter) const;
    void applyLinkRules();
    void loadDesignDefaults();
    HtmlLook look() const;
    void showCursorFor(int x, int y);

    bool m_designing = false;
    std::array<std::unique_ptr<HtmlFont>, htmlFontCount> m_fonts;
    bool m_fontLinkSize = false;
    bool m_fontLinkStyle = false;
    HtmlMarkup m_markup;
    common::Color m_refColor = common::colors::Blue;
    int m_marginLeft = 4;
    int m_marginRight = 4;
    bool m_autoHeight = false;
    int m_mouseX = 0;
    int m_mouseY = 0;
    int m_penX = 0;
    int m_lineTop = 0;
    int m_lineStep = 0;
    int m_lineHeight = 0;
    bool m_pressed = false;

    common::Color m_color = common::colors::BtnFace;
    QString m_caption;
    Bevel m_bevelOuter = Bevel::Raised;
    Bevel m_bevelInner = Bevel::None;
    controls::BorderStyle m_borderStyle = controls::BorderStyle::None;
    bool m_ctl3D = true;
};

} // namespace wdx::markup
