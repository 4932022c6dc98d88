#pragma once

#include "store/slot_key.h"

#include <QStyledItemDelegate>

class QListWidget;
class QListWidgetItem;

namespace wdx::mainwin {

// The rows of a list box, all of one height.
class ListRows : public QStyledItemDelegate {
    Q_OBJECT
public:
    ListRows(int height, QObject* parent);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_height;
};

// Inserts the text in sorted place (letter case aside, as the list boxes of
// the windows sort) and returns its row.
int insertSorted(QListWidget& list, const QString& text);
// The user list (LB) keeps each entry's grantee type code under this role.
inline constexpr int GranteeTypeRole = Qt::UserRole;

// Inserts an entry of the user list in sorted place: unticked, with its
// check box and the grantee's type; returns its row.
int insertUserEntry(QListWidget& list, const store::Grantee& grantee);
// The grantee an entry of the user list stands for.
store::Grantee granteeOf(const QListWidgetItem& item);

} // namespace wdx::mainwin
