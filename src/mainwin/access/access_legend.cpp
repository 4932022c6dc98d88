/*
 * Lays out and paints a row of colour swatches with their words, wrapped to the widget's width.
 * One table feeds the captions, the line count and the painting, and one function, flow, does the
 * wrapping for both counting and painting, so the two agree as long as font and width are the
 * same.
 */
#include "mainwin/access/access_legend.h"

#include "look/classic_look.h"
#include "mainwin/access/access_cells.h"
#include "mainwin/grid/paint_helpers.h"
#include "mainwin/grid/privilege_cells.h"

#include <QPainter>

#include <functional>

namespace wdx::mainwin {

namespace {

constexpr int SwatchSize = 11;
constexpr int TextGap = 3;
constexpr int ItemGap = 10;
constexpr int Margin = 4;

enum class Mark { None, Pending, Failure };

struct Item {
    QRgb background;
    Mark mark;
    const char* caption;
};

// Shown in this order. A new entry needs no other change unless it brings a new mark, which
// drawSwatch must then learn to paint.
constexpr Item items[] = {
    {DataBackground, Mark::None, "own grant"},
    {PublicBackground, Mark::None, "PUBLIC"},
    {RoleBackground, Mark::None, "role at login"},
    {AdministrationBackground, Mark::None, "owner, SYSDBA"},
    {ReachBackground, Mark::None, "through views, routines, triggers"},
    {DataBackground, Mark::Failure, "fails in use"},
    {DataBackground, Mark::Pending, "changes on saving"},
};

// Calls place(item, left, line) for each item, as they flow at that width.
int flow(const QFontMetrics& metrics, int width,
         const std::function<void(const Item&, int, int)>& place) {
    int left = Margin;
    int line = 0;
    for (const Item& item : items) {
        const int itemWidth =
            SwatchSize + TextGap + metrics.horizontalAdvance(QLatin1String(item.caption));
        // The first item of a line is never wrapped, so one wider than the widget takes a line to
        // itself instead of leaving an empty one. With items 60 wide in a width of 150, the second
        // starts at 74 and ends at 134, within 146; the third would start at 144 and wraps.
        if (left > Margin && left + itemWidth > width - Margin) {
            left = Margin;
            ++line;
        }
        // lineCount passes an empty function, as it needs only the count.
        if (place)
            place(item, left, line);
        left += itemWidth + ItemGap;
    }
    return line + 1;
}

void drawSwatch(QPainter& painter, const QRect& swatch, const Item& item) {
    painter.fillRect(swatch, QColor::fromRgb(item.background));
    frameRect(painter, swatch, QColor(128, 128, 128));
    if (item.mark == Mark::Pending) {
        // Rows of 4, 3, 2 and 1 pixels, all ending just inside the right side of the frame, make a
        // triangle in the upper right corner.
        for (int i = 0; i < 4; ++i)
            painter.fillRect(QRect(swatch.right() - 4 + i, swatch.top() + 1 + i, 4 - i, 1),
                             QColor::fromRgb(PendingMarkColor));
    } else if (item.mark == Mark::Failure) {
        for (int i = 0; i < SwatchSize - 2; ++i)
            painter.fillRect(QRect(swatch.left() + 1 + i, swatch.bottom() - 2 - i, 1, 2),
                             QColor::fromRgb(FailureMarkColor));
    }
}

} // namespace

// The font is set before any measuring, since lineCount and paintEvent both take their metrics
// from it.
AccessLegend::AccessLegend(QWidget* parent)
    : QWidget(parent) {
    setFont(look::classicFont());
}

QStringList AccessLegend::captions() {
    QStringList all;
    for (const Item& item : items)
        all << QLatin1String(item.caption);
    return all;
}

int AccessLegend::lineCount(int width) const {
    return flow(QFontMetrics(font()), width, {});
}

void AccessLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int lines = lineCount(width());
    // Centres the block of lines: a height of 40 with two lines gives (40 - 32) / 2 = 4.
    const int top = (height() - lines * LineHeight) / 2;
    flow(metrics, width(), [&](const Item& item, int left, int line) {
        const int lineTop = top + line * LineHeight;
        const QRect swatch(left, lineTop + (LineHeight - SwatchSize) / 2, SwatchSize, SwatchSize);
        drawSwatch(painter, swatch, item);
        painter.setPen(Qt::black);
        // right() is the swatch's last pixel, so the text starts at left + 14, the same SwatchSize
        // + TextGap that flow reckons with. drawText wants the baseline, hence the ascent.
        painter.drawText(swatch.right() + 1 + TextGap,
                         lineTop + (LineHeight - metrics.height()) / 2 + metrics.ascent(),
                         QLatin1String(item.caption));
    });
}

} // namespace wdx::mainwin
