/*
 * Refills the list under a text that must survive: clear() empties it and addItems() selects the
 * first entry, so it is put back last.
 */
#include "user_editor/drop_down_combo.h"

namespace wdx::user_editor {

DropDownCombo::DropDownCombo(QWidget* parent)
    : controls::DropDownList(parent) {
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

} // namespace wdx::user_editor
