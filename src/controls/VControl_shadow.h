#pragma once

#include "controls/VControl_graphic.h"

#include <QPointer>

namespace wdx {

// A soft drop shadow beneath another control: rings that darken inward,
// offset right and down, so that an L-shaped strip shows beside the control.
class TVShadow : public TGraphicControl {
    Q_OBJECT

public:
    explicit TVShadow(QWidget* parent = nullptr);

    int BorderSize() const { return FBorderSize; }
    // A value of 0 or less is taken as 1.
    void SetBorderSize(int value);
    // The control that casts the shadow; forgotten when it is destroyed.
    QWidget* ParentControl() const { return FParentControl; }
    void SetParentControl(QWidget* value);
    int DeltaShadow() const { return FDeltaShadow; }
    void SetDeltaShadow(int value);

    // Takes the position and size of ParentControl, offset by DeltaShadow.
    void FollowParentControl();

protected:
    void PrepareToPaint() override { FollowParentControl(); }
    void Paint(QPainter& painter) override;

private:
    int FBorderSize = 6;
    QPointer<QWidget> FParentControl;
    int FDeltaShadow = 6;
};

} // namespace wdx
