/*
 * Paints marked-up text as wrapped, aligned runs with optional shadows, and turns clicks on link
 * runs into signals. A paint rebuilds the item list from the markup, inserts breaks where a line
 * grows too wide, then walks the list once, placing and drawing with a pen position kept in
 * members. The rectangles stored on that walk are what the mouse code searches, so hits refer to
 * the last paint. Item and mouse positions both count from inside the border. The rules that tie
 * other fonts to the base font are applied only while designing.
 */
#include "markup/markup_panel.h"

#include "controls/faces.h"
#include "controls/palette_colors.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace wdx::markup {

using namespace common;
using controls::toQColor;

namespace {

// Sample text for a panel created with designing set; it shows each heading and text font once,
// then a link and a variable.
const QStringList designText{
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
void frame3D(QPainter& painter, QRect& rect, const QColor& topLeft, const QColor& bottomRight) {
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const int l = rect.left();
    const int t = rect.top();
    const int r = rect.right();
    const int b = rect.bottom();
    // The right and bottom strips own the two shared corners. For a 10 by 10 rectangle at the
    // origin, the left strip covers rows 0 to 8 and the right strip rows 0 to 9. The rectangle
    // then shrinks by one pixel per side, so a second call draws inside the first.
    painter.fillRect(l, t, 1, b - t, topLeft);
    painter.fillRect(l, t, r - l, 1, topLeft);
    painter.fillRect(r, t, 1, b - t + 1, bottomRight);
    painter.fillRect(l, b, r - l + 1, 1, bottomRight);
    rect.adjust(1, 1, -1, -1);
}

} // namespace

HtmlPanel::HtmlPanel(QWidget* parent, bool designing)
    : QWidget(parent)
    , m_designing(designing) {
    for (const HtmlFontSlot slot : htmlFontSlots) {
        auto font = std::make_unique<HtmlFont>(htmlFontKind(slot));
        // The panel owns its fonts, so the captured pointer stays valid for as long as the handler
        // can be called.
        font->setOnShadowChange([this] { invalidate(); });
        m_fonts[slotIndex(slot)] = std::move(font);
    }
    // The receiver writes its answer through the pointer, which is good only during the emit. It
    // must be connected directly; a queued receiver would run too late.
    m_markup.setOnGetVariable(
        [this](const QString& name, QString& value) { emit getVariable(name, &value); });
    // Without tracking, Qt sends move events only while a button is held, and neither the cursor
    // nor the stored position would follow the pointer.
    setMouseTracking(true);
    resize(185, 41);
    if (m_designing)
        loadDesignDefaults();
}

HtmlPanel::~HtmlPanel() = default;

void HtmlPanel::loadDesignDefaults() {
    m_bevelOuter = Bevel::None;
    m_bevelInner = Bevel::None;
    m_color = colors::White;
    m_ctl3D = false;
    m_caption = QStringLiteral(" ");
    m_markup.setText(designText);
}

// assign does not call the shadow handler, so a heading or text font asks for its repaint here.
// While designing, a new base font is passed on to the linked fonts, and applyLinkRules does the
// repaint.
void HtmlPanel::assignFont(HtmlFontSlot slot, const HtmlFont& font) {
    fontOf(slot).assign(font);
    if (slot != HtmlFontSlot::Font)
        update();
    else if (m_designing)
        applyLinkRules();
}

// Switching the link off does not bring back earlier faces; it just stops later copying. Outside
// designing the flag is merely stored.
void HtmlPanel::setFontLinkStyle(bool on) {
    m_fontLinkStyle = on;
    if (on && m_designing)
        applyLinkRules();
}

void HtmlPanel::setFontLinkSize(bool on) {
    m_fontLinkSize = on;
    if (on && m_designing)
        applyLinkRules();
}

// Obeys both flags whichever setter called it. The face goes to all ten other fonts, the height
// only to F1 to F4, so headings keep their own sizes. The comparison with F1 relies on the text
// fonts coming last in the slot order.
void HtmlPanel::applyLinkRules() {
    const HtmlFont& base = baseFont();
    for (const HtmlFontSlot slot : htmlFontSlots) {
        if (slot == HtmlFontSlot::Font)
            continue;
        HtmlFont& font = fontOf(slot);
        if (m_fontLinkStyle && font.name() != base.name())
            font.setName(base.name());
        if (m_fontLinkSize && slot >= HtmlFontSlot::F1 && font.height() != base.height())
            font.setHeight(base.height());
    }
    update();
}

void HtmlPanel::setText(const QStringList& lines) {
    if (m_markup.setText(lines))
        update();
}

// Both margins narrow the wrapping width, but a centred line is centred in the full panel width
// and ignores them.
void HtmlPanel::setMarginLeft(int pixels) {
    m_marginLeft = pixels;
    update();
}

void HtmlPanel::setMarginRight(int pixels) {
    m_marginRight = pixels;
    update();
}

void HtmlPanel::setColor(Color color) {
    m_color = color;
    update();
}

void HtmlPanel::setCaption(const QString& caption) {
    m_caption = caption;
    update();
}

void HtmlPanel::setBevelOuter(Bevel bevel) {
    m_bevelOuter = bevel;
    update();
}

void HtmlPanel::setBevelInner(Bevel bevel) {
    m_bevelInner = bevel;
    update();
}

void HtmlPanel::setBorderStyle(controls::BorderStyle style) {
    m_borderStyle = style;
    update();
}

void HtmlPanel::setCtl3D(bool on) {
    m_ctl3D = on;
    update();
}

// Must equal the number of one-pixel frames that paintBorder draws. Painting shifts by this width
// and the mouse code subtracts it, so a mismatch would move the links away from their text.
int HtmlPanel::borderWidth() const {
    if (m_borderStyle == controls::BorderStyle::None)
        return 0;
    return m_ctl3D ? 2 : 1;
}

// Taken afresh for each paint as plain values, so font and colour changes need no other notice to
// the parser.
HtmlLook HtmlPanel::look() const {
    HtmlLook look;
    for (const HtmlFontSlot slot : htmlFontSlots)
        look.fonts[slot] = fontOf(slot).toData(slot);
    look.refColor = m_refColor;
    look.color = m_color;
    return look;
}

// Face and height come from the panel's font in that slot, the styles from the run, since markup
// may have changed them. Wrapping and drawing both use this method, which keeps measured and drawn
// widths equal.
QFont HtmlPanel::qFontOf(const HtmlFontData& font) const {
    QFont f = fontOf(font.slot).font();
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    // Runs and their shadows keep the exact colours of their fonts, as with
    // the bitmap faces this layout was made for, and their letters as typed.
    f.setStyleStrategy(controls::FaceStrategy);
    return f;
}

// ------------------------------------------------------------------ drawing

void HtmlPanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    paint(painter);
}

