#pragma once

#include <QStyledItemDelegate>

class QComboBox;

namespace wdx::look {

// Rows of an item view whose text is drawn overstruck when the view's font
// is the bold of a bitmap face, as the field of a bold drop-down list draws
// it: the font engine would draw that bold as the regular face.
class OverstruckRows : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// Gives the list's popup rows the list's own font, overstruck when bold.
void overstrikePopupRows(QComboBox& list);

} // namespace wdx::look
