/*
 * Implements a button that paints its own frame, wallpaper, image and captions and reacts to the
 * mouse and to a shortcut key. Changes to the look are stored and then painted at once through
 * RepaintNow. Mouse events are reduced to two states, FDetected for the pointer being over the
 * button and FPressed for the pressed look, which Paint turns into colours and image choice.
 * Shortcut keys arrive through a handler chained onto the window's TKeyPreview and run Flash
 * before the click handler. Handlers and the nested event loop may destroy the button, so code
 * that goes on using it afterwards checks a QPointer first.
 */
#include "controls/VControl_button.h"

#include "controls/GraphLtr.h"
#include "controls/ImageList.h"

#include <QElapsedTimer>
#include <QEnterEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace wdx {

namespace {

// Raises a counter for the lifetime of the guard.
class CounterGuard {
public:
    // Lowering the counter in the destructor covers early returns and exceptions, and a count
    // rather than a flag lets guards nest.
    explicit CounterGuard(int& counter)
        : m_counter(counter) {
        ++m_counter;
    }
    ~CounterGuard() { --m_counter; }
    CounterGuard(const CounterGuard&) = delete;
    CounterGuard& operator=(const CounterGuard&) = delete;

private:
    int& m_counter;
};

} // namespace

TVButton::TVButton(QWidget* parent)
    : QWidget(parent) {
    // The button paints its whole area; a hover repaint keeps the face
    // painted before, so nothing may be erased under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    resize(81, 17);

    FFont3DStyle.SetControl(this);
    FFont3DStyle.SetTransparent(true);
    FFont3DStyle.SetMode(fs_Lowered);
    FFont3DStyle.SetAlignment(al_Num6);

    FShortCutStyle.SetControl(this);
    FShortCutStyle.SetTransparent(true);
    FShortCutStyle.SetAlignment(al_Num4);
    FShortCutStyle.SetMode(fs_Raised);
    FShortCutStyle.SetDetectColor(clYellow);
    FShortCutFont.Color = clAqua;

    FFrameStyle.SetControl(this);
    FFrameStyle.SetTransparent(false);

    // These callbacks do the repainting for the wallpaper and the images, which is why
    // SetWallpaper and SetImages only assign.
    FWallpaper.SetOnChange([this](TVWallpaper&) { RepaintNow(); });
    FImages.SetOnChange([this](TButtonImages& images) {
        WatchImageList(images.ImageList());
        RepaintNow();
    });

    // Without a parent this does nothing yet; event tries again when the parent changes.
    HookKeys();
}

TVButton::~TVButton() {
    // The style objects must not call back into a half-destroyed button.
    FWallpaper.SetOnChange(nullptr);
    FImages.SetOnChange(nullptr);
    disconnect(m_listDestroyed);
}

// ---- properties ----

void TVButton::SetFont(const TFont& font) {
    FFont = font;
    RepaintNow();
}

// This attribute records only the button's own setting, so a disabled parent does not make Enabled
// false, as isEnabled would.
bool TVButton::Enabled() const {
    return !testAttribute(Qt::WA_ForceDisabled);
}

void TVButton::SetEnabled(bool enabled) {
    setEnabled(enabled);
    RepaintNow();
}

void TVButton::SetCaption(const QString& caption) {
    FCaption = caption;
    RepaintNow();
}

void TVButton::SetHint(const QString& hint) {
    FHint = hint;
    if (FShowHint)
        setToolTip(FHint);
}

void TVButton::SetShowHint(bool show) {
    FShowHint = show;
    setToolTip(show ? FHint : QString());
}

void TVButton::SetColor(TColor c) {
    SetControlColor(*this, c);
    // Both caption styles follow the face colour, also when SetPressed changes it for the pressed
    // look.
    FFont3DStyle.SetBackColor(c);
    FShortCutStyle.SetBackColor(c);
    RepaintNow();
}

void TVButton::SetFont3DStyle(const TFont3DStyle& style) {
    FFont3DStyle.Assign(style);
    RepaintNow();
}

void TVButton::SetFrameStyle(const TFrameStyle& style) {
    FFrameStyle.Assign(style);
    RepaintNow();
}

void TVButton::SetShortCut(TShortCut shortCut) {
    FShortCut = shortCut;
    if (FShortCutAuto)
        FShortCutCap = ShortCutToText(shortCut);
    RepaintNow();
}

void TVButton::SetShortCutStyle(const TFont3DStyle& style) {
    FShortCutStyle.Assign(style);
    RepaintNow();
}

void TVButton::SetShortCutFont(const TFont& font) {
    FShortCutFont = font;
    RepaintNow();
}

// Switching on derives the caption again from the current shortcut; switching off empties it,
// ready for a text set through SetShortCutCap.
void TVButton::SetShortCutAuto(bool on) {
    FShortCutAuto = on;
    if (on)
        SetShortCut(FShortCut);
    else
        SetShortCutCap(QString());
}

void TVButton::SetShortCutCap(const QString& caption) {
    FShortCutCap = caption;
    RepaintNow();
}

