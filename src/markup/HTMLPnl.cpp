/*
 * Draws a short marked-up text on a bevelled panel and turns runs that carry a reference into
 * clickable links. A paint rebuilds the whole layout: the markup model turns the text into a list
 * of breaks and text runs, WrapItems measures the runs and inserts further breaks, and PlaceItem
 * walks the list, moving a pen and storing where each run landed. The steps must keep that order,
 * since each reads what the one before left in the shared list. The mouse code searches the stored
 * bounds, so links answer where the last paint put them.
 */
#include "markup/HTMLPnl.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wdx {

namespace {

// The panel is laid out for 96 pixels per inch: sizes in points become
// pixel heights there, whatever the screen says.
constexpr int LayoutDpi = 96;

// Adding 36, half of 72, rounds to the nearest pixel: 8 points give 804 / 72 = 11, and 14 points
// give 1380 / 72 = 19.
int PointsToPixels(int points) {
    return (points * LayoutDpi + 36) / 72;
}
// Rounds to the nearest point, so a size survives the way there and back: 11 pixels give 840 / 96
// = 8 points again.
int PixelsToPoints(int pixels) {
    return (pixels * 72 + LayoutDpi / 2) / LayoutDpi;
}

// Pixel heights make text measurement independent of the screen.
void UsePixelHeight(QFont& font) {
    // QFont reports a pixel size of -1 while its size is set in points, so only a font already
    // sized in pixels leaves here unchanged.
    if (font.pixelSize() > 0)
        return;
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 8.0;
    font.setPixelSize(static_cast<int>(std::lround(points * LayoutDpi / 72.0)));
}

// One row of the table that the THTMLFont constructor searches by Kind. Points pass through
// SetSize, and a ShadowDelta of 0 means that no shadow is drawn.
struct TFontKindValues {
    int Kind;
    int Points;
    bool Bold;
    bool Italic;
    TColor Color;
    TAlignment Alignment;
    int ShadowDelta;
};

// The headings and text fonts; every other kind keeps the platform's font.
constexpr std::array<TFontKindValues, 10> FontKinds{{
    {1, 18, true, false, clRed, taCenter, 2},
    {2, 14, true, false, clRed, taCenter, 2},
    {3, 14, true, false, clBlack, taCenter, 1},
    {4, 12, true, true, clBlack, taCenter, 1},
    {5, 10, true, false, clBlack, taLeftJustify, 1},
    {6, 10, true, true, clBlack, taLeftJustify, 1},
    {10, 8, true, false, clRed, taLeftJustify, 1},
    {11, 8, true, false, clBlue, taLeftJustify, 1},
    {12, 8, true, false, clBlue, taLeftJustify, 0},
    {13, 8, true, false, clBlack, taLeftJustify, 0},
}};

// Text of a panel created for a designer. The headings need no closing tag between them because a
// font tag replaces the whole font; the closing tags after the sixth heading and the fourth style
// go back to the base font.
const QStringList DesignText{
    QStringLiteral("<H1>Header-1 ONE<BR>"),
    QStringLiteral("<H2>Header-2 TWO<BR>"),
    QStringLiteral("<H3>Header-3 THREE<BR>"),
    QStringLiteral("<H4>Header-4 FOUR<BR>"),
    QStringLiteral("<H5>Header-5 FIVE<BR>"),
    QStringLiteral("<H6>Header-6 SIX<BR></h>"),
    QStringLiteral("<BR>"),
    QStringLiteral("<F1>1.font style ONE<br>"),
    QStringLiteral("<F2>2.font style TWO<br>"),
    QStringLiteral("<F3>3.font style THREE<br>"),
    QStringLiteral("<F4>4.font style FOUR<br></f>"),
    QStringLiteral(
        "This is sample text with <A href=\"ref one\">reference</a> equal to \"ref one\"<br>"),
    QStringLiteral("Variable definition: #varname<br>"),
    QStringLiteral("Assignment:<br>"),
    QStringLiteral("    HTML.ParamByName(\"varname\").AsString:=\"VARDATA\";<br>"),
    QStringLiteral("    HTML.Invalidate;<br>"),
};

// One-pixel frame: top and left in one colour, right and bottom in the other.
void Frame3D(QPainter& painter, QRect& rect, const QColor& topLeft, const QColor& bottomRight) {
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // QRect's right() and bottom() are the last pixels inside, so a 10 by 10 rectangle at 0 has r
    // = b = 9. The left and top strips stop one pixel short, which leaves the top-right and
    // bottom-left corners to the second colour.
    const int l = rect.left();
    const int t = rect.top();
    const int r = rect.right();
    const int b = rect.bottom();
    painter.fillRect(l, t, 1, b - t, topLeft);
    painter.fillRect(l, t, r - l, 1, topLeft);
    painter.fillRect(r, t, 1, b - t + 1, bottomRight);
    painter.fillRect(l, b, r - l + 1, 1, bottomRight);
    // The caller's rectangle shrinks by the frame, so that a second call draws just inside the
    // first.
    rect.adjust(1, 1, -1, -1);
}

} // namespace

