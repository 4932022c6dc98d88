#pragma once

#include <QProxyStyle>

namespace wdx::look {

// Qt's "Windows" style, which draws the standard widgets as the classic
// desktop did, with two additions: a widget marked flat (setFlat) draws its
// edit frame and its check boxes as a one-pixel black outline around the
// field instead of a sunken 3D edge, a flat drop-down list shows only its
// field, and bold labels of a bitmap face are
// drawn overstruck.
class ClassicStyle : public QProxyStyle {
    Q_OBJECT
public:
    ClassicStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    // A flat drop-down list is its field alone: the base colour, or the
    // selection colours while it has the focus.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    // Bold text of a bitmap face is drawn overstruck (controls/faces.h).
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

// Marks the widget to be drawn flat by ClassicStyle.
void setFlat(QWidget& widget);
bool isFlat(const QWidget* widget);

} // namespace wdx::look
