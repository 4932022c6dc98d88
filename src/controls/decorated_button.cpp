/*
 * Draws a button by hand and answers pointer and key input once something is connected to clicked.
 * Input ends up in two flags, m_detected and m_pressed, from which painting picks text colours and
 * the image; the pressed look also swaps the control colour for a while. Setters that change the
 * look repaint at once instead of waiting for the event loop. Shortcuts arrive through a chain of
 * key handlers on the window, which the button joins when it first has a parent. A receiver of
 * clicked may destroy the button, so members are touched afterwards only behind a QPointer check.
 */
#include "controls/decorated_button.h"

#include "controls/graph_letters.h"
#include "controls/image_list.h"

#include <QElapsedTimer>
#include <QEnterEvent>
#include <QEventLoop>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace wdx::controls {

using namespace common;

namespace {

// Raises a counter for the lifetime of the guard.
class CounterGuard {
public:
    explicit CounterGuard(int& counter)
        : m_counter(counter) {
        ++m_counter;
    }
    ~CounterGuard() { --m_counter; }
    // A copy would lower the counter a second time without having raised it.
    CounterGuard(const CounterGuard&) = delete;
    CounterGuard& operator=(const CounterGuard&) = delete;

private:
    int& m_counter;
};

} // namespace

VButton::VButton(QWidget* parent)
    : QWidget(parent) {
    // The button paints its whole area; a hover repaint keeps the face
    // painted before, so nothing may be erased under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(81, 17);

    m_font3DStyle.setControl(this);
    m_font3DStyle.setTransparent(true);
    m_font3DStyle.setMode(Font3DMode::Lowered);
    m_font3DStyle.setAlignment(VAlign::Num6);

    m_shortCutStyle.setControl(this);
    m_shortCutStyle.setTransparent(true);
    m_shortCutStyle.setAlignment(VAlign::Num4);
    m_shortCutStyle.setMode(Font3DMode::Raised);
    m_shortCutStyle.setDetectColor(colors::Yellow);
    m_shortCutFont.color = colors::Aqua;

    m_frameStyle.setControl(this);
    m_frameStyle.setTransparent(false);

    connect(&m_wallpaper, &VWallpaper::changed, this, &VButton::repaintNow);
    // The change may have swapped the image list, so the watch moves to the current one before the
    // repaint draws from it.
    connect(&m_images, &ButtonImages::changed, this, [this] {
        watchImageList(m_images.imageList());
        repaintNow();
    });

    // Without a parent this does nothing, and the ParentChange event joins the key chain later.
    hookKeys();
}

VButton::~VButton() {
    // An image list among the button's children goes after the members, and
    // its end must not reach the images object that is gone by then.
    disconnect(m_listDestroyed);
}

// The connection itself is the switch: with no receiver on clicked, the pointer and shortcut
// handlers leave the detected and pressed looks off.
bool VButton::hasClickHandler() const {
    return isSignalConnected(QMetaMethod::fromSignal(&VButton::clicked));
}

// ---- properties ----

void VButton::setCaptionFont(const Font& font) {
    m_captionFont = font;
    repaintNow();
}

void VButton::setCaption(const QString& caption) {
    m_caption = caption;
    repaintNow();
}

void VButton::setHint(const QString& hint) {
    m_hint = hint;
    if (m_showHint)
        setToolTip(m_hint);
}

void VButton::setShowHint(bool show) {
    m_showHint = show;
    setToolTip(show ? m_hint : QString());
}

// setPressed goes through here too, so both text styles get the lightened face as their background
// while the button is held.
void VButton::setColor(Color c) {
    setControlColor(*this, c);
    m_font3DStyle.setBackColor(c);
    m_shortCutStyle.setBackColor(c);
    repaintNow();
}

void VButton::setFont3DStyle(const Font3DStyle& style) {
    m_font3DStyle.assign(style);
    repaintNow();
}

void VButton::setFrameStyle(const FrameStyle& style) {
    m_frameStyle.assign(style);
    repaintNow();
}

void VButton::setShortCut(ShortCut shortCut) {
    m_shortCut = shortCut;
    if (m_shortCutAuto)
        m_shortCutCap = shortCutToText(shortCut);
    repaintNow();
}

void VButton::setShortCutStyle(const Font3DStyle& style) {
    m_shortCutStyle.assign(style);
    repaintNow();
}

void VButton::setShortCutFont(const Font& font) {
    m_shortCutFont = font;
    repaintNow();
}

// Switching on runs setShortCut with the unchanged shortcut just to rebuild the caption from it;
// switching off clears the caption until setShortCutCap gives one.
void VButton::setShortCutAuto(bool on) {
    m_shortCutAuto = on;
    if (on)
        setShortCut(m_shortCut);
    else
        setShortCutCap(QString());
}

void VButton::setShortCutCap(const QString& caption) {
    m_shortCutCap = caption;
    repaintNow();
}

void VButton::setImages(const ButtonImages& images) {
    m_images.assign(images);
}

