#include "controls/shadow_label.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace wdx {

namespace {

constexpr int CaptionMargin = 4;

} // namespace

TVLabel::TVLabel(QWidget* parent)
    : TGraphicControl(parent) {
    FFont.Color = parent ? ControlColor(*parent->window()) : clWindowText;
    resize(100, 19);
    // An own colour from the start: the label does not follow its container.
    SetColor(clBlack);
    connect(this, &QObject::objectNameChanged, this, &TVLabel::NameChanged);
}

void TVLabel::NameChanged(const QString& name) {
    if (FCaption.isEmpty())
        SetCaption(name);
}

void TVLabel::SetFont(const TFont& value) {
    FFont = value;
    Repaint();
}

void TVLabel::SetCaption(const QString& value) {
    FCaption = value;
    if (FAutoSize)
        resize(QFontMetrics(FFont.Face).horizontalAdvance(FCaption) + 2 * CaptionMargin, height());
    Repaint();
}

void TVLabel::SetAutoSize(bool value) {
    FAutoSize = value;
    SetCaption(FCaption);
}

void TVLabel::SetAlignment(TAlignment value) {
    FAlignment = value;
    Repaint();
}

void TVLabel::SetDetectColor(TColor value) {
    FDetectColor = value;
    Repaint();
}

void TVLabel::SetDisableColor(TColor value) {
    FDisableColor = value;
    Repaint();
}

void TVLabel::SetImage(const QImage& value) {
    FImage = value.copy();
    Repaint();
}

void TVLabel::SetPushOffset(std::uint8_t value) {
    FPushOffset = value;
    Repaint();
}

void TVLabel::Paint(QPainter& painter) {
    TCanvas canvas(painter, palette());
    TFont font = FFont;
    const int iw = FImage.isNull() ? 0 : FImage.width();
    const TRect client = TRect::FromSize(0, 0, width(), height());
    canvas.FillRect(client, Color());

    if (!Enabled())
        font.Color = FDisableColor;
    else if (FDetectMouse && FDetected)
        font.Color = FDetectColor;
    canvas.SetFont(font);

    const QSize text = canvas.TextExtent(FCaption);
    const int y = (height() - text.height()) / 2;
    int x = 0;
    switch (FAlignment) {
    case taLeftJustify:
        x = iw + CaptionMargin;
        break;
    case taRightJustify:
        x = width() - text.width() - CaptionMargin;
        break;
    case taCenter:
        x = iw + (width() - text.width() - iw) / 2;
        break;
    }
    canvas.SetBrushColor(Color());
    canvas.TextRect(client, x + FPushOffset, y + FPushOffset, FCaption, true);

    // The picture is drawn last and covers the caption where they meet.
    if (!FImage.isNull()) {
        const int at = (height() - FImage.height()) / 2;
        canvas.Draw(at, at, FImage);
    }
}

void TVLabel::enterEvent(QEnterEvent* e) {
    TGraphicControl::enterEvent(e);
    if (!Enabled())
        return;
    FDetected = true;
    Repaint();
}

void TVLabel::leaveEvent(QEvent* e) {
    TGraphicControl::leaveEvent(e);
    if (!Enabled())
        return;
    FDetected = false;
    SetPushOffset(0);
}

void TVLabel::mousePressEvent(QMouseEvent* e) {
    TGraphicControl::mousePressEvent(e);
    if (e->button() == Qt::LeftButton && Pushable())
        SetPushOffset(1);
}

void TVLabel::mouseReleaseEvent(QMouseEvent* e) {
    // The base raises OnClick first, so the handler runs while the caption
    // is still shifted.
    TGraphicControl::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && Pushable())
        SetPushOffset(0);
}

} // namespace wdx
