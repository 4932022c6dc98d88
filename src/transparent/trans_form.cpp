#include "transparent/trans_form.h"

#include "transparent/blend.h"
#include "transparent/moving_event.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QThread>

namespace wdx::transparent {

namespace {

// How long a drop waits at least for the window system to repaint what the
// window covered before it pictures the screen beneath.
constexpr qint64 SettleMilliseconds = 60;

// Whether the platform can read back what the screen shows. The platforms
// without a screen (offscreen, minimal) answer a request from the backing
// stores of our own windows, which hold nothing of what lies beneath.
bool screenReadable() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// Copies what the screen shows under `area` (global coordinates) into
// `picture`, whose top-left stands for the area's. Returns false where there
// is nothing to picture: on a platform without a screen; where the window
// system answers with a null pixmap because it cannot read the screen back
// (Wayland and some compositing window systems); or where the area lies
// wholly off the screen.
bool pictureScreen(const QScreen* screen, const QRect& area, QImage& picture) {
    if (!screen || !screenReadable())
        return false;
    const QRect screenArea = screen->geometry();
    const QRect visible = area.intersected(screenArea);
    if (visible.isEmpty())
        return false;
    const QPoint at = visible.topLeft() - screenArea.topLeft();
    const QPixmap shot = const_cast<QScreen*>(screen)->grabWindow(
        0, at.x(), at.y(), visible.width(), visible.height());
    if (shot.isNull())
        return false;
    QPainter painter(&picture);
    painter.drawPixmap(visible.topLeft() - area.topLeft(), shot);
    return true;
}

} // namespace

TransForm::TransForm(QWidget* parent)
    : controls::CustomControl(nullptr) {
    constexpr Qt::WindowFlags borderless = Qt::Window | Qt::FramelessWindowHint;
    if (parent)
        setParent(parent, borderless);
    else
        setWindowFlags(borderless);
}

TransForm::~TransForm() {
    if (m_modalLoop)
        m_modalLoop->quit();
}

void TransForm::captureBackground() {
    const QColor flat = controls::toQColor(color(), palette());
    QImage picture(size(), QImage::Format_BGR888);
    picture.fill(flat);
    m_flatBackground = !pictureScreen(screen(), QRect(mapToGlobal(QPoint(0, 0)), size()), picture);
    if (!m_flatBackground)
        blendBitmap(picture, color(), m_transparency, palette());
    m_background = std::move(picture);
}

void TransForm::paint(QPainter& canvas) {
    const QColor own = controls::toQColor(color(), palette());
    // Before the first capture, and beyond a picture taken at a smaller
    // size, the window shows its own colour.
    if (m_background.isNull() || m_background.size() != size())
        canvas.fillRect(rect(), own);
    if (!m_background.isNull())
        canvas.drawImage(0, 0, m_background);
    drawOutline(canvas, rect(), own);
}

void TransForm::showEvent(QShowEvent* e) {
    // shown for the first time: the window is not on the screen yet, so the
    // screen under it is what lies beneath.
    if (m_background.isNull())
        captureBackground();
    controls::CustomControl::showEvent(e);
}

void TransForm::hideEvent(QHideEvent* e) {
    controls::CustomControl::hideEvent(e);
    if (m_modalLoop)
        m_modalLoop->quit();
}

bool TransForm::event(QEvent* e) {
    if (e->type() == MovingEvent::eventType()) {
        controls::CustomControl::event(e);
        moved(static_cast<const MovingEvent*>(e)->phase() == MovePhase::Ended);
        return true;
    }
    return controls::CustomControl::event(e);
}

void TransForm::moved(bool ended) {
    if (!ended) {
        setDragRegion(*this);
        return;
    }
    // Only the outline is on the screen now; what the window system still
    // has to show of the windows beneath reaches the screen first. The
    // exposures a sync brings are read by the platform's event thread and may
    // reach the queue only after one pass, and their repaints need a sync of
    // their own, so rounds are made for a short while: on a busy machine the
    // window system takes longer than three rounds to repaint what lies beneath.
    QElapsedTimer settling;
    settling.start();
    for (int round = 0; round < 3 || settling.elapsed() < SettleMilliseconds; ++round) {
        QGuiApplication::sync();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        if (round >= 2)
            QThread::msleep(5);
    }
    captureBackground();
    restoreRegion(*this);
}

ModalResult TransForm::showModal() {
    if (m_modalLoop)
        return ModalResult::None;
    m_modalResult = ModalResult::None;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    m_modalLoop = &loop;
    const QPointer<TransForm> alive(this);
    show();
    raise();
    activateWindow();
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (!alive)
        return ModalResult::None;
    m_modalLoop = nullptr;
    setWindowModality(Qt::NonModal);
    return m_modalResult;
}

void TransForm::closeModal(ModalResult result) {
    m_modalResult = result;
    close();
}

} // namespace wdx::transparent
