#pragma once

#include <QString>

#include <exception>

class QWidget;

namespace wdx::user_editor {

// A plain message with an OK button, as the dialogs show their validation.
void showMessage(QWidget* parent, const QString& text);
enum class NameCaseAnswer { UpperCase, AsTyped, Cancel };
// Before an account of small letters is made where the server keeps names as
// given: says what that means for a login, and offers the upper-case form.
NameCaseAnswer askNameCase(QWidget* parent, const QString& name, const QString& upperCase);

// The program's display of a failure: a message box with the error's text
// (the server's own message for what the server refused).
void showError(QWidget* parent, const std::exception& error);

} // namespace wdx::user_editor
