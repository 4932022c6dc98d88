#include "controls/drop_down_list.h"

#include <QPointer>

namespace wdx::controls {

DropDownList::DropDownList(QWidget* parent)
    : QComboBox(parent) {}

void DropDownList::showPopup() {
    // What runs on the signal may show a modal dialog, during which the
    // window and this list may go.
    const QPointer<DropDownList> self(this);
    emit droppingDown();
    if (self)
        QComboBox::showPopup();
}

} // namespace wdx::controls
