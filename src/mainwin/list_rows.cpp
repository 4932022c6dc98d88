#include "mainwin/list_rows.h"

#include <QListWidget>
#include <QPainter>

namespace wdx::mainwin {

ListRows::ListRows(int height, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_height(height) {}

QSize ListRows::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
}

void ListRows::paint(QPainter* painter, const QStyleOptionViewItem& option,
                     const QModelIndex& index) const {
    if (!m_painter) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    // The canvas colours of a normal or selected entry, as an owner-drawn list sets them.
    painter->save();
    painter->setBrush(option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    m_painter(*painter, index.row(), option.rect, selected);
    painter->restore();
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.backgroundColor =
            option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : nullptr;
        if (style)
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}

int insertSorted(QListWidget& list, const QString& text) {
    int row = 0;
    while (row < list.count()) {
        const QString other = list.item(row)->text();
        const int order = other.compare(text, Qt::CaseInsensitive);
        if (order > 0 || (order == 0 && other.compare(text) > 0))
            break;
        ++row;
    }
    list.insertItem(row, text);
    return row;
}

} // namespace wdx::mainwin
