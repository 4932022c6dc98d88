/*
 * Makes and reads the rows of list boxes: a delegate fixes their height, and the insert functions
 * put entries in sorted place. In the user list an item carries a whole grantee, its name as the
 * text and its type under GranteeTypeRole, so that granteeOf can rebuild what insertUserEntry
 * stored.
 */
#include "mainwin/lists/list_rows.h"

#include "common/ascii_text.h"
#include "mainwin/grid/row_icons.h"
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
    // The order of the rest of the list (sortAsListed): U2 before U10.
    const std::string name = text.toStdString();
    int row = 0;
    // Needs a list already in this order. It stops at the first greater name, so B goes between A
    // and C at row 1, and an equal name goes after those present.
    while (row < list.count()) {
        if (common::compareNames(list.item(row)->text().toStdString(), name) > 0)
            break;
        ++row;
    }
    list.insertItem(row, text);
    return row;
}

int insertUserEntry(QListWidget& list, const store::Grantee& grantee) {
    const int row = insertSorted(list, QString::fromStdString(grantee.name));
    QListWidgetItem* item = list.item(row);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(GranteeTypeRole, store::typeCode(grantee.type));
    item->setData(Qt::DecorationRole, granteeDecoration(grantee));
    return row;
}

store::Grantee granteeOf(const QListWidgetItem& item) {
    const QVariant type = item.data(GranteeTypeRole);
    // An item without a stored type counts as a user.
    return {item.text().toStdString(), type.isValid() ? static_cast<store::ObjectType>(type.toInt())
                                                      : store::ObjectType::User};
}

} // namespace wdx::mainwin
