#pragma once

#include "controls/graphlib_types.h"

// The two kinds of control of the decorated family:
// - a windowless control (TGraphicControl) is drawn by its container on the
//   container's own canvas, in creation order, after the container's own look;
//   it can read back what lies beneath it while it paints;
// - a windowed control (TCustomControl) paints its whole area itself and is a
//   container for windowless children: it paints into an off-screen canvas,
//   lets its windowless children paint into it, lets its windowed children put
//   their marks just outside their bounds on it, and then shows the canvas.

#include "controls/Controls.h"
#include "controls/graphlib_colors.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QPainter;

namespace wdx {

// A control without a surface of its own. The widget carries geometry, mouse
// events, hint and cursor but draws nothing, so the container's canvas, into
// which Paint draws, shows through.
class TGraphicControl : public QWidget {
    Q_OBJECT

public:
    explicit TGraphicControl(QWidget* parent = nullptr);
    ~TGraphicControl() override;

    TColor Color() const { return ControlColor(*this); }
    void SetColor(TColor value);
    bool ParentColor() const { return !HasOwnColor(*this); }
    void SetParentColor(bool value);

    // The control's own enabled state (whatever its container's).
    bool Enabled() const;
    void SetEnabled(bool value) { setEnabled(value); }
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool value) { setVisible(value); }

    QString Hint() const { return toolTip(); }
    void SetHint(const QString& value) { setToolTip(value); }

    // Asks the container to redraw this control's area later.
    void Invalidate();
    // Redraws this control's area at once.
    void Repaint();

    // Paints this control onto its container's canvas; `painter` is open on
    // `canvas` in the container's coordinates. Called by the container.
    void PaintOnCanvas(QPainter& painter, const QImage& canvas);

    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent handler) { FOnClick = std::move(handler); }

protected:
    // Draws the control in its own coordinates, clipped to its bounds. (Not
    // abstract: a control being made may already be painted by its container.)
    virtual void Paint(QPainter&) {}
    // Runs before the container reads the geometry for painting; a control
    // that places itself after another one does it here.
    virtual void PrepareToPaint() {}
    // A left click released inside the control.
    virtual void Click();

    // While Paint runs: the container's pixels in `area` (own coordinates),
    // as painted so far; outside the container the image is black.
    QImage Beneath(const QRect& area) const;
    QImage Beneath() const { return Beneath(rect()); }

    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void KeepBelowWindowedSiblings();
    void InvalidateContainer(const QRect& area);

    TNotifyEvent FOnClick;
    bool FMouseDown = false;
    const QImage* FCanvas = nullptr; // set only while Paint runs
    QPoint FCanvasOrigin;
};

// A control with a surface of its own that can hold windowless children and
// lays out aligned children inside AlignRect.
class TCustomControl : public QWidget {
    Q_OBJECT

public:
    explicit TCustomControl(QWidget* parent = nullptr);

    TColor Color() const { return ControlColor(*this); }
    void SetColor(TColor value);
    bool ParentColor() const { return !HasOwnColor(*this); }
    void SetParentColor(bool value);

    TAlign Align() const { return ControlAlign(*this); }
    void SetAlign(TAlign value) { SetControlAlign(*this, value); }
    bool Visible() const { return !isHidden(); }
    void SetVisible(bool value) { setVisible(value); }

    QString Hint() const { return toolTip(); }
    void SetHint(const QString& value) { setToolTip(value); }

    // Lays the aligned children out again; `cause` is the child whose change
    // asked for it, if any.
    void Realign(QWidget* cause = nullptr);

    // Marks a windowed control leaves on its container's canvas just outside
    // its own bounds; `canvas` is in the container's coordinates.
    virtual void PaintOnParent(QPainter& canvas) const;
    // The area PaintOnParent may touch, in the container's coordinates.
    virtual QRect ParentMarkRect() const { return geometry(); }

protected:
    // Draws the control's own look in its client coordinates; the base
    // fills the control with its colour.
    virtual void Paint(QPainter& canvas);
    // The rectangle in which aligned children are laid out.
    virtual QRect AlignRect() const { return rect(); }
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void childEvent(QChildEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void PaintCanvas(QPainter& painter, QImage& canvas);
    std::vector<QWidget*> AlignedInOrder(TAlign align, QWidget* cause) const;
    void InvalidateMarks(const QRect& oldGeometry);

    bool FAligning = false;
};

} // namespace wdx
