// The window's editing commands, saving and cancelling, and the question
// before anything would drop pending edits.
#include "mainwin/main_window.h"

#include "controls/decorated_button.h"
#include "mainwin/list_rows.h"
#include "mainwin/pending_sql.h"
#include "mainwin/privilege_editor.h"
#include "mainwin/save_edits.h"
#include "mainwin/wait_cursor.h"
#include "store/load.h"
#include "store/store_module.h"
#include "store/write.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QListWidget>
#include <QSignalBlocker>

namespace wdx::mainwin {

namespace {

// The edits live in the store module shared by the whole process, so the functions here look the
// list up at each use and keep no copy of their own.
store::PrivList& privList() {
    return store::storeModule().privList;
}

} // namespace

// ---- editing ----

std::vector<std::string> MainWindow::tickedUsers() const {
    // The names come back in list order and are empty when nothing is ticked. createGrid hands
    // this to the editor as a callback, so the ticks are read when the editor asks, not when it is
    // made.
    std::vector<std::string> names;
    for (int row = 0; row < m_userList->count(); ++row) {
        const QListWidgetItem* item = m_userList->item(row);
        if (item->checkState() == Qt::Checked)
            names.push_back(item->text().toStdString());
    }
    return names;
}

void MainWindow::vbGrantClick() {
    m_editor->vbGrantClick();
}

void MainWindow::vbRevokeClick() {
    m_editor->vbRevokeClick();
}

void MainWindow::cbGrantClick(bool grantOption) {
    m_editor->cbGrantClick(grantOption);
}

void MainWindow::vButton17Click() {
    // Column 0 is the name column, so the data columns count from 1 and the six header buttons
    // select 1 to 6.
    m_editor->selectColumn(1);
}

void MainWindow::vButton16Click() {
    m_editor->selectColumn(2);
}

void MainWindow::vButton15Click() {
    m_editor->selectColumn(3);
}

void MainWindow::vButton14Click() {
    m_editor->selectColumn(4);
}

void MainWindow::vButton13Click() {
    m_editor->selectColumn(5);
}

void MainWindow::vButton10Click() {
    m_editor->selectColumn(6);
}

void MainWindow::setSaveButtons(int changeCount) {
    m_saveButton->setEnabled(changeCount > 0);
    m_cancelButton->setEnabled(changeCount > 0);
}

// For callers that have no count at hand; the editor's edited signal goes straight to the overload
// that takes one.
void MainWindow::setSaveButtons() {
    setSaveButtons(privList().changeCount());
}

// ---- saving and cancelling ----

void MainWindow::vbSaveClick() {
    saveChanges();
}

bool MainWindow::saveChanges() {
    SaveOutcome outcome;
    // The outcome is declared outside the lambda because the refusals in it are shown only after
    // the lists, the grid and the buttons have been brought up to date.
    guarded([this, &outcome] {
        outcome = saveEdits(privList(), *m_progressBar, [this](const store::ChainRemovals& r) {
            return m_prompts.confirmList(
                QStringLiteral("Save"),
                QStringLiteral("Saving also removes these grants, which the users losing a "
                               "privilege or its grant option had passed on. Save anyway?"),
                chainLines(r));
        });
    });
    // What the database holds now, also beyond the edited slots.
    listNewGrantees();
    repaintGrid();
    setSaveButtons();
    if (!outcome.refused.empty()) {
        m_prompts.showList(QStringLiteral("Save"),
                           QStringLiteral("These changes were not saved; they are still pending:"),
                           refusalLines(outcome.refused));
    }
    // A single change left pending gives false. pendingEditsMayGo passes that on, so a window
    // asked to close after an incomplete save stays open.
    return privList().changeCount() == 0;
}

void MainWindow::listNewGrantees() {
    bool added = false;
    {
        // Insertions must not reach the list's listeners as if the user had changed a row. The
        // block ends the silence before completeMatrix runs.
        const QSignalBlocker quiet(m_userList);
        for (const store::UserPriv* user : privList()) {
            const QString name = QString::fromStdString(user->userName);
            if (m_userList->findItems(name, Qt::MatchExactly).isEmpty()) {
                insertUserEntry(*m_userList, name);
                added = true;
            }
        }
    }
    if (!added)
        return;
    // A grantee read back for the saved objects only gets its other records.
    store::completeMatrix();
    // By object the rows are the users, and the one added is the fixed header row: 12 users need
    // 13 rows. By user the rows are objects, which new grantees do not change.
    if (m_byObject)
        m_grid->setRowCount(m_userList->count() + 1);
}

void MainWindow::vbCancelClick() {
    cancelEdits(privList());
    repaintGrid();
    setSaveButtons();
}

void MainWindow::showPendingSql() {
    guarded([this] {
        QStringList lines;
        {
            // The inner block ends the wait cursor before the list is shown, so the user does not
            // meet it in the dialog.
            const WaitCursor wait;
            lines = pendingChangesSql(store::planChanges(privList()));
        }
        m_prompts.showList(QStringLiteral("Pending changes as SQL"),
                           QStringLiteral("A save would now run:"), lines);
    });
}

// ---- pending edits that would be dropped ----

bool MainWindow::pendingEditsMayGo() {
    // With nothing pending the answer is true without a question. Saving passes on whether all of
    // it went through, discarding clears the edits first, and cancelling leaves them as they are
    // and returns false.
    const int pending = privList().changeCount();
    if (pending == 0)
        return true;
    switch (m_prompts.askPendingEdits(pending)) {
    case PendingEditsAnswer::Save:
        return saveChanges();
    case PendingEditsAnswer::Discard:
        vbCancelClick();
        return true;
    case PendingEditsAnswer::Cancel:
        break;
    }
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (pendingEditsMayGo())
        event->accept();
    else
        event->ignore();
}

} // namespace wdx::mainwin
