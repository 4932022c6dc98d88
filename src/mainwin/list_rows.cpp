/*
 * Gives list boxes a fixed row height and puts entries into them in sorted place. The place is
 * found by walking from the top to the first larger entry, so the list must already be in this
 * order.
 */
#include "mainwin/list_rows.h"

#include "store/object_type.h"

#include <QListWidget>

namespace wdx::mainwin {

ListRows::ListRows(int height, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_height(height) {}

QSize ListRows::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
}

int insertSorted(QListWidget& list, const QString& text) {
    int row = 0;
    while (row < list.count()) {
        const QString other = list.item(row)->text();
        const int order = other.compare(text, Qt::CaseInsensitive);
        // Texts that differ only in case are ordered by the exact comparison: "ANNA" goes above
        // "anna". An equal text goes below its twin, as duplicates are not refused.
        if (order > 0 || (order == 0 && other.compare(text) > 0))
            break;
        ++row;
    }
    list.insertItem(row, text);
    return row;
}

int insertUserEntry(QListWidget& list, const QString& userName) {
    const int row = insertSorted(list, userName);
    QListWidgetItem* item = list.item(row);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(Qt::UserRole, store::typeCode(store::ObjectType::UserMarker));
    return row;
}

} // namespace wdx::mainwin
