/*
 * Draws a caption over an optional background and shadow, and turns the caption's accelerator key
 * into a click. The setters store their value and ask for a repaint, and paint then builds the
 * control from back to front. The mouse handlers only flip m_pressed and m_detected around the
 * base class's handling; captionColor reads both flags when the caption is next drawn. clientRect
 * sets the shadow strips aside, and both the background and the caption keep to it.
 */
#include "transparent/y_control.h"

#include "controls/drawing.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include <algorithm>

namespace wdx::transparent {

using namespace common::colors;

namespace {

constexpr int shadowRings = 7;
constexpr int ringDarkening = 5;
constexpr common::Color defaultColor = common::rgb(230, 230, 230);

// The caption as it shows: each "&" that marks the accelerator letter
// dropped, "&&" shown as one "&".
QString withoutAccelerator(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&Save" gives "Save" and "A && B" gives "A & B"; an "&" at the very end has nothing to
        // mark and is kept.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

// A filled rectangle (right and bottom exclusive) with corners rounded by a
// 4 x 4 ellipse: of each corner only the corner pixel itself stays untouched.
void fillRounded4(QPainter& canvas, int left, int top, int right, int bottom, const QColor& c) {
    if (right <= left || bottom <= top)
        return;
    // The middle columns take the full height and the two side columns leave out their end pixels:
    // for 0, 0, 10, 6, columns 1 to 8 fill rows 0 to 5, and columns 0 and 9 fill rows 1 to 4.
    canvas.fillRect(QRect(left + 1, top, right - left - 2, bottom - top), c);
    canvas.fillRect(QRect(left, top + 1, 1, bottom - top - 2), c);
    if (right - left > 1)
        canvas.fillRect(QRect(right - 1, top + 1, 1, bottom - top - 2), c);
}

} // namespace

YControl::YControl(QWidget* parent)
    : controls::GraphicControl(parent) {
    resize(161, 25);
    setColor(defaultColor);
    // The widget gets only the face; the colour stays in m_font, where captionColor reads it.
    QWidget::setFont(m_font.face);
    setMouseTracking(true);
}

void YControl::setCaption(const QString& value) {
    if (value == m_caption)
        return;
    m_caption = value;
    // The accelerator is taken from the caption's text, so it has to be grabbed anew whenever that
    // changes.
    grabAccelerator();
    repaintNow();
}

void YControl::setCaptionFont(const controls::Font& value) {
    m_font = value;
    QWidget::setFont(value.face);
    repaintNow();
}

void YControl::setAlignment(common::Alignment value) {
    m_alignment = value;
    repaintNow();
}

void YControl::setShadow(bool value) {
    if (value == m_shadow)
        return;
    m_shadow = value;
    repaintNow();
}

QRect YControl::clientRect() const {
    // A control smaller than its shadow gets an empty rectangle instead of a negative size, and
    // drawCaptionText then draws nothing.
    const int cut = m_shadow ? shadowSize : 0;
    return QRect(0, 0, std::max(0, width() - cut), std::max(0, height() - cut));
}

void YControl::paint(QPainter& canvas) {
    if (m_shadow)
        drawShadow(canvas);
    drawBackground(canvas);
    drawCaption(canvas);
}

void YControl::drawShadow(QPainter& canvas) {
    // Rings from the container's own colour at the edge, each one pixel
    // smaller and a little darker; the caption's background covers all but
    // the strips along the right and bottom edges.
    int left = m_shadow ? shadowSize : 0;
    int top = left;
    int right = width();
    int bottom = height();
    common::Color c = parentWidget() ? controls::controlColor(*parentWidget()) : BtnFace;
    // Each ring takes two pixels off the height, so a low control ends early: 10 pixels leave room
    // for five rings.
    for (int ring = 0; ring < shadowRings && bottom > top; ++ring) {
        fillRounded4(canvas, left, top, right, bottom, controls::toQColor(c, palette()));
        ++left;
        ++top;
        --right;
        --bottom;
        // The darkening builds up from ring to ring, so the seventh ring's colour has been
        // darkened six times.
        c = controls::darkenColor(c, ringDarkening, palette());
    }
}

void YControl::drawBackground(QPainter& canvas) {
    if (color() != None)
        canvas.fillRect(clientRect(), controls::toQColor(color(), palette()));
}

common::Color YControl::captionColor() const {
    // Pressed is tested first because the mouse is normally over the control during a press, and
    // the hover colour would otherwise hide the pressed one.
    if (m_pressed)
        return m_capFocused;
    if (m_detected)
        return m_capDetected;
    return m_font.color;
}

void YControl::drawCaption(QPainter& canvas) {
    drawCaptionText(canvas, clientRect(), captionColor());
}

void YControl::drawCaptionText(QPainter& canvas, const QRect& r, common::Color color) const {
    if (m_caption.isEmpty() || color == None || r.isEmpty())
        return;
    const QFontMetrics metrics(m_font.face);
    // Measured without the markers, as they take no room on screen. In a rectangle 100 wide, a
    // centred text of 40 starts 30 from the left; one of 140 starts 20 before it, and the clip
    // below cuts both ends.
    const int w = metrics.horizontalAdvance(withoutAccelerator(m_caption));
    int x = r.left();
    if (m_alignment == common::Alignment::RightJustify)
        x = r.left() + r.width() - w;
    else if (m_alignment == common::Alignment::Center)
        x = r.left() + (r.width() - w) / 2;
    const int y = r.top() + (r.height() - metrics.height()) / 2;

    canvas.save();
    canvas.setClipRect(r, Qt::IntersectClip);
    canvas.setFont(m_font.face);
    canvas.setPen(controls::toQColor(color, palette()));
    // The caption goes in with its "&" signs, which TextShowMnemonic turns into the underline.
    // TextDontClip leaves the clip set above as the limit.
    canvas.drawText(QRect(x, y, w, metrics.height()),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic |
                        Qt::TextDontClip,
                    m_caption);
    canvas.restore();
}

void YControl::grabAccelerator() {
    // The old shortcut is released before its id is overwritten, or the former letter would stay
    // grabbed. An id of 0 stands for no accelerator.
    if (m_accelerator != 0)
        releaseShortcut(m_accelerator);
    const QKeySequence key = QKeySequence::mnemonic(m_caption);
    m_accelerator = key.isEmpty() ? 0 : grabShortcut(key);
}

bool YControl::event(QEvent* e) {
    if (e->type() == QEvent::Shortcut &&
        static_cast<QShortcutEvent*>(e)->shortcutId() == m_accelerator && m_accelerator != 0) {
        // A control that is not enabled does not click, but the shortcut event still counts as
        // handled.
        if (ownEnabled())
            click();
        return true;
    }
    return controls::GraphicControl::event(e);
}

void YControl::enterEvent(QEnterEvent* e) {
    controls::GraphicControl::enterEvent(e);
    m_detected = true;
    redrawCaption();
}

void YControl::leaveEvent(QEvent* e) {
    controls::GraphicControl::leaveEvent(e);
    m_detected = false;
    redrawCaption();
}

void YControl::mousePressEvent(QMouseEvent* e) {
    m_pressed = true;
    redrawCaption();
    // The base only follows the left button for the click.
    controls::GraphicControl::mousePressEvent(e);
}

void YControl::mouseReleaseEvent(QMouseEvent* e) {
    // Cleared before the base handles the release, so the pressed state is already over when it
    // reacts. If the mouse is still over the control, the caption goes back to the hover colour.
    m_pressed = false;
    redrawCaption();
    controls::GraphicControl::mouseReleaseEvent(e);
}

} // namespace wdx::transparent