void VButton::setImageNo(int index) {
    m_imageNo = index;
    repaintNow();
}

void VButton::setWallpaper(const VWallpaper& wallpaper) {
    m_wallpaper.assign(wallpaper);
}

// Keeps a single destroyed connection, to the current list. The early return matters because each
// change of the images calls this, mostly with the same list.
void VButton::watchImageList(const ImageList* list) {
    if (list == m_watchedList)
        return;
    disconnect(m_listDestroyed);
    m_watchedList = list;
    if (list)
        m_listDestroyed = connect(list, &QObject::destroyed, this, [this] {
            // Cleared first, so that if dropping the list raises changed and leads back to
            // watchImageList with null, that call returns at once.
            m_watchedList = nullptr;
            m_images.setImageList(nullptr);
        });
}

// ---- pressed look and clicks ----

void VButton::setPressed(bool pressed) {
    // A second press must not get through: it would save the already lightened colour as the one
    // to restore.
    if (pressed == m_pressed)
        return;
    // The flag changes before the colour because setColor repaints at once and paintFace chooses
    // the image by this flag.
    m_pressed = pressed;
    if (pressed) {
        m_savedColor = color();
        setColor(lightenColor(m_savedColor, 20, palette()));
    } else {
        setColor(m_savedColor);
    }
}

void VButton::click() {
    const QPointer<VButton> self(this);
    emit clicked();
    if (self)
        repaintNow();
}

// repaint() paints before it returns, so a hover counter raised around this call is still up when
// paintFace reads it.
void VButton::repaintNow() {
    if (parentWidget())
        repaint();
}

// ---- keyboard ----

void VButton::hookKeys() {
    // The flag lets a button join once only; joining again would put a second link for it into the
    // chain.
    if (m_keyHooked || !parentWidget())
        return;
    m_keyHooked = true;
    KeyPreview& preview = KeyPreview::of(*window());
    // The handler found here is kept and called for keys this button does not use, so the button
    // hooked last sees a key first and earlier ones follow.
    m_prevKeyDown = preview.onKeyDown();
    preview.setKeyPreview(true);
    // A button destroyed before its window drops out of the chain: its link
    // then passes every key straight on.
    preview.setOnKeyDown([self = QPointer<VButton>(this), prev = m_prevKeyDown](
                             QObject* sender, std::uint16_t& key, Qt::KeyboardModifiers shift) {
        if (self)
            self->shortCutKeyDown(sender, key, shift);
        else if (prev)
            prev(sender, key, shift);
    });
    setShowHint(true);
}

// Uses the key or hands it down the chain, not both. A shortcut of 0 means none and is ruled out
// before the comparison, so it cannot match a key.
void VButton::shortCutKeyDown(QObject* sender, std::uint16_t& key, Qt::KeyboardModifiers shift) {
    if (hasClickHandler() && ownEnabled(*this) && m_shortCut != 0 &&
        shortCutOf(key, shift) == m_shortCut) {
        const QPointer<VButton> self(this);
        flash();
        // The event loop inside flash may have destroyed the button; then nothing is emitted and
        // the key stays as it was.
        if (!self)
            return;
        // Zero tells the caller that the key is used up. It is set before clicked, after which no
        // member is touched.
        key = 0;
        emit clicked();
        return;
    }
    if (m_prevKeyDown)
        m_prevKeyDown(sender, key, shift);
}

// Shows the pressed look for flashMilliseconds, then returns to the caller, which raises clicked.
// The clock starts before the repaint, so drawing time counts: after 30 ms of painting the timer
// waits 170 ms, and after more than 200 ms it fires at once.
void VButton::flash() {
    QElapsedTimer clock;
    clock.start();
    const bool wasDetected = m_detected;
    // Set before setPressed, whose repaint then shows the detected colours together with the
    // pressed face.
    m_detected = true;
    setPressed(true);

    // Paints, timers, mouse clicks and other keys go on while the button shows pressed.
    const QPointer<VButton> self(this);
    QEventLoop wait;
    QTimer::singleShot(std::max<qint64>(0, flashMilliseconds - clock.elapsed()), &wait,
                       &QEventLoop::quit);
    wait.exec();
    if (!self)
        return;

    // Put back first, so that the repaint from setPressed(false) already shows the earlier state.
    m_detected = wasDetected;
    setPressed(false);
}

// ---- mouse ----

void VButton::pointerEntered() {
    // mouseMoveEvent calls this for every move with the left button held, so repeated reports must
    // end here.
    if (m_pointerInside)
        return;
    m_pointerInside = true;
    if (m_detectMouse && hasClickHandler() && !m_detected) {
        m_detected = true;
        const CounterGuard hover(m_hoverRepaints);
        repaintNow();
    }
}

void VButton::pointerLeft() {
    if (!m_pointerInside)
        return;
    m_pointerInside = false;
    // Leaving ends the pressed look as well. Coming back with the button still held restores the
    // detected look only, yet a release inside still clicks.
    if (m_detectMouse && hasClickHandler() && m_detected) {
        m_detected = false;
        // Raised before setPressed because that call repaints too, through setColor.
        const CounterGuard hover(m_hoverRepaints);
        setPressed(false);
        repaintNow();
    }
}