// ---------------------------------------------------------------- THTMLFont

THTMLFont::THTMLFont(int kind) {
    // Comes before the lookup so that a font without a table row also has a pixel height; Height()
    // would otherwise return -1.
    UsePixelHeight(font_);
    const auto values = std::find_if(FontKinds.begin(), FontKinds.end(),
                                     [kind](const TFontKindValues& v) { return v.Kind == kind; });
    // The base font and unknown kinds keep the member defaults: window text colour, left alignment
    // and no shadow.
    if (values == FontKinds.end())
        return;
    SetSize(values->Points);
    font_.setBold(values->Bold);
    font_.setItalic(values->Italic);
    color_ = values->Color;
    alignment_ = values->Alignment;
    shadowColor_ = clSilver;
    shadowDelta_ = values->ShadowDelta;
}

void THTMLFont::Assign(const THTMLFont& source) {
    font_ = source.font_;
    color_ = source.color_;
    charset_ = source.charset_;
    shadowColor_ = source.shadowColor_;
    shadowDelta_ = source.shadowDelta_;
    alignment_ = source.alignment_;
}

// Shadow, alignment and character set stay as they were. The height is converted again because the
// incoming font may be sized in points.
void THTMLFont::Assign(const QFont& font, TColor color) {
    font_ = font;
    UsePixelHeight(font_);
    color_ = color;
}

int THTMLFont::Size() const {
    return PixelsToPoints(Height());
}

void THTMLFont::SetSize(int points) {
    // QFont does not accept a pixel size of 0 or less, so tiny or negative sizes end at one pixel.
    font_.setPixelSize(std::max(1, PointsToPixels(points)));
}

// The value is stored before the callback runs, so the owner already sees the new one. Setting an
// equal value notifies as well.
void THTMLFont::SetShadowColor(TColor color) {
    shadowColor_ = color;
    NotifyShadowChange();
}

void THTMLFont::SetShadowDelta(int delta) {
    shadowDelta_ = delta;
    NotifyShadowChange();
}

void THTMLFont::NotifyShadowChange() const {
    if (!OnShadowChange)
        return;
    try {
        OnShadowChange();
    } catch (...) {
        // A failing owner must not stop the setter.
    }
}

// Face and height are not part of the data. The slot is passed along instead, and QFontOf fetches
// both from the panel font in that slot.
THTMLFontData THTMLFont::ToData(THTMLFontSlot slot) const {
    THTMLFontData data;
    data.Slot = slot;
    data.Bold = Bold();
    data.Italic = Italic();
    data.Underline = Underline();
    data.StrikeOut = StrikeOut();
    data.Color = color_;
    data.Alignment = alignment_;
    data.ShadowColor = shadowColor_;
    data.ShadowDelta = shadowDelta_;
    return data;
}

