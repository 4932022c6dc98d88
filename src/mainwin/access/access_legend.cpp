#include "mainwin/access/access_legend.h"

#include "look/classic_look.h"
#include "mainwin/access/access_cells.h"
#include "mainwin/grid/paint_helpers.h"
#include "mainwin/grid/privilege_cells.h"

#include <QPainter>

namespace wdx::mainwin {

namespace {

constexpr int SwatchSize = 11;
constexpr int TextGap = 3;
constexpr int ItemGap = 10;

struct Item {
    QRgb background;
    bool pendingMark;
    const char* caption;
};

constexpr Item items[] = {
    {DataBackground, false, "own grant"},        {PublicBackground, false, "PUBLIC"},
    {RoleBackground, false, "role at login"},    {AdministrationBackground, false, "owner, SYSDBA"},
    {DataBackground, true, "changes on saving"},
};

} // namespace

AccessLegend::AccessLegend(QWidget* parent)
    : QWidget(parent) {
    setFont(look::classicFont());
}

void AccessLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int top = (height() - SwatchSize) / 2;
    int left = 4;
    for (const Item& item : items) {
        const QRect swatch(left, top, SwatchSize, SwatchSize);
        painter.fillRect(swatch, QColor::fromRgb(item.background));
        frameRect(painter, swatch, QColor(128, 128, 128));
        if (item.pendingMark) {
            for (int i = 0; i < 4; ++i)
                painter.fillRect(QRect(swatch.right() - 4 + i, swatch.top() + 1 + i, 4 - i, 1),
                                 QColor::fromRgb(PendingMarkColor));
        }
        left = swatch.right() + 1 + TextGap;
        const QString caption = QLatin1String(item.caption);
        painter.setPen(Qt::black);
        painter.drawText(left, (height() - metrics.height()) / 2 + metrics.ascent(), caption);
        left += metrics.horizontalAdvance(caption) + ItemGap;
    }
}

} // namespace wdx::mainwin
