#pragma once

// The windowed control of the decorated family; the windowless one, and how
// the two paint together, is in graphic_control.h.

#include "controls/control_properties.h"
#include "controls/palette_colors.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <vector>

class QPainter;

namespace wdx::controls {

// A control with a surface of its own that can hold windowless children and
// lays out aligned children inside alignRect.
class CustomControl : public QWidget {
    Q_OBJECT

public:
    explicit CustomControl(QWidget* parent = nullptr);

    common::Color color() const { return controlColor(*this); }
    void setColor(common::Color value);
    bool parentColor() const { return !hasOwnColor(*this); }
    void setParentColor(bool value);

    Align align() const { return controlAlign(*this); }
    void setAlign(Align value) { setControlAlign(*this, value); }

    // Lays the aligned children out again; `cause` is the child whose change
    // asked for it, if any.
    void realign(QWidget* cause = nullptr);

    // Marks a windowed control leaves on its container's canvas just outside
    // its own bounds; `canvas` is in the container's coordinates.
    virtual void paintOnParent(QPainter& canvas) const;
    // The area paintOnParent may touch, in the container's coordinates.
    virtual QRect parentMarkRect() const { return geometry(); }

protected:
    // Draws the control's own look in its client coordinates; the base
    // fills the control with its colour.
    virtual void paint(QPainter& canvas);
    // The rectangle in which aligned children are laid out.
    virtual QRect alignRect() const { return rect(); }
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void childEvent(QChildEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void paintCanvas(QPainter& painter, QImage& canvas);
    std::vector<QWidget*> alignedInOrder(Align align, QWidget* cause) const;
    void invalidateMarks(const QRect& oldGeometry);

    bool m_aligning = false;
};

} // namespace wdx::controls
