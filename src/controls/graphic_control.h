#pragma once

// The two kinds of control of the decorated family:
// - a windowless control (GraphicControl) is drawn by its container on the
//   container's own canvas, in creation order, after the container's own look;
//   it can read back what lies beneath it while it paints;
// - a windowed control (CustomControl) paints its whole area itself and is a
//   container for windowless children: it paints into an off-screen canvas,
//   lets its windowless children paint into it, lets its windowed children put
//   their marks just outside their bounds on it, and then shows the canvas
//   (custom_control.h).

#include "controls/control_properties.h"
#include "controls/palette_colors.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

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

} // namespace wdx::controls
