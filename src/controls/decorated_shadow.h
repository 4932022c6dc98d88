#pragma once

#include "controls/graphic_control.h"

#include <QPointer>

namespace wdx::controls {

// A soft drop shadow beneath another control: rings that darken inward,
// offset right and down, so that an L-shaped strip shows beside the control.
class VShadow : public GraphicControl {
    Q_OBJECT

public:
    explicit VShadow(QWidget* parent = nullptr);

    int borderSize() const { return m_borderSize; }
    // A value of 0 or less is taken as 1.
    void setBorderSize(int value);
    // The control that casts the shadow; forgotten when it is destroyed.
    QWidget* parentControl() const { return m_parentControl; }
    void setParentControl(QWidget* value);
    int deltaShadow() const { return m_deltaShadow; }
    void setDeltaShadow(int value);

    // Takes the position and size of parentControl, offset by deltaShadow.
    void followParentControl();

protected:
    void prepareToPaint() override { followParentControl(); }
    void paint(QPainter& painter) override;

private:
    int m_borderSize = 6;
    QPointer<QWidget> m_parentControl;
    int m_deltaShadow = 6;
};

} // namespace wdx::controls
