#pragma once

// The markup panel: a panel that shows a short text in a small HTML-like
// markup (fonts, line breaks, links, variables). The text model and parser
// live in HTMLPnl_parse.h; this half measures, places and draws the items
// and turns runs with a reference into links.

#include "controls/graphlib_colors.h"
#include "markup/HTMLPnl_parse.h"

#include <QFont>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QPainter;

namespace wdx {

// A font of the panel: face, height in pixels, style and colour, plus the
// shadow copy and the alignment of a line that ends in it.
class THTMLFont {
public:
    // Kinds: 0 base font, 1 ... 6 headings, 10 ... 13 text fonts; any other
    // kind is taken as 0.
    explicit THTMLFont(int kind = 0);
    THTMLFont(const THTMLFont&) = delete;
    THTMLFont& operator=(const THTMLFont&) = delete;

    // Copies face, height, style, colour, character set, shadow and
    // alignment; OnShadowChange is not called.
    void Assign(const THTMLFont& source);
    // Copies only the plain font (face, height, style and colour).
    void Assign(const QFont& font, TColor color);

    const QFont& Font() const { return font_; }
    QString Name() const { return font_.family(); }
    void SetName(const QString& name) { font_.setFamily(name); }
    // Height of the characters in pixels.
    int Height() const { return font_.pixelSize(); }
    void SetHeight(int pixels) { font_.setPixelSize(pixels); }
    // Size in points, at the 96 pixels per inch the panel is laid out for.
    int Size() const;
    void SetSize(int points);
    bool Bold() const { return font_.bold(); }
    void SetBold(bool on) { font_.setBold(on); }
    bool Italic() const { return font_.italic(); }
    void SetItalic(bool on) { font_.setItalic(on); }
    bool Underline() const { return font_.underline(); }
    void SetUnderline(bool on) { font_.setUnderline(on); }
    bool StrikeOut() const { return font_.strikeOut(); }
    void SetStrikeOut(bool on) { font_.setStrikeOut(on); }
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }
    // Kept and copied; glyphs are chosen by their Unicode code anyway.
    int Charset() const { return charset_; }
    void SetCharset(int charset) { charset_ = charset; }

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment) { alignment_ = alignment; }
    TColor ShadowColor() const { return shadowColor_; }
    void SetShadowColor(TColor color);
    int ShadowDelta() const { return shadowDelta_; }
    void SetShadowDelta(int delta);

    // Called after ShadowColor or ShadowDelta was set; what it throws is dropped.
    std::function<void()> OnShadowChange;

    // The values the parser works with, for the panel font in slot.
    THTMLFontData ToData(THTMLFontSlot slot) const;

private:
    void NotifyShadowChange() const;

    QFont font_;
    TColor color_ = clWindowText;
    int charset_ = 1;
    TAlignment alignment_ = taLeftJustify;
    TColor shadowColor_ = clWhite;
    int shadowDelta_ = 0;
};

// The font kind of a slot: 0, 1 ... 6, 10 ... 13.
int HTMLFontKind(THTMLFontSlot slot);

class THTMLPanel : public QWidget {
    Q_OBJECT

public:
    using TRefClickEvent =
        std::function<void(THTMLPanel* Sender, int X, int Y, const QString& aRef)>;
    using TGetVarEvent =
        std::function<void(THTMLPanel* Sender, const QString& aVarName, QString& aValue)>;
    using TNotifyEvent = std::function<void(THTMLPanel* Sender)>;

    // The base panel's look.
    enum TPanelBevel { bvNone, bvLowered, bvRaised };
    enum TBorderStyle { bsNone, bsSingle };

    // designing: created for a form designer, with the sample text and a
    // flat white look.
    explicit THTMLPanel(QWidget* parent = nullptr, bool designing = false);
    ~THTMLPanel() override;

    bool Designing() const { return designing_; }

    // --- fonts
    THTMLFont& FontOf(THTMLFontSlot slot) { return *fonts_[slot]; }
    const THTMLFont& FontOf(THTMLFontSlot slot) const { return *fonts_[slot]; }
    // Copies font into the slot: the base font at design time then applies
    // the link rules; a named font repaints.
    void AssignFont(THTMLFontSlot slot, const THTMLFont& font);
    THTMLFont& Font() { return FontOf(hs_Font); }
    THTMLFont& H1() { return FontOf(hs_H1); }
    THTMLFont& H2() { return FontOf(hs_H2); }
    THTMLFont& H3() { return FontOf(hs_H3); }
    THTMLFont& H4() { return FontOf(hs_H4); }
    THTMLFont& H5() { return FontOf(hs_H5); }
    THTMLFont& H6() { return FontOf(hs_H6); }
    THTMLFont& F1() { return FontOf(hs_F1); }
    THTMLFont& F2() { return FontOf(hs_F2); }
    THTMLFont& F3() { return FontOf(hs_F3); }
    THTMLFont& F4() { return FontOf(hs_F4); }
    bool FontLinkStyle() const { return fontLinkStyle_; }
    void SetFontLinkStyle(bool on);
    bool FontLinkSize() const { return fontLinkSize_; }
    void SetFontLinkSize(bool on);