void TVButton::SetImages(const TButtonImages& images) {
    FImages.Assign(images);
}

void TVButton::SetImageNo(int index) {
    FImageNo = index;
    RepaintNow();
}

void TVButton::SetWallpaper(const TVWallpaper& wallpaper) {
    FWallpaper.Assign(wallpaper);
}

void TVButton::WatchImageList(const TImageList* list) {
    if (list == m_watchedList)
        return;
    // Only one list is watched at a time, so the old connection goes before a new one is made.
    disconnect(m_listDestroyed);
    m_watchedList = list;
    if (list)
        m_listDestroyed = connect(list, &QObject::destroyed, this, [this] {
            // Cleared first, so that if dropping the list runs the change callback, WatchImageList
            // finds nothing left to do.
            m_watchedList = nullptr;
            FImages.SetImageList(nullptr);
        });
}

// ---- pressed look and clicks ----

void TVButton::SetPressed(bool pressed) {
    // The early return also protects FSavedColor: a second press would otherwise save the
    // lightened colour as the one to go back to.
    if (pressed == FPressed)
        return;
    FPressed = pressed;
    if (pressed) {
        FSavedColor = Color();
        SetColor(LightenColor(FSavedColor, 20, palette()));
    } else {
        SetColor(FSavedColor);
    }
}

void TVButton::Click() {
    // The click handler may delete the button, so the repaint depends on it still being there.
    const QPointer<TVButton> self(this);
    if (FOnClick)
        FOnClick(this);
    if (self)
        RepaintNow();
}

void TVButton::RepaintNow() {
    if (parentWidget())
        repaint();
}

// ---- keyboard ----

void TVButton::HookKeys() {
    // A button hooks in once, to the window it belongs to at that moment.
    if (FKeyHooked || !parentWidget())
        return;
    FKeyHooked = true;
    TKeyPreview& preview = TKeyPreview::Of(*window());
    // The handler found here becomes the next link. With buttons A and then B on one window, B
    // sees a key first and passes on what it does not use to A, which passes it to whatever was
    // there before.
    FPrevKeyDown = preview.OnKeyDown();
    preview.SetKeyPreview(true);
    // A button destroyed before its window drops out of the chain: its link
    // then passes every key straight on.
    preview.SetOnKeyDown([self = QPointer<TVButton>(this), prev = FPrevKeyDown](
                             QObject* sender, std::uint16_t& key, Qt::KeyboardModifiers shift) {
        if (self)
            self->ShortCutKeyDown(sender, key, shift);
        else if (prev)
            prev(sender, key, shift);
    });
    SetShowHint(true);
}

void TVButton::ShortCutKeyDown(QObject* sender, std::uint16_t& key, Qt::KeyboardModifiers shift) {
    // A button without a click handler or with shortcut 0 never takes a key; it goes down the
    // chain.
    if (FOnClick && Enabled() && FShortCut != 0 && ShortCutOf(key, shift) == FShortCut) {
        const QPointer<TVButton> self(this);
        Flash();
        if (!self)
            return;
        // Zero tells TKeyPreview that the key was used. If the button was destroyed during Flash,
        // the key keeps its value.
        key = 0;
        FOnClick(this);
        return;
    }
    if (FPrevKeyDown)
        FPrevKeyDown(sender, key, shift);
}

void TVButton::Flash() {
    QElapsedTimer clock;
    clock.start();
    const bool wasDetected = FDetected;
    FDetected = true;
    SetPressed(true);

    // Paints, timers, mouse clicks and other keys go on while the button shows pressed.
    const QPointer<TVButton> self(this);
    QEventLoop wait;
    // The time already spent painting the pressed look counts towards the flash: with a 100 ms
    // flash and 30 ms of painting the timer runs 70 ms. Painting that took longer gives 0, not a
    // negative interval.
    QTimer::singleShot(std::max<qint64>(0, FlashMilliseconds - clock.elapsed()), &wait,
                       &QEventLoop::quit);
    wait.exec();
    if (!self)
        return;

    // Put back before SetPressed, whose repaint then already shows the earlier hover state.
    FDetected = wasDetected;
    SetPressed(false);
}

// ---- mouse ----

void TVButton::PointerEntered() {
    // Both enterEvent and mouseMoveEvent report here, so repeated reports are ignored and only a
    // real crossing repaints.
    if (m_pointerInside)
        return;
    m_pointerInside = true;
    if (FDetectMouse && FOnClick && !FDetected) {
        FDetected = true;
        // While the counter is raised PaintFace leaves out the wallpaper. This relies on
        // RepaintNow painting immediately; with a deferred update the guard would be gone before
        // the paint.
        const CounterGuard hover(FHoverRepaints);
        RepaintNow();
    }
}

void TVButton::PointerLeft() {
    if (!m_pointerInside)
        return;
    m_pointerInside = false;
    if (FDetectMouse && FOnClick && FDetected) {
        FDetected = false;
        const CounterGuard hover(FHoverRepaints);
        SetPressed(false);
        // SetPressed repaints only if the button was pressed, so this call is what removes the
        // hover look in the other case.
        RepaintNow();
    }
}

