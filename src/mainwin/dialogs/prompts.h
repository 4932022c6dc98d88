#pragma once

#include "mainwin/dialogs/pending_edits_prompt.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

class QWidget;

namespace wdx::mainwin {

// A file dialog's filter: what the files are, and the name patterns offered.
struct FileFilter {
    QString description;
    QString patterns; // blank-separated, as "*.gdb *.fdb"

    // The filter in Qt's form, "description (patterns)".
    QString toQtFilter() const { return description + QStringLiteral(" (") + patterns + u')'; }
};

// What the main window asks of the person at the screen. The window holds
// one set; tests give their own answers.
struct Prompts {
    // The default error display: the full text of a failure.
    std::function<void(const QString& text)> showError;
    // A plain message with an OK button.
    std::function<void(const QString& text)> showMessage;
    // A question with Yes and No; true for Yes.
    std::function<bool(const QString& text)> confirm;
    // The same for what cannot be undone: No is the default answer.
    std::function<bool(const QString& text)> confirmDestructive;
    // An existing file chosen in an open-file dialog; empty when cancelled.
    std::function<QString(const FileFilter& filter)> openFile;
    // A message over lines that may be many, shown so that they scroll and
    // can be copied.
    std::function<void(const QString& title, const QString& text, const QStringList& lines)>
        showList;
    // A question over such lines, with Yes and No; true for Yes.
    std::function<bool(const QString& title, const QString& text, const QStringList& lines)>
        confirmList;
    // What becomes of the pending edits before something would drop them.
    std::function<PendingEditsAnswer(int changeCount)> askPendingEdits;
    // A file to write, chosen in a save-file dialog that offers the name
    // given; empty when cancelled. The file may exist already.
    std::function<QString(const FileFilter& filter, const QString& suggestedName)> saveFile;
    // One of the choices, by its index; -1 when cancelled.
    std::function<int(const QString& text, const QStringList& choices)> choose;
    // Lines of SQL that may be many, with buttons to copy them and to save
    // them: save is called while the dialog stays open.
    std::function<void(const QString& title, const QString& text, const QStringList& lines,
                       const std::function<void()>& save)>
        showScript;
};

// The prompts as message boxes and Qt's file dialog over the parent.
Prompts dialogPrompts(QWidget* parent);
// Prompts for a run that nobody watches: messages and lists go nowhere,
// every question is declined, no file is chosen; errors go to showError.
Prompts decliningPrompts(std::function<void(const QString& text)> showError);

// The data layer's full text of a failure: the server's message and its SQLCODE.
QString errorText(const std::exception& failure);

} // namespace wdx::mainwin
