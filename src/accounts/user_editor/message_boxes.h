#pragma once

#include <QString>

#include <exception>

class QWidget;

namespace wdx::user_editor {

// A plain message with an OK button, as the dialogs show their validation.
void showMessage(QWidget* parent, const QString& text);
// The program's display of a failure: a message box with the error's text
// (the server's own message for what the server refused).
void showError(QWidget* parent, const std::exception& error);

} // namespace wdx::user_editor
