/*
 * Asks a three-button question and maps the button pressed to a PendingEditsAnswer. The wording
 * follows the count: one change gets the singular texts, other counts the plural with the number
 * filled in.
 */
#include "mainwin/dialogs/pending_edits_prompt.h"

#include <QMessageBox>

namespace wdx::mainwin {

PendingEditsAnswer askAboutPendingEdits(QWidget* parent, int changeCount) {
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("Unsaved changes"),
        changeCount == 1
            ? QStringLiteral("One privilege change has not been saved.")
            : QStringLiteral("%1 privilege changes have not been saved.").arg(changeCount),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setInformativeText(changeCount == 1 ? QStringLiteral("Save it before going on?")
                                            : QStringLiteral("Save them before going on?"));
    // Enter saves, while Escape or closing the box cancels, so neither of them drops an edit.
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return PendingEditsAnswer::Save;
    case QMessageBox::Discard:
        return PendingEditsAnswer::Discard;
    // An answer other than an explicit Save or Discard keeps the edits.
    default:
        return PendingEditsAnswer::Cancel;
    }
}

} // namespace wdx::mainwin