// Relies on the slots of each group being consecutive: hs_H3 gives 1 + 2 = 3 and hs_F2 gives 10 +
// 1 = 11. The base font falls through to 0.
int HTMLFontKind(THTMLFontSlot slot) {
    if (slot >= hs_H1 && slot <= hs_H6)
        return 1 + (slot - hs_H1);
    if (slot >= hs_F1 && slot <= hs_F4)
        return 10 + (slot - hs_F1);
    return 0;
}

// --------------------------------------------------------------- THTMLPanel

THTMLPanel::THTMLPanel(QWidget* parent, bool designing)
    : QWidget(parent)
    , designing_(designing) {
    // FontOf dereferences its slot without a check, so every slot must be filled before anything
    // else uses the fonts.
    for (int slot = 0; slot < HTMLFontCount; ++slot) {
        auto font = std::make_unique<THTMLFont>(HTMLFontKind(static_cast<THTMLFontSlot>(slot)));
        // Capturing this is sound because the panel owns the font, and with it the callback.
        font->OnShadowChange = [this] { Invalidate(); };
        fonts_[static_cast<std::size_t>(slot)] = std::move(font);
    }
    // Without tracking, Qt sends moves only while a button is held; the link cursor and the
    // position used by Click would then go stale.
    setMouseTracking(true);
    resize(185, 41);
    if (designing_)
        LoadDesignDefaults();
}

THTMLPanel::~THTMLPanel() = default;

void THTMLPanel::LoadDesignDefaults() {
    bevelOuter_ = bvNone;
    bevelInner_ = bvNone;
    color_ = clWhite;
    ctl3D_ = false;
    caption_ = QStringLiteral(" ");
    markup_.SetText(DesignText);
}

// Assign does not raise OnShadowChange, so the repaint has to be asked for here; ApplyLinkRules
// ends with one of its own.
void THTMLPanel::AssignFont(THTMLFontSlot slot, const THTMLFont& font) {
    FontOf(slot).Assign(font);
    if (slot != hs_Font)
        update();
    else if (designing_)
        ApplyLinkRules();
}

void THTMLPanel::SetFontLinkStyle(bool on) {
    fontLinkStyle_ = on;
    if (on && designing_)
        ApplyLinkRules();
}

void THTMLPanel::SetFontLinkSize(bool on) {
    fontLinkSize_ = on;
    if (on && designing_)
        ApplyLinkRules();
}

// Carries the base font's face to all named fonts when styles are linked, and its height to the F
// fonts alone when sizes are linked. With a base height of 16, F1 goes from 11 to 16 pixels while
// H1 keeps its 24. Turning a link off later does not bring the earlier values back.
void THTMLPanel::ApplyLinkRules() {
    const THTMLFont& base = Font();
    for (int slot = hs_H1; slot <= hs_F4; ++slot) {
        THTMLFont& font = FontOf(static_cast<THTMLFontSlot>(slot));
        if (fontLinkStyle_ && font.Name() != base.Name())
            font.SetName(base.Name());
        if (fontLinkSize_ && slot >= hs_F1 && font.Height() != base.Height())
            font.SetHeight(base.Height());
    }
    update();
}

void THTMLPanel::SetText(const QStringList& lines) {
    // The model answers false when the joined text is the same, which saves the repaint.
    if (markup_.SetText(lines))
        update();
}

void THTMLPanel::SetMargineLeft(int pixels) {
    margineLeft_ = pixels;
    update();
}

void THTMLPanel::SetMargineRight(int pixels) {
    margineRight_ = pixels;
    update();
}

void THTMLPanel::SetOnGetVariable(TGetVarEvent handler) {
    onGetVariable_ = std::move(handler);
    // An empty handler must be removed from the model too. The wrapper below would otherwise call
    // an empty std::function, which throws.
    if (!onGetVariable_) {
        markup_.SetOnGetVariable(nullptr);
        return;
    }
    // Adds the panel as sender. The wrapper reads onGetVariable_ at each call, so the handler
    // itself is stored once.
    markup_.SetOnGetVariable(
        [this](const QString& name, QString& value) { onGetVariable_(this, name, value); });
}

