#pragma once

#include <QStyledItemDelegate>

#include <functional>

class QListWidget;

namespace wdx::mainwin {

// The rows of a list box: a fixed height and, for an owner-drawn list, a
// painter of its own for each entry.
class ListRows : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Paints entry index into rect with the colours of a normal or selected entry.
    using ItemPainter =
        std::function<void(QPainter& painter, int index, const QRect& rect, bool selected)>;

    ListRows(int height, QObject* parent);

    void setItemPainter(ItemPainter painter) { m_painter = std::move(painter); }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int m_height;
    ItemPainter m_painter;
};

// Inserts the text in sorted place (letter case aside, as the list boxes of
// the windows sort) and returns its row.
int insertSorted(QListWidget& list, const QString& text);

} // namespace wdx::mainwin
