/*
 * Fills the Prompts set in two ways: dialogPrompts with functions that open real dialogs and wait
 * for the answer, decliningPrompts with functions that answer at once without any window. Both set
 * every member, because calling an empty std::function throws and callers can then use a prompt
 * without testing it first. A cancelled dialog is reported through the return value: false, an
 * empty path, -1 or Cancel. errorText stands apart and turns an exception into the text to show.
 */
#include "mainwin/dialogs/prompts.h"

#include "db/errors.h"
#include "mainwin/dialogs/list_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTreeView>
#include <QWidget>

#include <algorithm>

namespace wdx::mainwin {

namespace {

// Qt's file dialog starts its detail columns narrower than their titles
// ("Si", "Ty"): each gets at least the room its title needs.
void showColumnTitlesWhole(QFileDialog& dialog) {
    // The view is looked up by the object name it has inside Qt's own dialog. If no such child is
    // found, the columns keep their widths.
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView* header = view->header();
    // The last section is left as it is: with four sections, 0 to 2 are handled, and with none or
    // one the loop does nothing. Sections only grow: one of 40 whose title needs 65 becomes 65,
    // one of 200 stays.
    for (int c = 0; c + 1 < header->count(); ++c)
        header->resizeSection(c, std::max(header->sectionSize(c), header->sectionSizeHint(c)));
}

QString title() {
    return QApplication::applicationDisplayName();
}

} // namespace

Prompts dialogPrompts(QWidget* parent) {
    // Each function below keeps its own copy of this pointer. Once the parent is destroyed the
    // copies read as null, and the dialogs open without a parent.
    const QPointer<QWidget> owner(parent);
    Prompts prompts;
    prompts.showError = [owner](const QString& text) {
        QMessageBox::critical(owner.data(), title(), text);
    };
    prompts.showMessage = [owner](const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Ok, owner.data());
        box.exec();
    };
    prompts.confirm = [owner](const QString& text) {
        return QMessageBox::question(owner.data(), title(), text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    prompts.confirmDestructive = [owner](const QString& text) {
        // The last argument makes No the default button, so Enter alone does not confirm.
        return QMessageBox::question(owner.data(), title(), text,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    prompts.openFile = [owner](const FileFilter& filter) {
        // Qt's own dialog: it can be resized, offers only existing files and
        // leaves the process's current folder alone.
        return QFileDialog::getOpenFileName(owner.data(), QString(), QString(), filter.toQtFilter(),
                                            nullptr, QFileDialog::DontUseNativeDialog);
    };
    prompts.showList = [owner](const QString& caption, const QString& text,
                               const QStringList& lines) {
        showListDialog(owner.data(), caption, text, lines);
    };
    prompts.confirmList = [owner](const QString& caption, const QString& text,
                                  const QStringList& lines) {
        return askWithListDialog(owner.data(), caption, text, lines);
    };
    prompts.askPendingEdits = [owner](int changeCount) {
        return askAboutPendingEdits(owner.data(), changeCount);
    };
    prompts.saveFile = [owner](const FileFilter& filter, const QString& suggestedName) {
        // Qt's own dialog, as for opening; it asks before replacing a file.
        QFileDialog dialog(owner.data(), QString(), QString(), filter.toQtFilter());
        // This has to come before showColumnTitlesWhole, which searches the child widgets of Qt's
        // own dialog; a native one has no such tree view.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.selectFile(suggestedName);
        showColumnTitlesWhole(dialog);
        // Cancelling gives an empty path, which callers such as saveScriptAs take as "do nothing".
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().front();
    };
    prompts.choose = [owner](const QString& text, const QStringList& choices) {
        bool chosen = false;
        const QString choice =
            QInputDialog::getItem(owner.data(), title(), text, choices, 0, false, &chosen);
        // The dialog returns the text chosen, not its position, so the index is looked up
        // afterwards. The choices should differ from each other: with A, B, A, picking the last
        // gives 0.
        return chosen ? static_cast<int>(choices.indexOf(choice)) : -1;
    };
    prompts.showScript = [owner](const QString& caption, const QString& text,
                                 const QStringList& lines, const std::function<void()>& save) {
        showScriptDialog(owner.data(), caption, text, lines, save);
    };
    return prompts;
}

QString errorText(const std::exception& failure) {
    QString text = QString::fromUtf8(failure.what());
    // Only a ServerError carries a code; for other exceptions, and for a code of 0, the message
    // stands alone. A code of -1 adds the line "SQLCODE: -1".
    if (const auto* server = dynamic_cast<const db::ServerError*>(&failure);
        server && server->sqlCode() != 0)
        text += QStringLiteral("\nSQLCODE: %1").arg(server->sqlCode());
    return text;
}

Prompts decliningPrompts(std::function<void(const QString& text)> showError) {
    Prompts prompts;
    prompts.showError = std::move(showError);
    prompts.showMessage = [](const QString&) {};
    prompts.confirm = [](const QString&) { return false; };
    prompts.confirmDestructive = [](const QString&) { return false; };
    prompts.openFile = [](const FileFilter&) { return QString(); };
    prompts.showList = [](const QString&, const QString&, const QStringList&) {};
    prompts.confirmList = [](const QString&, const QString&, const QStringList&) { return false; };
    // Cancel is the answer that neither saves nor drops the edits, and it tells the caller not to
    // go on.
    prompts.askPendingEdits = [](int) { return PendingEditsAnswer::Cancel; };
    prompts.saveFile = [](const FileFilter&, const QString&) { return QString(); };
    prompts.choose = [](const QString&, const QStringList&) { return -1; };
    prompts.showScript = [](const QString&, const QString&, const QStringList&,
                            const std::function<void()>&) {};
    return prompts;
}

} // namespace wdx::mainwin
