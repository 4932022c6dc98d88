#pragma once

#include <QString>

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
    // An existing file chosen in an open-file dialog; empty when cancelled.
    std::function<QString(const FileFilter& filter)> openFile;
};

// The prompts as message boxes and Qt's file dialog over the parent.
Prompts dialogPrompts(QWidget* parent);

} // namespace wdx::mainwin
