#include "controls/custom_control.h"

#include "controls/graphic_control.h"

#include <QChildEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <array>
#include <vector>

namespace wdx::controls {

using namespace common;

namespace {

QRect inflated(const QRect& r, const QMargins& m) {
    return r.marginsAdded(m);
}

// The margins by which `outer` exceeds `inner` (zero where it does not).
QMargins marginsBetween(const QRect& inner, const QRect& outer) {
    return QMargins(
        std::max(0, inner.left() - outer.left()), std::max(0, inner.top() - outer.top()),
        std::max(0, outer.right() - inner.right()), std::max(0, outer.bottom() - inner.bottom()));
}

// Whether `a` goes before `b` among the children of one alignment: nearer to
// the edge they are aligned to (the standard alignment's comparison).
bool insertBefore(const QWidget& a, const QWidget& b, Align align) {
    const QRect ga = a.geometry();
    const QRect gb = b.geometry();
    switch (align) {
    case Align::Top:
        return ga.top() < gb.top();
    case Align::Bottom:
        return ga.top() + ga.height() >= gb.top() + gb.height();
    case Align::Left:
        return ga.left() < gb.left();
    case Align::Right:
        return ga.left() + ga.width() >= gb.left() + gb.width();
    default:
        return false;
    }
}

void placeAligned(QWidget& w, Align align, QRect& free) {
    const int width = std::max(0, free.width());
    const int height = std::max(0, free.height());
    switch (align) {
    case Align::Top:
        w.setGeometry(free.left(), free.top(), width, w.height());
        free.setTop(free.top() + w.height());
        break;
    case Align::Bottom:
        free.setBottom(free.bottom() - w.height());
        w.setGeometry(free.left(), free.bottom() + 1, width, w.height());
        break;
    case Align::Left:
        w.setGeometry(free.left(), free.top(), w.width(), height);
        free.setLeft(free.left() + w.width());
        break;
    case Align::Right:
        free.setRight(free.right() - w.width());
        w.setGeometry(free.right() + 1, free.top(), w.width(), height);
        break;
    case Align::Client:
        w.setGeometry(free.left(), free.top(), width, height);
        break;
    case Align::None:
        break;
    }
}

} // namespace

CustomControl::CustomControl(QWidget* parent)
    : QWidget(parent) {
    // The control paints its whole area; nothing is erased beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (parent)
        show();
}

void CustomControl::setColor(Color value) {
    // Children that follow this colour see a palette change and repaint.
    setControlColor(*this, value);
    update();
}

void CustomControl::setParentColor(bool value) {
    followParentColor(*this, value);
    update();
}

void CustomControl::realign(QWidget* cause) {
    if (m_aligning)
        return;
    m_aligning = true;
    QRect free = alignRect();
    for (const Align align :
         std::array{Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client})
        for (QWidget* w : alignedInOrder(align, cause))
            placeAligned(*w, align, free);
    m_aligning = false;
}

std::vector<QWidget*> CustomControl::alignedInOrder(Align align, QWidget* cause) const {
    // The child whose change caused the realignment keeps its place against
    // the others on a tie; the others are taken in creation order.
    auto takesPart = [align](const QWidget* w) {
        return w && !w->isWindow() && !w->isHidden() && controlAlign(*w) == align;
    };
    std::vector<QWidget*> order;
    if (cause && cause->parentWidget() == this && takesPart(cause))
        order.push_back(cause);
    for (QObject* o : children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w == cause || !takesPart(w))
            continue;
        auto at = std::find_if(order.begin(), order.end(), [&](const QWidget* placed) {
            return insertBefore(*w, *placed, align);
        });
        order.insert(at, w);
    }
    return order;
}

void CustomControl::paintOnParent(QPainter&) const {}

void CustomControl::paint(QPainter& canvas) {
    canvas.fillRect(rect(), toQColor(color(), palette()));
}

void CustomControl::paintEvent(QPaintEvent* e) {
    QImage canvas(size(), QImage::Format_RGB32);
    {
        QPainter painter(&canvas);
        painter.setFont(font());
        painter.save();
        paint(painter);
        painter.restore();
        paintCanvas(painter, canvas);
    }
    QPainter(this).drawImage(e->rect(), canvas, e->rect());
}

void CustomControl::paintCanvas(QPainter& painter, QImage& canvas) {
    const QObjectList& kids = children();
    for (QObject* o : kids) {
        auto* g = qobject_cast<GraphicControl*>(o);
        if (g && !g->isHidden())
            g->paintOnCanvas(painter, canvas);
    }
    for (QObject* o : kids) {
        auto* c = qobject_cast<CustomControl*>(o);
        if (c && !c->isHidden() && !c->isWindow()) {
            painter.save();
            c->paintOnParent(painter);
            painter.restore();
        }
    }
}

bool CustomControl::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::PaletteChange:
    case QEvent::ParentChange:
        update();
        break;
    case QEvent::LayoutRequest:
        // A child's alignment changed.
        realign();
        break;
    case QEvent::Show:
    case QEvent::Hide:
        // Marks outside the own bounds are the container's pixels.
        if (QWidget* container = parentWidget(); container && parentMarkRect() != geometry())
            container->update(parentMarkRect());
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void CustomControl::childEvent(QChildEvent* e) {
    // Aligned children are watched so that a change of their size or
    // visibility lays the others out again.
    if (e->added() && e->child()->isWidgetType())
        e->child()->installEventFilter(this);
    else if (e->removed())
        realign();
    QWidget::childEvent(e);
}

bool CustomControl::eventFilter(QObject* watched, QEvent* e) {
    if (watched->parent() == this && !m_aligning) {
        switch (e->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            if (controlAlign(*static_cast<QWidget*>(watched)) != Align::None)
                realign(static_cast<QWidget*>(watched));
            break;
        case QEvent::DynamicPropertyChange:
            // Possibly the alignment: laid out at once, the changed child
            // keeping its place against the others on a tie.
            realign(static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void CustomControl::moveEvent(QMoveEvent* e) {
    invalidateMarks(QRect(e->oldPos(), size()));
    update();
}

void CustomControl::resizeEvent(QResizeEvent* e) {
    invalidateMarks(QRect(pos(), e->oldSize()));
    realign();
    update();
}

void CustomControl::invalidateMarks(const QRect& oldGeometry) {
    QWidget* container = parentWidget();
    if (!container)
        return;
    const QMargins marks = marginsBetween(geometry(), parentMarkRect());
    if (marks.isNull())
        return;
    container->update(inflated(oldGeometry, marks));
    container->update(parentMarkRect());
}

} // namespace wdx::controls
