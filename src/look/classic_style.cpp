/*
 * Passes drawing on to Qt's "Windows" style and steps in at two points: for widgets marked flat,
 * and for text whose font needs overstriking. The mark is a dynamic property that setFlat writes
 * and isFlat reads at every drawing or metric request. A case that is not handled here falls
 * through to QProxyStyle, so unmarked widgets keep their normal edges.
 */
#include "look/classic_style.h"

#include "controls/faces.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace wdx::look {

namespace {

constexpr auto flatProperty = "wdxFlat";

// A flat check box: the field in the base colour (button face while
// disabled), a black outline and the classic check mark of three rows.
void drawFlatCheck(const QStyleOption& option, QPainter& painter) {
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so it is shrunk
    // first: a 13-pixel box becomes 12, with its outline on pixels 0 and 12.
    const QRect box = option.rect.adjusted(0, 0, -1, -1);
    const bool enabled = option.state & QStyle::State_Enabled;
    painter.save();
    painter.fillRect(box, option.palette.brush(enabled ? QPalette::Base : QPalette::Button));
    painter.setPen(option.palette.color(QPalette::WindowText));
    painter.drawRect(box);
    // The undecided state gets the same mark as the checked one.
    if (option.state & (QStyle::State_On | QStyle::State_NoChange)) {
        painter.setPen(option.palette.color(enabled ? QPalette::Text : QPalette::Dark));
        // The mark covers 7 by 7 pixels. For a 13-pixel box at 0 the width here is 12, so x is (12
        // - 7) / 2 + 1 = 3 and the mark spans 3 to 9, two clear pixels from the outline on either
        // side.
        const int x = box.left() + (box.width() - 7) / 2 + 1;
        const int y = box.top() + (box.height() - 7) / 2;
        for (int row = 0; row < 3; ++row) {
            painter.drawLine(x, y + 2 + row, x + 2, y + 4 + row);
            painter.drawLine(x + 2, y + 4 + row, x + 6, y + row);
        }
    }
    painter.restore();
}

} // namespace

ClassicStyle::ClassicStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    if (isFlat(widget)) {
        switch (element) {
        case PE_FrameLineEdit:
            painter->save();
            painter->setPen(option->palette.color(QPalette::WindowText));
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            painter->restore();
            // Returns without the base class, which would draw its sunken edge over the outline.
            return;
        case PE_IndicatorCheckBox:
        case PE_IndicatorItemViewItemCheck:
            drawFlatCheck(*option, *painter);
            return;
        default:
            break;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ClassicStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    if (control == CC_ComboBox && isFlat(widget)) {
        painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
        if (option->state & State_HasFocus)
            painter->fillRect(subControlRect(control, option, SC_ComboBoxEditField, widget),
                              option->palette.brush(QPalette::Highlight));
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void ClassicStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                const QPalette& palette, bool enabled, const QString& text,
                                QPalette::ColorRole textRole) const {
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    // The second pass lies one pixel to the right, so a stem at x = 10 also covers 11. The
    // painter's font decides, as it is the one the text is drawn in.
    if (controls::needsOverstrike(painter->font()))
        QProxyStyle::drawItemText(painter, rect.translated(1, 0), flags, palette, enabled, text,
                                  textRole);
}

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    // Matches the one-pixel outline drawn for PE_FrameLineEdit; layouts take the room for the
    // frame from this value.
    if (metric == PM_DefaultFrameWidth && isFlat(widget))
        return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

// Asks for no repaint: a widget already on screen shows the change at its next drawing.
void setFlat(QWidget& widget) {
    widget.setProperty(flatProperty, true);
}

// A style may be called without a widget, which counts as not flat, as does a widget that was
// never marked.
bool isFlat(const QWidget* widget) {
    return widget && widget->property(flatProperty).toBool();
}

} // namespace wdx::look
