#include "login/login_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace wdx::login {

namespace {

// Characters of the longest user name the server keeps; it counts bytes, so
// the open still refuses a name beyond ASCII that is longer in UTF-8.
constexpr int MaxUserNameLength = 31;
// Characters of a password: at four bytes each in UTF-8 they still fit the
// 255 bytes that one connection parameter can carry.
constexpr int MaxPasswordLength = 63;

} // namespace

LoginDialog::LoginDialog(QWidget* parent)
    : QDialog(parent)
    , m_databaseEdit(new QLineEdit(this))
    , m_userEdit(new QLineEdit(this))
    , m_passwordEdit(new QLineEdit(this)) {
    setWindowTitle(tr("Database Login"));
    m_databaseEdit->setObjectName(QStringLiteral("databaseEdit"));
    m_userEdit->setObjectName(QStringLiteral("userEdit"));
    m_passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    m_databaseEdit->setReadOnly(true);
    m_userEdit->setMaxLength(MaxUserNameLength);
    m_passwordEdit->setMaxLength(MaxPasswordLength);
    m_passwordEdit->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow(tr("Database:"), m_databaseEdit);
    form->addRow(tr("User Name:"), m_userEdit);
    form->addRow(tr("Password:"), m_passwordEdit);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void LoginDialog::setDatabaseName(const QString& name) {
    m_databaseEdit->setText(name);
}

void LoginDialog::setUserName(const QString& name) {
    m_userEdit->setText(name);
    m_passwordEdit->setFocus();
}

QString LoginDialog::userName() const {
    return m_userEdit->text();
}

QString LoginDialog::password() const {
    return m_passwordEdit->text();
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
        request.password = common::Secret::fromQString(dialog.password());
        return true;
    };
}

} // namespace wdx::login