void THTMLPanel::SetColor(TColor color) {
    color_ = color;
    update();
}

void THTMLPanel::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void THTMLPanel::SetBevelOuter(TPanelBevel bevel) {
    bevelOuter_ = bevel;
    update();
}

void THTMLPanel::SetBevelInner(TPanelBevel bevel) {
    bevelInner_ = bevel;
    update();
}

void THTMLPanel::SetBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    update();
}

void THTMLPanel::SetCtl3D(bool on) {
    ctl3D_ = on;
    update();
}

// Must agree with PaintBorder, which draws one frame when flat and two nested ones in 3D; the
// client area starts right after them.
int THTMLPanel::BorderWidth() const {
    if (borderStyle_ == bsNone)
        return 0;
    return ctl3D_ ? 2 : 1;
}

// A snapshot for the parser. It gets the panel colour besides the link colour because links are
// marked only when the two differ.
THTMLLook THTMLPanel::Look() const {
    THTMLLook look;
    for (int slot = 0; slot < HTMLFontCount; ++slot) {
        const auto s = static_cast<THTMLFontSlot>(slot);
        look.Fonts[static_cast<std::size_t>(slot)] = FontOf(s).ToData(s);
    }
    look.RefColor = refColor_;
    look.Color = color_;
    return look;
}

// Face and height come from the slot's font, the style from the run, since tags change the style:
// a link is underlined although its slot's font may not be. Measuring and drawing both go through
// here, so their widths agree.
QFont THTMLPanel::QFontOf(const THTMLFontData& font) const {
    QFont f = FontOf(font.Slot).Font();
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.StrikeOut);
    // Runs and their shadows keep the exact colours of their fonts, as with
    // the bitmap faces this layout was made for.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// ------------------------------------------------------------------ drawing

void THTMLPanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    Paint(painter);
}

void THTMLPanel::Paint(QPainter& painter) {
    // Lines() can change the text without passing through SetText, so variables may still be
    // unregistered at this point.
    if (markup_.Params().IsEmpty())
        markup_.RegisterVariables();

    painter.save();
    PaintBorder(painter);
    const int border = BorderWidth();
    // From here on the origin is the client area's corner. Item bounds are stored in these
    // coordinates, and mouseMoveEvent subtracts the same border.
    painter.translate(border, border);
    painter.setClipRect(0, 0, width() - 2 * border, height() - 2 * border);
    PaintBasePanel(painter);

    // The pen state outlives a paint for the getters, so it has to start from zero again or the
    // text would move down with every repaint.
    penX_ = 0;
    lineTop_ = 0;
    lineStep_ = 0;
    lineHeight_ = 0;
    markup_.BuildItems(Look());
    WrapItems();
    for (int i = 0; i < markup_.Cash().Count(); ++i)
        PlaceItem(painter, i);
    painter.restore();

    // Runs after the painter is restored, as resizing leads to another paint. The layout does not
    // depend on the height, so the next pass finds the same value and the comparison stops the
    // cycle. A lineTop_ of 30 gives 34; an empty text gives 4, which is below 6, and so a height
    // of 1.
    if (autoHeight_) {
        const int h = lineTop_ + 4;
        const int fitted = h >= 6 ? h : 1;
        if (height() != fitted)
            resize(width(), fitted);
    }
}

void THTMLPanel::PaintBorder(QPainter& painter) const {
    if (borderStyle_ == bsNone)
        return;
    QRect rect = this->rect();
    const QPalette& pal = palette();
    if (!ctl3D_) {
        Frame3D(painter, rect, Qt::black, Qt::black);
        return;
    }
    // Frame3D has shrunk rect by the time of the second call, so the two frames nest and fill the
    // two pixels of BorderWidth.
    Frame3D(painter, rect, ToQColor(clBtnShadow, pal), ToQColor(clBtnHighlight, pal));
    Frame3D(painter, rect, ToQColor(cl3DDkShadow, pal), ToQColor(cl3DLight, pal));
}

