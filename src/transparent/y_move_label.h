#pragma once

// The title bar of a borderless window: dragging it with any mouse button
// moves the linked window with the pointer and tells the window when the
// move starts (sent) and when it has ended (posted).

#include "transparent/y_label.h"

#include <QPoint>
#include <QPointer>

namespace wdx::transparent {

class YMoveLabel : public YLabel {
    Q_OBJECT

public:
    // Linked to the window that holds `parent`.
    explicit YMoveLabel(QWidget* parent = nullptr);

    // None stands for the window that holds the label (none while the label
    // has no parent yet).
    void setLinkControl(QWidget* value) override;

    // Where the last mouse button went down, in the label's coordinates.
    int downX() const { return m_down.x(); }
    int downY() const { return m_down.y(); }
    // The linked control has moved since the button went down.
    bool moving() const { return m_moving; }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // The control a drag moves: the linked one, or else the label's window;
    // none when it does not hold the label, so that nothing else is moved.
    QWidget* moveTarget() const;

    QPoint m_down;
    bool m_moving = false;
    // The drag in progress: its target, where the target was and where the
    // pointer was on the screen when it began.
    QPointer<QWidget> m_dragTarget;
    QPoint m_targetStart;
    QPoint m_pointerStart;
};

} // namespace wdx::transparent