void HtmlPanel::paint(QPainter& painter) {
    if (m_markup.params().isEmpty())
        m_markup.registerVariables();

    painter.save();
    paintBorder(painter);
    const int border = borderWidth();
    // From here on coordinates count from inside the border, and the clip keeps long runs off the
    // frame. With a border of 1, a panel of 393 by 149 is clipped to 391 by 147.
    painter.translate(border, border);
    painter.setClipRect(0, 0, width() - 2 * border, height() - 2 * border);
    paintBasePanel(painter);

    // placeItem carries these from item to item, so they must start at 0 or the text would
    // continue below the previous paint's last line.
    m_penX = 0;
    m_lineTop = 0;
    m_lineStep = 0;
    m_lineHeight = 0;
    m_markup.buildItems(look());
    // Must come before placing: a break positions its line from the widths and heights of the runs
    // that follow, and those are set here.
    wrapItems();
    for (int i = 0; i < m_markup.cache().count(); ++i)
        placeItem(painter, i);
    painter.restore();

    if (m_autoHeight) {
        // After the walk m_lineTop is the top of the last line. Two 14-pixel lines that each end
        // in a break leave it at 28, so the height becomes 32. An empty text gives 4, which is
        // below 6, and the panel shrinks to 1. The width stays the same, so the next paint wraps
        // alike and finds the height already right.
        const int h = m_lineTop + 4;
        const int fitted = h >= 6 ? h : 1;
        if (height() != fitted)
            resize(width(), fitted);
    }
}

