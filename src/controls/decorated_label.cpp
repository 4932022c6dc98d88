/*
 * Shows a line of text with an optional picture at its left, recolours the text under the mouse
 * and shifts it while pressed. The mouse handlers only set m_detected and m_pushOffset and
 * repaint; paint works out colours and positions afresh from the fields each time. Each mouse
 * handler calls the base class first.
 */
#include "controls/decorated_label.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace wdx::controls {

using namespace common;

namespace {

// Auto-size adds this on both sides of the text, and left and right alignment keep it free, so
// they must agree.
constexpr int captionMargin = 4;

} // namespace

VLabel::VLabel(QWidget* parent)
    : GraphicControl(parent) {
    // The text takes the window's colour as it is now; later changes of that colour are not
    // followed.
    m_captionFont.color = parent ? controlColor(*parent->window()) : colors::WindowText;
    resize(100, 19);
    // An own colour from the start: the label does not follow its container.
    setColor(colors::Black);
    connect(this, &QObject::objectNameChanged, this, &VLabel::nameChanged);
}

// The object name fills an empty caption only, so once a caption is there, renaming the label
// leaves it alone.
void VLabel::nameChanged(const QString& name) {
    if (m_caption.isEmpty())
        setCaption(name);
}

void VLabel::setCaptionFont(const Font& value) {
    m_captionFont = value;
    repaintNow();
}

void VLabel::setCaption(const QString& value) {
    m_caption = value;
    if (m_autoSize)
        resize(QFontMetrics(m_captionFont.face).horizontalAdvance(m_caption) + 2 * captionMargin,
               height());
    repaintNow();
}

// Setting the same caption again applies the automatic width at once; switching off keeps the
// current width.
void VLabel::setAutoSize(bool value) {
    m_autoSize = value;
    setCaption(m_caption);
}

void VLabel::setAlignment(Alignment value) {
    m_alignment = value;
    repaintNow();
}

void VLabel::setDetectColor(Color value) {
    m_detectColor = value;
    repaintNow();
}

void VLabel::setDisableColor(Color value) {
    m_disableColor = value;
    repaintNow();
}

void VLabel::setImage(const QImage& value) {
    // The deep copy keeps the label independent of a pixel buffer the caller may own.
    m_image = value.copy();
    repaintNow();
}

void VLabel::setPushOffset(std::uint8_t value) {
    m_pushOffset = value;
    repaintNow();
}

void VLabel::paint(QPainter& painter) {
    Canvas canvas(painter, palette());
    Font font = m_captionFont;
    const int iw = m_image.isNull() ? 0 : m_image.width();
    const Rect client = Rect::fromSize(0, 0, width(), height());
    canvas.fillRect(client, color());

    if (!ownEnabled(*this))
        font.color = m_disableColor;
    else if (m_detectMouse && m_detected)
        font.color = m_detectColor;
    canvas.setFont(font);

    const QSize text = canvas.textExtent(m_caption);
    const int y = (height() - text.height()) / 2;
    int x = 0;
    // With a width of 100, text 40 wide and a picture 16 wide, x is 20 for left, 56 for right and
    // 16 + 22 = 38 for centre.
    switch (m_alignment) {
    case Alignment::LeftJustify:
        x = iw + captionMargin;
        break;
    case Alignment::RightJustify:
        x = width() - text.width() - captionMargin;
        break;
    case Alignment::Center:
        x = iw + (width() - text.width() - iw) / 2;
        break;
    }
    canvas.setBrushColor(color());
    canvas.textRect(client, x + m_pushOffset, y + m_pushOffset, m_caption, true);

    // The picture is drawn last and covers the caption where they meet.
    if (!m_image.isNull()) {
        // One value serves for both axes, so the gap at the left equals the gap above: a 15 high
        // picture in a 19 high label goes to (2, 2).
        const int at = (height() - m_image.height()) / 2;
        canvas.draw(at, at, m_image);
    }
}

void VLabel::enterEvent(QEnterEvent* e) {
    GraphicControl::enterEvent(e);
    if (!ownEnabled(*this))
        return;
    m_detected = true;
    repaintNow();
}

void VLabel::leaveEvent(QEvent* e) {
    GraphicControl::leaveEvent(e);
    if (!ownEnabled(*this))
        return;
    m_detected = false;
    // This also does the repaint that shows the end of the detected look.
    setPushOffset(0);
}

void VLabel::mousePressEvent(QMouseEvent* e) {
    GraphicControl::mousePressEvent(e);
    if (e->button() == Qt::LeftButton && pushable())
        setPushOffset(1);
}

void VLabel::mouseReleaseEvent(QMouseEvent* e) {
    // The base raises clicked first, so its receivers run while the caption
    // is still shifted.
    GraphicControl::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && pushable())
        setPushOffset(0);
}

} // namespace wdx::controls
