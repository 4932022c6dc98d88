#pragma once

// A semitransparent shadow that follows another control: it covers that
// control's rectangle moved right and down and darkens what lies beneath.

#include "controls/graphic_control.h"

#include <QPointer>

#include <cstdint>

namespace wdx::transparent {

class YTrShadow : public controls::GraphicControl {
    Q_OBJECT

public:
    // How far the shadow lies right of and below its control.
    static constexpr int shadowOffset = 6;

    explicit YTrShadow(QWidget* parent = nullptr);

    // The control whose shadow this is; forgotten when it is destroyed.
    QWidget* parentControl() const { return m_parentControl; }
    void setParentControl(QWidget* value);
    // The share of the picture beneath in percent. Only stored: it shows at
    // the next paint.
    std::uint8_t transparency() const { return m_transparency; }
    void setTransparency(std::uint8_t value) { m_transparency = value; }

    // Takes the rectangle of parentControl moved right and down by shadowOffset.
    void followParentControl();

protected:
    void prepareToPaint() override { followParentControl(); }
    void paint(QPainter& canvas) override;

private:
    QPointer<QWidget> m_parentControl;
    std::uint8_t m_transparency = 50;
};

} // namespace wdx::transparent
