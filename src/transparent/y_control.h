#pragma once

// A windowless caption with an optional soft drop shadow whose text colour
// follows the mouse: the base of the semitransparent caption controls.

#include "common/alignment.h"
#include "controls/canvas.h"
#include "controls/graphic_control.h"

#include <QRect>
#include <QString>

namespace wdx::transparent {

class YControl : public controls::GraphicControl {
    Q_OBJECT

public:
    // The width of the shadow strips along the right and bottom edges.
    static constexpr int shadowSize = 6;

    explicit YControl(QWidget* parent = nullptr);

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& value);
    // The caption's face and colour; the face is also the widget's font.
    const controls::Font& captionFont() const { return m_font; }
    void setCaptionFont(const controls::Font& value);
    common::Alignment alignment() const { return m_alignment; }
    void setAlignment(common::Alignment value);
    // Only stored: they show from the next change of state.
    common::Color capFocused() const { return m_capFocused; }
    void setCapFocused(common::Color value) { m_capFocused = value; }
    common::Color capDetected() const { return m_capDetected; }
    void setCapDetected(common::Color value) { m_capDetected = value; }
    bool shadow() const { return m_shadow; }
    void setShadow(bool value);

    // The mouse pointer is over the control.
    bool detected() const { return m_detected; }
    // A mouse button went down on the control and has not come up yet.
    bool pressed() const { return m_pressed; }

    // The caption area: the whole control, less the shadow strips when there
    // is a shadow.
    virtual QRect clientRect() const;

protected:
    void paint(QPainter& canvas) override;
    virtual void drawCaption(QPainter& canvas);
    virtual void drawShadow(QPainter& canvas);
    virtual void drawBackground(QPainter& canvas);

    // The colour the caption has in the current state.
    virtual common::Color captionColor() const;
    // The caption as one line in `r`, vertically centred, placed by the
    // alignment, clipped to `r`.
    void drawCaptionText(QPainter& canvas, const QRect& r, common::Color color) const;
    // Shows a change of the caption's look.
    void redrawCaption() { repaintNow(); }
    // The control's own enabled flag, whatever its container's.
    bool ownEnabled() const { return controls::ownEnabled(*this); }

    bool event(QEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void grabAccelerator();

    QString m_caption;
    controls::Font m_font;
    common::Alignment m_alignment = common::Alignment::LeftJustify;
    common::Color m_capFocused = common::colors::Red;
    common::Color m_capDetected = common::colors::Blue;
    bool m_shadow = true;
    bool m_detected = false;
    bool m_pressed = false;
    int m_accelerator = 0; // the shortcut id of the caption's accelerator letter
};

} // namespace wdx::transparent
