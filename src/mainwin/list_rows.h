#pragma once

#include <QStyledItemDelegate>

class QListWidget;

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
// Inserts an entry of the user list in sorted place: unticked, with its
// check box and the user marker; returns its row.
int insertUserEntry(QListWidget& list, const QString& userName);

} // namespace wdx::mainwin
