#include "user_editor/drop_down_combo.h"

#include <QPointer>

namespace wdx::user_editor {

DropDownCombo::DropDownCombo(QWidget* parent)
    : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void DropDownCombo::setEntries(const QStringList& entries) {
    const QString text = currentText();
    clear();
    addItems(entries);
    setCurrentIndex(-1);
    setEditText(text);
}

void DropDownCombo::showPopup() {
    const QPointer<DropDownCombo> self(this);
    emit droppingDown();
    if (self)
        QComboBox::showPopup();
}

} // namespace wdx::user_editor
