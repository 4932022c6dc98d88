#pragma once

#include "db/connection.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace wdx::login {

// The data layer's login prompt: database name, user name, password and
// the role to name at login (empty for none).
// The password is handed to the open that asked for it and never kept.
class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(QWidget* parent = nullptr);

    void setDatabaseName(const QString& name);
    void setUserName(const QString& name);
    void setRoleName(const QString& name);
    QString userName() const;
    QString password() const;
    QString roleName() const;

    void accept() override;

private:
    // Tells, under the fields, why OK cannot send what was typed.
    void showLimits();
    bool passwordTooLong() const;

    // The database's name, cut from the left when it is long: the file's
    // name stays in view, the whole path is its hint.
    QLabel* m_databaseName;
    QLineEdit* m_userEdit;
    QLineEdit* m_passwordEdit;
    QLineEdit* m_roleEdit;
    QLabel* m_limitLabel;
    QPushButton* m_okButton;
};

// A login prompt for db::Connection that shows the dialog over the parent.
db::LoginPrompt loginDialogPrompt(QWidget* parent);

} // namespace wdx::login