void TVButton::enterEvent(QEnterEvent* e) {
    PointerEntered();
    QWidget::enterEvent(e);
}

void TVButton::leaveEvent(QEvent* e) {
    PointerLeft();
    QWidget::leaveEvent(e);
}

void TVButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        // Remembered so that a release counts as a click only when the press began on this button.
        m_leftPressHere = true;
        if (Enabled() && FOnClick)
            SetPressed(true);
    }
    e->accept(); // keeps the mouse on the button until the release
}

void TVButton::mouseMoveEvent(QMouseEvent* e) {
    // While a button is held the pointer is grabbed and the window system
    // reports no leaving; leaving the face still ends the detected look.
    if (e->buttons() & Qt::LeftButton) {
        if (rect().contains(e->position().toPoint()))
            PointerEntered();
        else
            PointerLeft();
    }
    e->accept();
}

void TVButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->accept();
        return;
    }
    // Dragging off the button and releasing there cancels the click; dragging back before the
    // release keeps it.
    const bool click = m_leftPressHere && rect().contains(e->position().toPoint());
    m_leftPressHere = false;
    const QPointer<TVButton> self(this);
    // The click comes first, while the button still shows pressed.
    if (click)
        Click();
    if (!self)
        return;
    // If the pointer left during the press, PointerLeft may have ended the pressed look already,
    // and SetPressed then returns without effect.
    if (Enabled() && FOnClick)
        SetPressed(false);
    e->accept();
}

// ---- events ----

bool TVButton::event(QEvent* e) {
    // Covers a button created without a parent, whose constructor could not reach a window to
    // hook.
    if (e->type() == QEvent::ParentChange)
        HookKeys();
    return QWidget::event(e);
}

void TVButton::changeEvent(QEvent* e) {
    // A parent whose colour this button follows has changed it.
    if (e->type() == QEvent::PaletteChange && !HasOwnColor(*this))
        update();
    QWidget::changeEvent(e);
}

// ---- painting ----

void TVButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TCanvas canvas(painter, palette());
    Paint(canvas);
}

void TVButton::Paint(TCanvas& canvas) {
    if (FPaintDepth > 0)
        return; // no nested painting
    const CounterGuard depth(FPaintDepth);

    QPainter& painter = canvas.Painter();
    painter.save();
    painter.setClipRect(rect(), Qt::IntersectClip);
    // Handed to PaintFace by reference, so the captions are placed in whatever area the face
    // painting leaves in it.
    TRect r = TRect::FromQRect(rect());
    PaintFace(canvas, r);
    PaintCaptions(canvas, r);
    painter.restore();
}

void TVButton::PaintFace(TCanvas& canvas, TRect& r) {
    // Color follows the ancestors when the button has no colour of its own, so the face is looked
    // up at each paint.
    const TColor face = Color();
    canvas.SetBrushClear(false);
    canvas.SetBrushColor(face);
    DrawFrameStyle(canvas, r, FFrameStyle);
    // A hover repaint paints over the face left by the previous paint.
    if (FHoverRepaints == 0 && !FWallpaper.GetImage().isNull())
        FWallpaper.Draw(canvas, r, face);
    if (const TImageList* list = FImages.ImageList()) {
        const QPoint at = AlignItem(list->Width(), list->Height(), r, 2, 2, FImages.Align());
        const int index = FImages.IndexFor(FDetected, !Enabled(), FPressed);
        if (index >= 0)
            list->Draw(canvas, at.x(), at.y(), index);
    }
}

void TVButton::PaintCaptions(TCanvas& canvas, const TRect& r) {
    TFont font = FFont;
    // Disabled wins over detected: a disabled button under the pointer still shows the disabled
    // colour.
    if (!Enabled())
        font.Color = FFont3DStyle.DisableColor();
    else if (FDetected)
        font.Color = FFont3DStyle.DetectColor();
    canvas.SetFont(font);
    // A negative number means the caption is shown. From 0 up the glyph replaces it, and a number
    // beyond the last glyph draws neither.
    if (FImageNo < 0) {
        DrawText3D(canvas, FFont3DStyle, FCaption, r);
    } else {
        const QPoint at = AlignItem(GlyphSize, GlyphSize, r, 2, 2, FFont3DStyle.Alignment());
        DrawGlyphShadowed(canvas, at.x() + 1, at.y(), FFont3DStyle.ShadowColor(), font.Color,
                          FImageNo, FFont3DStyle.ShadowDelta());
    }

    if (FShortCutCap.isEmpty())
        return;
    // Works on a copy, so the state colour never reaches the stored font.
    TFont shortCutFont = FShortCutFont;
    if (!Enabled())
        shortCutFont.Color = FShortCutStyle.DisableColor();
    else if (FDetected)
        shortCutFont.Color = FShortCutStyle.DetectColor();
    canvas.SetFont(shortCutFont);
    DrawText3D(canvas, FShortCutStyle, FShortCutCap, r);
}

} // namespace wdx