void HtmlPanel::paintBorder(QPainter& painter) const {
    if (m_borderStyle == controls::BorderStyle::None)
        return;
    QRect rect = this->rect();
    const QPalette& pal = palette();
    if (!m_ctl3D) {
        frame3D(painter, rect, Qt::black, Qt::black);
        return;
    }
    // Dark above and light below makes the panel look sunken; the second call draws inside the
    // first because frame3D has shrunk the rectangle.
    frame3D(painter, rect, toQColor(colors::BtnShadow, pal), toQColor(colors::BtnHighlight, pal));
    frame3D(painter, rect, toQColor(colors::DkShadow3D, pal), toQColor(colors::Light3D, pal));
}

void HtmlPanel::paintBasePanel(QPainter& painter) const {
    const int border = borderWidth();
    QRect rect(0, 0, width() - 2 * border, height() - 2 * border);
    const QPalette& pal = palette();
    const QColor light = toQColor(colors::BtnHighlight, pal);
    const QColor dark = toQColor(colors::BtnShadow, pal);
    // The outer bevel takes its pixels first, the inner one lies within it, and the background
    // fills what is left. Lowered is Raised with the two colours exchanged; None takes no space.
    for (const Bevel bevel : {m_bevelOuter, m_bevelInner}) {
        if (bevel == Bevel::Raised)
            frame3D(painter, rect, light, dark);
        else if (bevel == Bevel::Lowered)
            frame3D(painter, rect, dark, light);
    }
    if (rect.width() > 0 && rect.height() > 0)
        painter.fillRect(rect, toQColor(m_color, pal));
    // Drawn after the fill and before the markup, in the widget's own font and not in one of the
    // panel's markup fonts.
    if (!m_caption.isEmpty()) {
        painter.setFont(font());
        painter.setPen(toQColor(colors::WindowText, pal));
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
    }
}

// Sums run widths and inserts a break before the run that would pass the limit. With 385 pixels
// available and runs of 200, 150 and 60, the first two reach 350; 410 would be too wide, so a
// break goes before the third, which then starts a new line with a sum of 60.
void HtmlPanel::wrapItems() {
    HtmlCache& cache = m_markup.cache();
    const int avail = width() - m_marginLeft - m_marginRight;
    int sum = 0;
    bool fresh = true;
    // The list grows while it is walked: an inserted break comes before the
    // run, and the next step meets the same run again.
    for (int i = 0; i < cache.count(); ++i) {
        HtmlItem& item = cache[i];
        if (item.kind == HtmlItemKind::Break) {
            sum = 0;
            continue;
        }
        if (item.kind != HtmlItemKind::Text)
            continue;
        const QFontMetrics metrics(qFontOf(item.font));
        item.width = metrics.horizontalAdvance(item.text);
        item.height = metrics.height();
        // fresh lets the run after an inserted break pass whatever its width. Without it, a run
        // wider than the whole line would get a new break at each step and the loop would not end.
        if (fresh || sum + item.width <= avail) {
            sum += item.width;
            fresh = false;
            continue;
        }
        // The break is complete before the insert, which may move the items in memory; item must
        // not be used after it.
        HtmlItem lineBreak;
        lineBreak.kind = HtmlItemKind::Break;
        lineBreak.font = item.font;
        cache.insert(i, std::move(lineBreak));
        sum = 0;
        fresh = true;
    }
}

HtmlPanel::LineMeasure HtmlPanel::measureLine(int index) const {
    const HtmlCache& cache = m_markup.cache();
    int i = index;
    while (i < cache.count() && cache[i].kind != HtmlItemKind::Text)
        ++i;
    LineMeasure line;
    for (; i < cache.count() && cache[i].kind != HtmlItemKind::Break; ++i) {
        const HtmlItem& run = cache[i];
        if (run.kind != HtmlItemKind::Text)
            continue;
        line.w += run.width;
        line.h = std::max(line.h, run.height);
        line.a = run.font.alignment;
    }
    return line;
}