void THTMLPanel::PaintBasePanel(QPainter& painter) const {
    const int border = BorderWidth();
    QRect rect(0, 0, width() - 2 * border, height() - 2 * border);
    const QPalette& pal = palette();
    const QColor light = ToQColor(clBtnHighlight, pal);
    const QColor dark = ToQColor(clBtnShadow, pal);
    // Outer bevel first: each one drawn takes a pixel from every side of rect, and the fill and
    // the caption use what remains.
    for (const TPanelBevel bevel : {bevelOuter_, bevelInner_}) {
        if (bevel == bvRaised)
            Frame3D(painter, rect, light, dark);
        else if (bevel == bvLowered)
            Frame3D(painter, rect, dark, light);
    }
    if (rect.width() > 0 && rect.height() > 0)
        painter.fillRect(rect, ToQColor(color_, pal));
    if (!caption_.isEmpty()) {
        // The caption uses the widget's own font, not the panel's base markup font, and lies
        // beneath the runs, which are drawn later.
        painter.setFont(font());
        painter.setPen(ToQColor(clWindowText, pal));
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, caption_);
    }
}

// Measures each run and breaks lines that would get too wide. With a width of 185 and margins of
// 4, avail is 177: runs of 100 and 60 fit, a third of 40 would make 200, so a break goes in before
// it and the sum restarts.
void THTMLPanel::WrapItems() {
    THTMLCash& cash = markup_.Cash();
    const int avail = width() - margineLeft_ - margineRight_;
    int sum = 0;
    bool fresh = true;
    // The list grows while it is walked: an inserted break comes before the
    // run, and the next step meets the same run again.
    for (int i = 0; i < cash.Count(); ++i) {
        THTMLItem& item = cash[i];
        if (item.Kind == ik_Break) {
            sum = 0;
            continue;
        }
        if (item.Kind != ik_Text)
            continue;
        const QFontMetrics metrics(QFontOf(item.Font));
        item.Width = metrics.horizontalAdvance(item.Text);
        item.Height = metrics.height();
        // A run right after an inserted break is taken whatever its width. Without fresh, a run
        // wider than the line would get breaks put before it forever.
        if (fresh || sum + item.Width <= avail) {
            sum += item.Width;
            fresh = false;
            continue;
        }
        THTMLItem lineBreak;
        lineBreak.Kind = ik_Break;
        lineBreak.Font = item.Font;
        // Inserting may move the items, so item must not be used after this call; its font was
        // copied before.
        cash.Insert(i, std::move(lineBreak));
        sum = 0;
        fresh = true;
    }
}

// Skips to the next text, so several breaks in a row all measure the same line. The last run
// decides the alignment, and a break with no text after it yields zero sizes and left alignment.
THTMLPanel::TLineMeasure THTMLPanel::MeasureLine(int index) const {
    const THTMLCash& cash = markup_.Cash();
    int i = index;
    while (i < cash.Count() && cash[i].Kind != ik_Text)
        ++i;
    TLineMeasure line;
    for (; i < cash.Count() && cash[i].Kind != ik_Break; ++i) {
        const THTMLItem& run = cash[i];
        if (run.Kind != ik_Text)
            continue;
        line.W += run.Width;
        line.H = std::max(line.H, run.Height);
        line.A = run.Font.Alignment;
    }
    return line;
}

