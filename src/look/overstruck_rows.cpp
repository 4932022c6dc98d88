/*
 * Paints item view rows whose bold font needs overstriking, and leaves other rows to the standard
 * delegate. The style draws everything but the text, which is then drawn over it by hand in the
 * colours of the row's state.
 */
#include "look/overstruck_rows.h"

#include "controls/faces.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPainter>

namespace wdx::look {

void OverstruckRows::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    // Asked of the row's own option, since initStyleOption may have taken a font from the model.
    if (!controls::needsOverstrike(item.font)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget* view = item.widget;
    const QStyle* style = view ? view->style() : QApplication::style();
    QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
    // The same inner margin as the style's own item text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    textRect.adjust(margin, 0, -margin, 0);
    // Kept before the option's text is cleared; the rectangle above is worked out while the option
    // still has it.
    const QString text = item.text;

    // Background, selection and focus as the style draws them, then the text.
    item.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);

    painter->save();
    painter->setFont(item.font);
    const bool selected = item.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    painter->setPen(
        item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setClipRect(textRect);
    const QFontMetrics metrics(item.font);
    // One pixel less for the overstrike.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, textRect.width() - 1);
    // Centres the line's height, then goes down to the baseline: in a row 18 high at 0, with
    // height 14 and ascent 11, it is 2 + 11 = 13.
    const int baseline =
        textRect.top() + (textRect.height() - metrics.height()) / 2 + metrics.ascent();
    controls::drawTextLine(*painter, textRect.left(), baseline, shown);
    painter->restore();
}

void overstrikePopupRows(QComboBox& list) {
    // The view does not own its delegate; the list as parent deletes it.
    list.setItemDelegate(new OverstruckRows(&list));
    // Copies the font as it is now, so the list's font must be set before this call.
    list.view()->setFont(list.font());
}

} // namespace wdx::look
