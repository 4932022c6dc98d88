#include "transparent/y_move_label.h"

#include "transparent/moving_event.h"

#include <QMouseEvent>

namespace wdx::transparent {

YMoveLabel::YMoveLabel(QWidget* parent)
    : YLabel(parent) {
    setLinkControl(nullptr);
}

void YMoveLabel::setLinkControl(QWidget* value) {
    if (!value && parentWidget())
        value = window();
    YLabel::setLinkControl(value);
}

QWidget* YMoveLabel::moveTarget() const {
    QWidget* target = linkControl() ? linkControl() : window();
    // Walked up to the label's window and no further: the window's owner is
    // not its parent on the screen.
    for (QWidget* p = parentWidget(); p; p = p->isWindow() ? nullptr : p->parentWidget()) {
        if (p == target)
            return target;
    }
    return nullptr;
}

void YMoveLabel::mousePressEvent(QMouseEvent* e) {
    m_down = e->position().toPoint();
    YLabel::mousePressEvent(e);
    if (QWidget* link = linkControl()) {
        link->raise();
        if (link->isWindow())
            link->activateWindow();
    }
    m_dragTarget = moveTarget();
    if (m_dragTarget)
        m_targetStart = m_dragTarget->pos();
    m_pointerStart = e->globalPosition().toPoint();
}

void YMoveLabel::mouseMoveEvent(QMouseEvent* e) {
    if (pressed()) {
        QWidget* target = moveTarget();
        if (target && target != m_dragTarget) {
            m_dragTarget = target;
            m_targetStart = target->pos();
            m_pointerStart = e->globalPosition().toPoint();
        }
        // The pointer's offset from where the button went down, taken on the
        // screen: the label moves with the window, so its own coordinates of
        // a queued event may predate the last move.
        const QPoint offset = e->globalPosition().toPoint() - m_pointerStart;
        if (target && (m_moving || !offset.isNull())) {
            target->move(m_targetStart + offset);
            if (!m_moving)
                MovingEvent::sendStarted(*target->window());
            m_moving = true;
        }
    }
    YLabel::mouseMoveEvent(e);
}

void YMoveLabel::mouseReleaseEvent(QMouseEvent* e) {
    YLabel::mouseReleaseEvent(e);
    QWidget* target = moveTarget();
    if (m_moving) {
        m_moving = false;
        if (target)
            MovingEvent::postEnded(*target->window());
    }
    m_dragTarget = nullptr;
}

} // namespace wdx::transparent
