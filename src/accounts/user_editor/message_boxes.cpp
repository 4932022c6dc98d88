/*
 * Shows modal message boxes over a parent widget and returns once the user has closed them. The
 * plain message and the error display share one helper, while the question about a name's case
 * builds its own box and turns the button pressed into an enum value.
 */
#include "user_editor/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace wdx::user_editor {

namespace {

void show(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

void showMessage(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::NoIcon, text);
}

// Both names go into one arg() call, which fills the places in a single pass, so a name that
// itself contains "%2" is shown as it is.
NameCaseAnswer askNameCase(QWidget* parent, const QString& name, const QString& upperCase) {
    // The name once, in one pair of quotes; the rest is plain words, which
    // the box wraps at its usual width.
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(),
                    QStringLiteral("\"%1\" has small letters. The server keeps an "
                                   "account's name exactly as given, so this account logs in "
                                   "only when its name is given in double quotes; without them "
                                   "a name means its upper case, %2.")
                        .arg(name, upperCase),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setInformativeText(QStringLiteral("Create the account in upper case instead?"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Upper case"));
    box.button(QMessageBox::No)->setText(QStringLiteral("As typed"));
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and the window's close button count as Cancel, so leaving the box without a choice
    // never picks a name form.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return NameCaseAnswer::UpperCase;
    case QMessageBox::No:
        return NameCaseAnswer::AsTyped;
    default:
        return NameCaseAnswer::Cancel;
    }
}

void showError(QWidget* parent, const std::exception& error) {
    show(parent, QMessageBox::Critical, QString::fromUtf8(error.what()));
}

} // namespace wdx::user_editor
