/*
 * Draws a widget that has no surface of its own, in one of two ways. A canvas container calls
 * paintOnCanvas; under another kind of parent, paintEvent composes the control in a small
 * off-screen image and copies that to the screen. Both ways set m_canvas and m_canvasOrigin around
 * the call to paint, and beneath reads the pixels through that pair. Changes of place, state or
 * look are passed to the parent as areas to redraw, and a left press followed by a release inside
 * ends in click.
 */
#include "controls/graphic_control.h"

#include "controls/custom_control.h"

#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace wdx::controls {

using namespace common;

GraphicControl::GraphicControl(QWidget* parent)
    : QWidget(parent) {
    // Events sent while the QWidget base is being built cannot reach this class's event override,
    // so the stacking is done here as well as on ParentChange.
    keepBelowWindowedSiblings();
    if (parent)
        show(); // controls are visible from the start, also when made at run time
}

GraphicControl::~GraphicControl() {
    // The QWidget base still exists at this point, so the parent and geometry can still be read.
    invalidate();
}

void GraphicControl::setColor(Color value) {
    setControlColor(*this, value);
    invalidate();
}

void GraphicControl::setParentColor(bool value) {
    followParentColor(*this, value);
    invalidate();
}

void GraphicControl::invalidate() {
    invalidateContainer(geometry());
}

void GraphicControl::repaintNow() {
    QWidget* container = parentWidget();
    if (container && container->isVisible())
        container->repaint(geometry());
}

void GraphicControl::invalidateContainer(const QRect& area) {
    if (QWidget* container = parentWidget())
        container->update(area);
}

void GraphicControl::paintOnCanvas(QPainter& painter, const QImage& canvas) {
    // Comes before geometry() is read, because an override may move the control and the clip and
    // origin below depend on its place.
    prepareToPaint();
    const QRect bounds = geometry();
    painter.save();
    // Set before the translation, as bounds is in container coordinates; intersecting keeps any
    // clip the container has set. For a control at (30, 10), paint's point (0, 0) then lands on
    // (30, 10).
    painter.setClipRect(bounds, Qt::IntersectClip);
    painter.translate(bounds.topLeft());
    painter.setFont(font());
    m_canvas = &canvas;
    m_canvasOrigin = bounds.topLeft();
    paint(painter);
    m_canvas = nullptr;
    painter.restore();
}

QImage GraphicControl::beneath(const QRect& area) const {
    if (!m_canvas)
        return {};
    // Shifts own coordinates to canvas ones: with the origin at (30, 10), point (2, 3) is read at
    // (32, 13). The copy is deep, so later drawing does not alter it.
    return m_canvas->copy(area.translated(m_canvasOrigin));
}

void GraphicControl::click() {
    emit clicked();
}

void GraphicControl::keepBelowWindowedSiblings() {
    // Windowed controls lie above all windowless ones, for the mouse as on the
    // screen; among themselves the windowless ones keep their creation order.
    QWidget* container = parentWidget();
    if (!container)
        return;
    for (QObject* o : container->children()) {
        auto* sibling = qobject_cast<QWidget*>(o);
        if (sibling && sibling != this && !sibling->isWindow() &&
            !qobject_cast<GraphicControl*>(sibling)) {
            // Going under the first windowed sibling turns the children G1, W1, W2, this into G1,
            // this, W1, W2. The loop must end here, since stackUnder reorders the list being
            // walked.
            stackUnder(sibling);
            return;
        }
    }
}

bool GraphicControl::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::ParentChange:
        keepBelowWindowedSiblings();
        invalidate();
        break;
    case QEvent::EnabledChange:
        // A disabled windowless control lets the mouse through to what lies
        // beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
        invalidate();
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
        invalidate();
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void GraphicControl::paintEvent(QPaintEvent* e) {
    // Inside a canvas container the container has drawn this control already.
    if (qobject_cast<CustomControl*>(parentWidget()))
        return;
    // Elsewhere the control draws itself over its container's colour.
    QImage canvas(size(), QImage::Format_RGB32);
    canvas.fill(
        toQColor(parentWidget() ? controlColor(*parentWidget()) : colors::BtnFace, palette()));
    {
        // The inner scope ends this painter before the finished canvas is drawn on the widget.
        QPainter painter(&canvas);
        painter.setFont(font());
        m_canvas = &canvas;
        m_canvasOrigin = QPoint(0, 0);
        prepareToPaint();
        paint(painter);
        m_canvas = nullptr;
    }
    QPainter(this).drawImage(e->rect(), canvas, e->rect());
}

void GraphicControl::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        m_mouseDown = true;
    e->accept();
}

void GraphicControl::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    const bool clicked = m_mouseDown && rect().contains(e->position().toPoint());
    // Cleared before click runs, so that a handler that spins an event loop does not find the
    // press still pending.
    m_mouseDown = false;
    e->accept();
    if (clicked)
        click();
}

void GraphicControl::moveEvent(QMoveEvent* e) {
    // Both places need redrawing: a move from (10, 10) to (40, 10) leaves the old picture at (10,
    // 10) on the container.
    invalidateContainer(QRect(e->oldPos(), size()));
    invalidate();
}

void GraphicControl::resizeEvent(QResizeEvent* e) {
    // When the control shrinks, the old size covers the strip it has given up.
    invalidateContainer(QRect(pos(), e->oldSize()));
    invalidate();
}

} // namespace wdx::controls
