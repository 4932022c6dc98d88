/*
 * Shows the first child widget through a smaller opening: the child is shifted and enlarged by the
 * cut amounts, so its margins fall outside the frame and are clipped. Setters, painting, resizing
 * and child events lead to FitChild, which restores that layout. The outline lies outside the
 * frame's own area, so it is drawn with the container's painter in PaintOnParent.
 */
#include "controls/shadow_frame.h"

#include "controls/Canvas.h"

#include <QChildEvent>
#include <QPainter>

namespace wdx {

TVFrame::TVFrame(QWidget* parent)
    : TCustomControl(parent) {
    SetColor(clWhite);
    resize(100, 21);
}

TVFrame::~TVFrame() {
    // The outline goes with the frame.
    if (QWidget* container = parentWidget())
        container->update(ParentMarkRect());
}

void TVFrame::SetCutLeft(int value) {
    FCutLeft = value;
    FitChild();
}

void TVFrame::SetCutRight(int value) {
    FCutRight = value;
    FitChild();
}

void TVFrame::SetCutTop(int value) {
    FCutTop = value;
    FitChild();
}

void TVFrame::SetCutBottom(int value) {
    FCutBottom = value;
    FitChild();
}

void TVFrame::SetBorderStyle(TBorderStyle value) {
    FBorderStyle = value;
    FitChild();
    if (QWidget* container = parentWidget())
        container->repaint(ParentMarkRect());
}

QWidget* TVFrame::FirstChild() const {
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            return w;
    return nullptr;
}

void TVFrame::FitChild() {
    QWidget* child = FirstChild();
    if (!child || FFitting)
        return;
    // Moving or resizing the child or the frame below can lead back here through eventFilter and
    // resizeEvent; the flag ends that recursion.
    FFitting = true;
    if (child->x() != -FCutLeft)
        child->move(-FCutLeft, child->y());
    if (child->y() != -FCutTop)
        child->move(child->x(), -FCutTop);
    // With a frame 21 high and cuts of 2 at top and bottom, the child sits at y = -2 and is 25
    // high.
    const int cutHeight = FCutTop + FCutBottom;
    if (child->height() != height() + cutHeight)
        child->resize(child->width(), height() + cutHeight);
    // A child such as a drop-down list may keep a height of its own.
    if (child->height() != height() + cutHeight)
        resize(width(), child->height() - cutHeight);
    const int cutWidth = FCutLeft + FCutRight;
    if (child->width() != width() + cutWidth)
        child->resize(width() + cutWidth, child->height());
    FFitting = false;
}

void TVFrame::Paint(QPainter& painter) {
    TCanvas canvas(painter, palette());
    canvas.FillRect(TRect::FromSize(0, 0, width(), height()), Color());
    FitChild();
}

void TVFrame::PaintOnParent(QPainter& painter) const {
    if (FBorderStyle != TBorderStyle::bsSingle)
        return;
    TCanvas canvas(painter, palette());
    const QRect g = geometry();
    const int left = g.left() - 1, top = g.top() - 1;
    // A 100 by 21 frame at (10, 10) gets its lines at x = 9 and 110, y = 9 and 31.
    const int right = g.left() + g.width(), bottom = g.top() + g.height(); // inclusive
    canvas.HLine(left, right + 1, top, clBlack);
    canvas.HLine(left, right + 1, bottom, clBlack);
    canvas.VLine(left, top, bottom + 1, clBlack);
    canvas.VLine(right, top, bottom + 1, clBlack);
}

bool TVFrame::eventFilter(QObject* watched, QEvent* e) {
    // A child moved or resized by other code is put back at once.
    if (watched == FirstChild() && (e->type() == QEvent::Move || e->type() == QEvent::Resize))
        FitChild();
    return TCustomControl::eventFilter(watched, e);
}

void TVFrame::childEvent(QChildEvent* e) {
    TCustomControl::childEvent(e);
    // Waits for the polished event because a child just added may still be under construction and
    // not yet recognisable as a widget.
    if (e->polished())
        FitChild();
}

void TVFrame::resizeEvent(QResizeEvent* e) {
    TCustomControl::resizeEvent(e);
    FitChild();
}

} // namespace wdx