void VButton::enterEvent(QEnterEvent* e) {
    pointerEntered();
    QWidget::enterEvent(e);
}

void VButton::leaveEvent(QEvent* e) {
    pointerLeft();
    QWidget::leaveEvent(e);
}

void VButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        m_leftPressHere = true;
        if (ownEnabled(*this) && hasClickHandler())
            setPressed(true);
    }
    e->accept(); // keeps the mouse on the button until the release
}

void VButton::mouseMoveEvent(QMouseEvent* e) {
    // While a button is held the pointer is grabbed and the window system
    // reports no leaving; leaving the face still ends the detected look.
    if (e->buttons() & Qt::LeftButton) {
        if (rect().contains(e->position().toPoint()))
            pointerEntered();
        else
            pointerLeft();
    }
    e->accept();
}

void VButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    // A release counts as a click only if the press began on this button and the pointer is still
    // over it. The press flag is cleared before click, which may destroy the button.
    const bool releasedInside = m_leftPressHere && rect().contains(e->position().toPoint());
    m_leftPressHere = false;
    const QPointer<VButton> self(this);
    // The click comes first, while the button still shows pressed.
    if (releasedInside)
        click();
    if (!self)
        return;
    if (ownEnabled(*this) && hasClickHandler())
        setPressed(false);
    e->accept();
}

// ---- events ----

bool VButton::event(QEvent* e) {
    if (e->type() == QEvent::ParentChange)
        hookKeys();
    return QWidget::event(e);
}

void VButton::changeEvent(QEvent* e) {
    // A parent whose colour this button follows has changed it.
    if (e->type() == QEvent::PaletteChange && !hasOwnColor(*this))
        update();
    // The disabled look shows at once, as every property change does.
    if (e->type() == QEvent::EnabledChange)
        repaintNow();
    QWidget::changeEvent(e);
}

// ---- painting ----

void VButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Canvas canvas(painter, palette());
    paint(canvas);
}

void VButton::paint(Canvas& canvas) {
    if (m_paintDepth > 0)
        return; // no nested painting
    const CounterGuard depth(m_paintDepth);

    QPainter& painter = canvas.painter();
    // The canvas may belong to a caller, so the narrowed clip is undone at the end.
    painter.save();
    painter.setClipRect(rect(), Qt::IntersectClip);
    // One rectangle passes through all the steps: whatever area drawFrameStyle leaves in it is
    // used for wallpaper, image and captions.
    Rect r = Rect::fromQRect(rect());
    paintFace(canvas, r);
    paintCaptions(canvas, r);
    painter.restore();
}

void VButton::paintFace(Canvas& canvas, Rect& r) {
    const Color face = color();
    canvas.setBrushClear(false);
    canvas.setBrushColor(face);
    drawFrameStyle(canvas, r, m_frameStyle);
    // A hover repaint paints over the face left by the previous paint.
    if (m_hoverRepaints == 0 && !m_wallpaper.getImage().isNull())
        m_wallpaper.draw(canvas, r, face);
    if (const ImageList* list = m_images.imageList()) {
        const QPoint at = alignItem(list->width(), list->height(), r, 2, 2, m_images.align());
        // The index depends on the detected, disabled and pressed states; a negative one means
        // there is no image to draw.
        const int index = m_images.indexFor(m_detected, !ownEnabled(*this), m_pressed);
        if (index >= 0)
            list->draw(canvas, at.x(), at.y(), index);
    }
}

Font VButton::lookOf(const Font& font, const Font3DStyle& style) const {
    Font shown = font;
    // Disabled wins over detected, so a button disabled under the pointer shows the disabled
    // colour.
    if (!ownEnabled(*this))
        shown.color = style.disableColor();
    else if (m_detected)
        shown.color = style.detectColor();
    return shown;
}

void VButton::paintCaptions(Canvas& canvas, const Rect& r) {
    const Font font = lookOf(m_captionFont, m_font3DStyle);
    canvas.setFont(font);
    // A glyph number of 0 or more replaces the caption, placed by the same alignment and drawn in
    // the same state colour. The shortcut caption is drawn in both cases, after it.
    if (m_imageNo < 0) {
        drawText3D(canvas, m_font3DStyle, m_caption, r);
    } else {
        const QPoint at = alignItem(glyphSize, glyphSize, r, 2, 2, m_font3DStyle.alignment());
        drawGlyphShadowed(canvas, at.x() + 1, at.y(), m_font3DStyle.shadowColor(), font.color,
                          m_imageNo, m_font3DStyle.shadowDelta());
    }

    if (m_shortCutCap.isEmpty())
        return;
    canvas.setFont(lookOf(m_shortCutFont, m_shortCutStyle));
    drawText3D(canvas, m_shortCutStyle, m_shortCutCap, r);
}

} // namespace wdx::controls
