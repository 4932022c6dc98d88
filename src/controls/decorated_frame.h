#pragma once

#include "controls/custom_control.h"
#include "controls/drawing_types.h"

namespace wdx::controls {

// A clipping frame: its first child is placed so that the frame hides Cut*
// pixels of it at each edge (a drop-down list's own sunken border), and with
// BorderStyle::Single a one-pixel black outline lies just outside the frame.
class VFrame : public CustomControl {
    Q_OBJECT

public:
    explicit VFrame(QWidget* parent = nullptr);
    ~VFrame() override;

    int cutLeft() const { return m_cutLeft; }
    int cutRight() const { return m_cutRight; }
    int cutTop() const { return m_cutTop; }
    int cutBottom() const { return m_cutBottom; }
    BorderStyle borderStyle() const { return m_borderStyle; }
    // Each stores the value and fits the child again.
    void setCutLeft(int value);
    void setCutRight(int value);
    void setCutTop(int value);
    void setCutBottom(int value);
    void setBorderStyle(BorderStyle value);

    // Places and sizes the first child; a child that keeps a height of its
    // own sets the frame's height instead.
    void fitChild();

    // The outline, drawn by the container on its canvas.
    void paintOnParent(QPainter& canvas) const override;
    QRect parentMarkRect() const override { return geometry().adjusted(-1, -1, 1, 1); }

protected:
    void paint(QPainter& painter) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void childEvent(QChildEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* firstChild() const;

    int m_cutLeft = 0;
    int m_cutRight = 0;
    int m_cutTop = 0;
    int m_cutBottom = 0;
    BorderStyle m_borderStyle = BorderStyle::None;
    bool m_fitting = false;
};

} // namespace wdx::controls
