#pragma once

#include "controls/drop_down_list.h"

#include <QStringList>

namespace wdx::user_editor {

// An editable drop-down list whose entries are filled each time it opens:
// droppingDown is raised before the list shows. Its text is a value of its
// own; filling the entries leaves it as it is, and typed text is never added
// to the entries.
class DropDownCombo : public controls::DropDownList {
    Q_OBJECT
public:
    explicit DropDownCombo(QWidget* parent = nullptr);

    // Replaces the entries, keeping the text.
    void setEntries(const QStringList& entries);
};

} // namespace wdx::user_editor
