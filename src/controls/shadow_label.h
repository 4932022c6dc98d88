#pragma once

#include "controls/Canvas.h"
#include "controls/VControl_graphic.h"

#include <QImage>
#include <QString>

#include <cstdint>

namespace wdx {

// A one-line caption on a solid background, with an optional picture at its
// left. It can show another text colour while the mouse is over it and shift
// its caption by a pixel while it is pressed.
class TVLabel : public TGraphicControl {
    Q_OBJECT

public:
    explicit TVLabel(QWidget* parent = nullptr);

    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& value);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    TColor DetectColor() const { return FDetectColor; }
    void SetDetectColor(TColor value);
    TColor DisableColor() const { return FDisableColor; }
    void SetDisableColor(TColor value);
    bool DetectMouse() const { return FDetectMouse; }
    void SetDetectMouse(bool value) { FDetectMouse = value; }
    bool CanClick() const { return FCanClick; }
    void SetCanClick(bool value) { FCanClick = value; }
    const QImage& Image() const { return FImage; }
    void SetImage(const QImage& value);

    // The mouse pointer is over the label.
    bool Detected() const { return FDetected; }
    // The caption's current shift right and down (1 while pressed).
    std::uint8_t PushOffset() const { return FPushOffset; }

    // Names the label; a label without a caption shows its name.
    void SetName(const QString& name) { setObjectName(name); }

protected:
    void Paint(QPainter& painter) override;

    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void NameChanged(const QString& name);
    void SetPushOffset(std::uint8_t value);
    bool Pushable() const { return FCanClick && Enabled() && FDetected; }

    TFont FFont;
    QString FCaption;
    TAlignment FAlignment = TAlignment::taCenter;
    bool FAutoSize = false;
    TColor FDetectColor = clYellow;
    TColor FDisableColor = clGray;
    bool FDetectMouse = false;
    bool FDetected = false;
    bool FCanClick = false;
    std::uint8_t FPushOffset = 0;
    QImage FImage;
};

} // namespace wdx
