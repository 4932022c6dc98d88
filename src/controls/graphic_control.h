#pragma once

// The two kinds of control of the decorated family:
// - a windowless control (GraphicControl) is drawn by its container on the
//   container's own canvas, in creation order, after the container's own look;
//   it can read back what lies beneath it while it paints;
// - a windowed control (CustomControl) paints its whole area itself and is a
//   container for windowless children: it paints into an off-screen canvas,
//   lets its windowless children paint into it, lets its windowed children put
//   their marks just outside their bounds on it, and then shows the canvas.

#include "controls/control_properties.h"
#include "controls/palette_colors.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

class QPainter;

namespace wdx::controls {

// A control without a surface of its own. The widget carries geometry, mouse
// events, hint and cursor but draws nothing, so the container's canvas, into
// which paint draws, shows through.
class GraphicControl : public QWidget {
    Q_OBJECT

public:
    explicit GraphicControl(QWidget* parent = nullptr);
    ~GraphicControl() override;

    common::Color color() const { return controlColor(*this); }
    void setColor(common::Color value);
    bool parentColor() const { return !hasOwnColor(*this); }
    void setParentColor(bool value);

    // Asks the container to redraw this control's area later.
    void invalidate();
    // Redraws this control's area at once.
    void repaintNow();

    // Paints this control onto its container's canvas; `painter` is open on
    // `canvas` in the container's coordinates. Called by the container.
    void paintOnCanvas(QPainter& painter, const QImage& canvas);

signals:
    // A left click released inside the control.
    void clicked();

protected:
    // Draws the control in its own coordinates, clipped to its bounds. (Not
    // abstract: a control being made may already be painted by its container.)
    virtual void paint(QPainter&) {}
    // Runs before the container reads the geometry for painting; a control
    // that places itself after another one does it here.
    virtual void prepareToPaint() {}
    // A left click released inside the control: raises clicked.
    virtual void click();

    // While paint runs: the container's pixels in `area` (own coordinates),
    // as painted so far; outside the container the image is black.
    QImage beneath(const QRect& area) const;
    QImage beneath() const { return beneath(rect()); }

    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void keepBelowWindowedSiblings();
    void invalidateContainer(const QRect& area);

    bool m_mouseDown = false;
    const QImage* m_canvas = nullptr; // set only while paint runs
    QPoint m_canvasOrigin;
};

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
