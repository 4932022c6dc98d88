#pragma once

// A windowless caption with an optional soft drop shadow whose text colour
// follows the mouse: the base of the semitransparent caption controls.

#include "controls/Canvas.h"
#include "controls/VControl_graphic.h"

#include <QRect>
#include <QString>

namespace wdx::transparent {

class YControl : public TGraphicControl {
    Q_OBJECT

public:
    // The width of the shadow strips along the right and bottom edges.
    static constexpr int ShadowSize = 6;

    explicit YControl(QWidget* parent = nullptr);

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& value);
    // The caption's face and colour; the face is also the widget's font.
    const TFont& font() const { return m_font; }
    void setFont(const TFont& value);
    TAlignment alignment() const { return m_alignment; }
    void setAlignment(TAlignment value);
    // Only stored: they show from the next change of state.
    TColor capFocused() const { return m_capFocused; }
    void setCapFocused(TColor value) { m_capFocused = value; }
    TColor capDetected() const { return m_capDetected; }
    void setCapDetected(TColor value) { m_capDetected = value; }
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
    void Paint(QPainter& canvas) override;
    virtual void drawCaption(QPainter& canvas);
    virtual void drawShadow(QPainter& canvas);
    virtual void drawBackground(QPainter& canvas);

    // The colour the caption has in the current state.
    virtual TColor captionColor() const;
    // The caption as one line in `r`, vertically centred, placed by the
    // alignment, clipped to `r`.
    void drawCaptionText(QPainter& canvas, const QRect& r, TColor color) const;
    // Shows a change of the caption's look.
    void redrawCaption() { Repaint(); }

    bool event(QEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void grabAccelerator();

    QString m_caption;
    TFont m_font;
    TAlignment m_alignment = taLeftJustify;
    TColor m_capFocused = clRed;
    TColor m_capDetected = clBlue;
    bool m_shadow = true;
    bool m_detected = false;
    bool m_pressed = false;
    int m_accelerator = 0; // the shortcut id of the caption's accelerator letter
};

} // namespace wdx::transparent
