#pragma once

#include "controls/VControl_graphic.h"

#include <cstdint>

namespace wdx {

// The border style of a frame.
enum class TBorderStyle : std::uint8_t { bsNone, bsSingle };

// A clipping frame: its first child is placed so that the frame hides Cut*
// pixels of it at each edge (a drop-down list's own sunken border), and with
// bsSingle a one-pixel black outline lies just outside the frame.
class TVFrame : public TCustomControl {
    Q_OBJECT

public:
    explicit TVFrame(QWidget* parent = nullptr);
    ~TVFrame() override;

    int CutLeft() const { return FCutLeft; }
    int CutRight() const { return FCutRight; }
    int CutTop() const { return FCutTop; }
    int CutBottom() const { return FCutBottom; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    // Each stores the value and fits the child again.
    void SetCutLeft(int value);
    void SetCutRight(int value);
    void SetCutTop(int value);
    void SetCutBottom(int value);
    void SetBorderStyle(TBorderStyle value);

    // Places and sizes the first child; a child that keeps a height of its
    // own sets the frame's height instead.
    void FitChild();

    // The outline, drawn by the container on its canvas.
    void PaintOnParent(QPainter& canvas) const override;
    QRect ParentMarkRect() const override { return geometry().adjusted(-1, -1, 1, 1); }

protected:
    void Paint(QPainter& painter) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void childEvent(QChildEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* FirstChild() const;

    int FCutLeft = 0;
    int FCutRight = 0;
    int FCutTop = 0;
    int FCutBottom = 0;
    TBorderStyle FBorderStyle = TBorderStyle::bsNone;
    bool FFitting = false;
};

} // namespace wdx
