#include "platform/login/LoginDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace wdx {

LoginDialog::LoginDialog(QWidget* parent)
    : QDialog(parent)
    , database_(new QLineEdit(this))
    , user_(new QLineEdit(this))
    , password_(new QLineEdit(this)) {
    setWindowTitle(tr("Database Login"));
    database_->setReadOnly(true);
    password_->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow(tr("Database:"), database_);
    form->addRow(tr("User Name:"), user_);
    form->addRow(tr("Password:"), password_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void LoginDialog::setDatabaseName(const QString& name) {
    database_->setText(name);
}

void LoginDialog::setUserName(const QString& name) {
    user_->setText(name);
    password_->setFocus();
}

QString LoginDialog::userName() const {
    return user_->text();
}

QString LoginDialog::password() const {
    return password_->text();
}

db::LoginPrompt loginDialogPrompt(QWidget* parent) {
    QPointer<QWidget> owner(parent);
    return [owner](db::LoginRequest& request) {
        LoginDialog dialog(owner.data());
        dialog.setDatabaseName(QString::fromStdString(request.databaseName));
        dialog.setUserName(QString::fromStdString(request.userName));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        request.userName = dialog.userName().toStdString();
        request.password = dialog.password().toStdString();
        return true;
    };
}

} // namespace wdx