// A break starts a line: it sets the pen from the alignment, moves down by lineStep_ and notes the
// height of the line ahead. A run is drawn at the pen and pushes it right. The list opens with a
// break, so the pen is set before the first run.
void THTMLPanel::PlaceItem(QPainter& painter, int index) {
    THTMLItem& item = markup_.Cash()[index];
    if (item.Kind == ik_Break) {
        const TLineMeasure line = MeasureLine(index);
        switch (line.A) {
        case taRightJustify:
            penX_ = width() - line.W - margineRight_;
            break;
        case taCenter:
            // Centres on the full width and leaves the margins out: 185 wide with a line of 100
            // starts at 42.
            penX_ = (width() - line.W) / 2;
            break;
        default:
            penX_ = margineLeft_;
            break;
        }
        // lineStep_ is still 0 at the first break, so the first line stays at the top. After a run
        // 14 high, two breaks move down 28 and leave an empty line.
        lineTop_ += lineStep_;
        lineHeight_ = line.H;
        return;
    }
    if (item.Kind != ik_Text)
        return;
    const int y = lineTop_ + lineHeight_ - item.Height;
    const int w = DrawItemText(painter, item.Font, penX_, y, item.Text);
    item.Left = penX_;
    item.Top = y;
    penX_ += w;
    lineStep_ = item.Height;
}

int THTMLPanel::DrawItemText(QPainter& painter, const THTMLFontData& font, int x, int y,
                             const QString& text) const {
    const QFont f = QFontOf(font);
    const QFontMetrics metrics(f);
    const int w = metrics.horizontalAdvance(text);
    // drawText takes the baseline, while y is the top of the run, so the ascent is added.
    const int baseline = metrics.ascent();
    const QPalette& pal = palette();
    painter.setFont(f);
    painter.setBackgroundMode(Qt::TransparentMode);
    // The shadow goes first so that the text covers it where the two overlap.
    if (const int d = font.ShadowDelta; d != 0) {
        painter.setPen(ToQColor(font.ShadowColor, pal));
        painter.drawText(x + d, y + d + baseline, text);
    }
    painter.setPen(ToQColor(font.Color, pal));
    painter.drawText(x, y + baseline, text);
    return w;
}

int THTMLPanel::ItemAt(int x, int y) const {
    const THTMLCash& cash = markup_.Cash();
    for (int i = 0; i < cash.Count(); ++i) {
        const THTMLItem& item = cash[i];
        // The edges do not count: a run at Left 4 with Width 30 is hit from x = 5 to x = 33.
        if (item.Left < x && x < item.Left + item.Width && item.Top < y &&
            y < item.Top + item.Height)
            return i;
    }
    return -1;
}

// -------------------------------------------------------------------- mouse

void THTMLPanel::ShowCursorFor(int x, int y) {
    const int i = ItemAt(x, y);
    if (i >= 0 && !markup_.Cash()[i].Ref.isEmpty())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void THTMLPanel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint client = event->position().toPoint() - QPoint(BorderWidth(), BorderWidth());
    // Kept for Click, which takes the position of the last move and not that of the release.
    mouseX_ = client.x();
    mouseY_ = client.y();
    ShowCursorFor(mouseX_, mouseY_);
    QWidget::mouseMoveEvent(event);
}

void THTMLPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
    QWidget::mousePressEvent(event);
}

void THTMLPanel::mouseReleaseEvent(QMouseEvent* event) {
    // Decided before pressed_ is cleared. A press inside followed by a release outside the panel
    // is no click.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        pressed_ = false;
    QWidget::mouseReleaseEvent(event);
    // Handlers run last, when the release is fully processed and pressed_ is already reset.
    if (click)
        Click();
}

void THTMLPanel::Click() {
    const int i = ItemAt(mouseX_, mouseY_);
    if (i >= 0 && onRefClick_) {
        // The handler may change the text, and with it the items.
        const THTMLItem run = markup_.Cash()[i];
        if (!run.Ref.isEmpty())
            onRefClick_(this, run.Left, run.Top, run.Ref);
    }
    // Also runs after a link was clicked, so a click on a link can raise both events.
    if (onClick_)
        onClick_(this);
}

} // namespace wdx