void HtmlPanel::placeItem(QPainter& painter, int index) {
    HtmlItem& item = m_markup.cache()[index];
    if (item.kind == HtmlItemKind::Break) {
        // A break prepares the line after it, since the start column must be known before the
        // first run is drawn. For a 193-pixel line in a 393-pixel panel with margins of 4, the pen
        // starts at 196 when right-justified, 100 when centred and 4 otherwise.
        const LineMeasure line = measureLine(index);
        switch (line.a) {
        case Alignment::RightJustify:
            m_penX = width() - line.w - m_marginRight;
            break;
        case Alignment::Center:
            m_penX = (width() - line.w) / 2;
            break;
        default:
            m_penX = m_marginLeft;
            break;
        }
        // The step is the height of the last run drawn, still 0 at the first break, so the text
        // starts at the top. Breaks in a row add the same step again, which leaves blank lines.
        m_lineTop += m_lineStep;
        m_lineHeight = line.h;
        return;
    }
    if (item.kind != HtmlItemKind::Text)
        return;
    const int y = m_lineTop + m_lineHeight - item.height;
    const int w = drawItemText(painter, item.font, m_penX, y, item.text);
    // Kept for itemAt, which tests mouse positions against the last painted places.
    item.left = m_penX;
    item.top = y;
    m_penX += w;
    m_lineStep = item.height;
}

int HtmlPanel::drawItemText(QPainter& painter, const HtmlFontData& font, int x, int y,
                            const QString& text) const {
    const QFont f = qFontOf(font);
    const QFontMetrics metrics(f);
    const int w = metrics.horizontalAdvance(text);
    // drawText expects the baseline, while callers give the top of the run, so the ascent is
    // added.
    const int baseline = metrics.ascent();
    const QPalette& pal = palette();
    painter.setFont(f);
    painter.setBackgroundMode(Qt::TransparentMode);
    // The shadow goes first so that the text covers it. Its offset is not part of the returned
    // width, so the next run starts as if there were no shadow.
    if (const int d = font.shadowDelta; d != 0) {
        painter.setPen(toQColor(font.shadowColor, pal));
        painter.drawText(x + d, y + d + baseline, text);
    }
    painter.setPen(toQColor(font.color, pal));
    painter.drawText(x, y + baseline, text);
    return w;
}

// The edges themselves do not count: a run at column 10 that is 50 wide is hit from 11 to 59. The
// result is an index into the current items, or -1 when the point is on no run.
int HtmlPanel::itemAt(int x, int y) const {
    const HtmlCache& cache = m_markup.cache();
    for (int i = 0; i < cache.count(); ++i) {
        const HtmlItem& item = cache[i];
        if (item.left < x && x < item.left + item.width && item.top < y &&
            y < item.top + item.height)
            return i;
    }
    return -1;
}

// -------------------------------------------------------------------- mouse

void HtmlPanel::showCursorFor(int x, int y) {
    const int i = itemAt(x, y);
    if (i >= 0 && !m_markup.cache()[i].ref.isEmpty())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void HtmlPanel::mouseMoveEvent(QMouseEvent* event) {
    // Brings the position into the coordinates of the items. It is stored because click() receives
    // none and uses the last one seen here.
    const QPoint client = event->position().toPoint() - QPoint(borderWidth(), borderWidth());
    m_mouseX = client.x();
    m_mouseY = client.y();
    showCursorFor(m_mouseX, m_mouseY);
    QWidget::mouseMoveEvent(event);
}

void HtmlPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    QWidget::mousePressEvent(event);
}

void HtmlPanel::mouseReleaseEvent(QMouseEvent* event) {
    // Worked out before m_pressed is cleared. A click needs a left press that began on this panel
    // and a release within it; dragging out cancels it.
    const bool releasedInside = m_pressed && event->button() == Qt::LeftButton &&
                                rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_pressed = false;
    QWidget::mouseReleaseEvent(event);
    // Stays last, because a receiver may delete the panel and nothing may touch it afterwards.
    if (releasedInside)
        click();
}

void HtmlPanel::click() {
    // A receiver of refClicked may delete the panel; the guarded pointer then becomes null and the
    // second signal is skipped. On a link both signals are sent, refClicked first; elsewhere just
    // clicked.
    const QPointer<HtmlPanel> self(this);
    if (const int i = itemAt(m_mouseX, m_mouseY); i >= 0) {
        // A receiver may change the text, and with it the items.
        const HtmlItem run = m_markup.cache()[i];
        if (!run.ref.isEmpty())
            emit refClicked(run.left, run.top, run.ref);
    }
    if (self)
        emit clicked();
}

} // namespace wdx::markup
