#pragma once

// A caption label that can be semitransparent, can draw a frame, and shows
// whether the keyboard focus lies inside the control it stands for.

#include "transparent/y_control.h"

#include <QPointer>

namespace wdx::transparent {

class YLabel : public YControl {
    Q_OBJECT

public:
    explicit YLabel(QWidget* parent = nullptr);

    // The control this label stands for; forgotten when it is destroyed.
    QWidget* linkControl() const { return m_linkControl; }
    virtual void setLinkControl(QWidget* value);
    // The control with the keyboard focus lies inside linkControl.
    bool linkFocused() const { return m_linkFocused; }
    // The frame's colour; common::colors::None draws none.
    common::Color frameColor() const { return m_frameColor; }
    void setFrameColor(common::Color value);
    // 0: an opaque background; otherwise the share of the picture beneath
    // in percent. Only stored: it shows at the next paint.
    int transparency() const { return m_transparency; }
    void setTransparency(int value) { m_transparency = value; }
    // The docking in the container.
    controls::Align align() const { return controls::controlAlign(*this); }
    void setAlign(controls::Align value) { controls::setControlAlign(*this, value); }

    // Whether `control` has the keyboard focus itself or holds the control
    // that has it; a window holds it while it is the active window.
    static bool containsFocus(const QWidget* control);

protected:
    // Called after linkControl is set and after a resize.
    virtual void linkChanged() {}

    common::Color captionColor() const override;
    void drawCaption(QPainter& canvas) override;
    void drawBackground(QPainter& canvas) override;
    void drawFrame(QPainter& canvas);
    // Gives the focus to the linked control, or to the control inside it
    // that is reached through first children, then raises the click.
    void click() override;

    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void followFocus();

    QPointer<QWidget> m_linkControl;
    bool m_linkFocused = false;
    common::Color m_frameColor = common::colors::None;
    int m_transparency = 0;
};

} // namespace wdx::transparent
