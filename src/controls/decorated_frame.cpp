/*
 * Crops its first child by placing it at negative offsets and making it larger than the frame.
 * fitChild does this work and is called again after changes to the cuts, the frame or the child,
 * so the child cannot drift. The outline lies outside the frame's own bounds, so it is painted
 * through the container, which has to be refreshed when the outline changes or goes.
 */
#include "controls/decorated_frame.h"

#include "controls/canvas.h"

#include <QChildEvent>
#include <QPainter>

namespace wdx::controls {

using namespace common;

VFrame::VFrame(QWidget* parent)
    : CustomControl(parent) {
    setColor(colors::White);
    resize(100, 21);
}

// update only schedules the paint, so the container redraws the area after the frame is gone.
VFrame::~VFrame() {
    // The outline goes with the frame.
    if (QWidget* container = parentWidget())
        container->update(parentMarkRect());
}

void VFrame::setCutLeft(int value) {
    m_cutLeft = value;
    fitChild();
}

void VFrame::setCutRight(int value) {
    m_cutRight = value;
    fitChild();
}

void VFrame::setCutTop(int value) {
    m_cutTop = value;
    fitChild();
}

void VFrame::setCutBottom(int value) {
    m_cutBottom = value;
    fitChild();
}

void VFrame::setBorderStyle(BorderStyle value) {
    m_borderStyle = value;
    fitChild();
    if (QWidget* container = parentWidget())
        container->repaint(parentMarkRect());
}

// Windows owned by the frame, such as dialogs, are skipped. The order is that of children(), which
// raising or lowering a child changes.
QWidget* VFrame::firstChild() const {
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            return w;
    return nullptr;
}

void VFrame::fitChild() {
    QWidget* child = firstChild();
    if (!child || m_fitting)
        return;
    // The moves and resizes below come back through eventFilter and resizeEvent; this flag stops
    // them from starting another fit.
    m_fitting = true;
    if (child->x() != -m_cutLeft)
        child->move(-m_cutLeft, child->y());
    if (child->y() != -m_cutTop)
        child->move(child->x(), -m_cutTop);
    // With cuts of 2 on all sides, a 100 by 21 frame gives a child of 104 by 25 at (-2, -2). If
    // the child insists on a height of 24, the frame becomes 20 high.
    const int cutHeight = m_cutTop + m_cutBottom;
    if (child->height() != height() + cutHeight)
        child->resize(child->width(), height() + cutHeight);
    // A child such as a drop-down list may keep a height of its own.
    if (child->height() != height() + cutHeight)
        resize(width(), child->height() - cutHeight);
    const int cutWidth = m_cutLeft + m_cutRight;
    if (child->width() != width() + cutWidth)
        child->resize(width() + cutWidth, child->height());
    m_fitting = false;
}

void VFrame::paint(QPainter& painter) {
    Canvas canvas(painter, palette());
    canvas.fillRect(Rect::fromSize(0, 0, width(), height()), color());
    fitChild();
}

void VFrame::paintOnParent(QPainter& painter) const {
    if (m_borderStyle != BorderStyle::Single)
        return;
    Canvas canvas(painter, palette());
    // A 100 by 21 frame at (10, 10) gives left 9, top 9, right 110 and bottom 31, the outermost
    // pixels of parentMarkRect.
    const QRect g = geometry();
    const int left = g.left() - 1, top = g.top() - 1;
    const int right = g.left() + g.width(), bottom = g.top() + g.height(); // inclusive
    canvas.hLine(left, right + 1, top, colors::Black);
    canvas.hLine(left, right + 1, bottom, colors::Black);
    canvas.vLine(left, top, bottom + 1, colors::Black);
    canvas.vLine(right, top, bottom + 1, colors::Black);
}

bool VFrame::eventFilter(QObject* watched, QEvent* e) {
    // A child moved or resized by other code is put back at once.
    if (watched == firstChild() && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
        fitChild();
    return CustomControl::eventFilter(watched, e);
}

void VFrame::childEvent(QChildEvent* e) {
    CustomControl::childEvent(e);
    // Qt may report a child as added before its constructor has finished, so fitting waits until
    // it is polished.
    if (e->polished())
        fitChild();
}

void VFrame::resizeEvent(QResizeEvent* e) {
    CustomControl::resizeEvent(e);
    fitChild();
}

} // namespace wdx::controls