    // --- text and variables
    const QStringList& Text() const { return markup_.Text(); }
    void SetText(const QStringList& lines);
    // The lines themselves; changes made here show at the next paint.
    QStringList& Lines() { return markup_.Lines(); }
    THTMLParams& Params() { return markup_.Params(); }
    THTMLParam& ParamByName(const QString& name) { return markup_.Params().ParamByName(name); }
    const THTMLCash& Cash() const { return markup_.Cash(); }
    TColor LinkColor() const { return markup_.LinkColor(); }

    // --- look and behaviour
    TColor RefColor() const { return refColor_; }
    void SetRefColor(TColor color) { refColor_ = color; }
    int MargineLeft() const { return margineLeft_; }
    void SetMargineLeft(int pixels);
    int MargineRight() const { return margineRight_; }
    void SetMargineRight(int pixels);
    bool AutoHeight() const { return autoHeight_; }
    void SetAutoHeight(bool on) { autoHeight_ = on; }
    void SetOnRefClick(TRefClickEvent handler) { onRefClick_ = std::move(handler); }
    void SetOnGetVariable(TGetVarEvent handler);
    void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

    // --- the base panel
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel bevel);
    TPanelBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TPanelBevel bevel);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool on);
    // Width of the border around the client area: 0, 1 flat or 2 in 3D.
    int BorderWidth() const;

    // --- state of the last paint and the last mouse move (client coordinates)
    int MouseX() const { return mouseX_; }
    int MouseY() const { return mouseY_; }
    int PenX() const { return penX_; }
    int LineTop() const { return lineTop_; }
    int LineStep() const { return lineStep_; }
    int LineHeight() const { return lineHeight_; }

    void Invalidate() { update(); }
    // The whole layout and drawing, on a painter whose origin is the panel's
    // outer top-left corner.
    void Paint(QPainter& painter);
    // The first run strictly inside whose bounds (x, y) lies, or -1.
    int ItemAt(int x, int y) const;

    // The plain font a run's values describe, as the panel measures and draws it.
    QFont QFontOf(const THTMLFontData& font) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Raises OnRefClick for a run with a reference under the last mouse
    // position, then OnClick.
    virtual void Click();

private:
    // Width, height and alignment of the line after a line break.
    struct TLineMeasure {
        int W = 0;
        int H = 0;
        TAlignment A = taLeftJustify;
    };

    void WrapItems();
    TLineMeasure MeasureLine(int index) const;
    void PlaceItem(QPainter& painter, int index);
    int DrawItemText(QPainter& painter, const THTMLFontData& font, int x, int y,
                     const QString& text) const;
    void PaintBorder(QPainter& painter) const;
    void PaintBasePanel(QPainter& painter) const;
    void ApplyLinkRules();
    void LoadDesignDefaults();
    THTMLLook Look() const;
    void ShowCursorFor(int x, int y);

    bool designing_ = false;
    std::array<std::unique_ptr<THTMLFont>, HTMLFontCount> fonts_;
    bool fontLinkSize_ = false;
    bool fontLinkStyle_ = false;
    THTMLMarkup markup_;
    TColor refColor_ = clBlue;
    TRefClickEvent onRefClick_;
    TGetVarEvent onGetVariable_;
    TNotifyEvent onClick_;
    int margineLeft_ = 4;
    int margineRight_ = 4;
    bool autoHeight_ = false;
    int mouseX_ = 0;
    int mouseY_ = 0;
    int penX_ = 0;
    int lineTop_ = 0;
    int lineStep_ = 0;
    int lineHeight_ = 0;
    bool pressed_ = false;

    TColor color_ = clBtnFace;
    QString caption_;
    TPanelBevel bevelOuter_ = bvRaised;
    TPanelBevel bevelInner_ = bvNone;
    TBorderStyle borderStyle_ = bsNone;
    bool ctl3D_ = true;
};

} // namespace wdx
