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

} // namespace wdx::mainwin
