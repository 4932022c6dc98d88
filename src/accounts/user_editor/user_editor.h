#pragma once

#include "accounts/account_query.h"
#include "accounts/account_store.h"
#include "db/transaction.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace wdx::db {
class Connection;
}
namespace wdx::controls {
class VButton;
class VPanel;
} // namespace wdx::controls

namespace wdx::user_editor {

class DropDownCombo;

// Creates an account of the security database or edits one: its name,
// group, password and first, middle and last name; on the server's own
// accounts also its user manager (plugin), whether it is active, its admin
// flag, its description and its tags. What the login may not change, and
// what the account's manager does not keep, is shown disabled, the hint
// saying why. Works through the account
// store, so it does not know which kind of security database it writes.
//
// Two modes: new user (a password is required) and edit user (an empty
// password keeps the stored one). The mode is set each time the record is
// begun anew or editing starts: when the dialog opens and after every choice
// of a name from the name list. Saving posts the record and closes with OK;
// cancelling, Escape and the title bar's close button drop it and close with
// Cancel. A post the server refuses shows the server's message and keeps the
// dialog open with the record still being edited.
class UserEditor : public QDialog {
    Q_OBJECT
public:
    // The password fields' text after opening and after a choice from the
    // name list: eleven blanks, which count as no password.
    static const QString untouchedPassword;

    // The record is held in `transaction`, of `connection`, which the caller
    // starts before openAccount and commits after the dialog ends; the name
    // and group lists run in a transaction of the dialog's own.
    UserEditor(accounts::AccountStore& store, db::Connection& connection,
               db::Transaction& transaction, QWidget* parent = nullptr);
    ~UserEditor() override;

    // Opens the account of exactly that name for editing; a name that no
    // account has in exactly that case, and an empty one, begin a new account
    // (with that name). Throws what reading the account throws.
    // On the server's accounts the plugin chooses among the accounts of
    // that name (empty: the first that keeps one; for a new one the server's first).
    void openAccount(const QString& userName, const QString& plugin = QString());

    bool isNewUser() const { return m_isNewUser; }
    // The record's user name as it stands (after a save: as saved).
    QString userName() const;

    // Handlers.
    void saveClick();
    void cancelClick();
    void queryBeforePost();
    void queryAfterInsert();
    void queryAfterEdit();
    void userDropDown();
    void userClick();
    void groupDropDown();
    // Another plugin chosen: that plugin's account of the name, or a new one there.
    void pluginClick();

    // The server's accounts: the plugins offered and what the login may do.
    const std::vector<std::string>& plugins() const { return m_plugins; }
    const accounts::AccountRights& rights() const { return m_rights; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void buildParameters(controls::VPanel& ground);
    void buildAdditional(controls::VPanel& ground);
    void buildButtons(controls::VPanel& ground);
    void buildServer(controls::VPanel& ground);
    bool serverAccounts() const;
    // The plugins and the rights, read once when the first account opens.
    void readServerFacts();
    // Enables what the login may change and the account's manager keeps.
    void applyRules();
    QString chosenPlugin() const;
    // The data-aware controls: the record's fields into the controls, and back.
    void showFields();
    void takeFields();
    void setMode(bool newUser);
    // For a new account of small letters on the server's accounts: asks
    // whether to make it in upper case. False when the save is not to go on.
    bool nameCaseSettled();

    accounts::AccountQuery m_query;
    db::Transaction m_listTransaction;
    bool m_isNewUser = false;

    controls::VButton* m_modePlate = nullptr;
    DropDownCombo* m_userCombo = nullptr;
    DropDownCombo* m_groupCombo = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QLineEdit* m_confirmEdit = nullptr;
    QLineEdit* m_firstNameEdit = nullptr;
    QLineEdit* m_middleNameEdit = nullptr;
    QLineEdit* m_lastNameEdit = nullptr;
    QComboBox* m_pluginCombo = nullptr;
    QCheckBox* m_activeCheck = nullptr;
    QCheckBox* m_adminCheck = nullptr;
    QLineEdit* m_descriptionEdit = nullptr;
    QPlainTextEdit* m_tagsEdit = nullptr;
    std::vector<std::string> m_plugins;
    accounts::AccountRights m_rights;
    bool m_factsRead = false;
    controls::VButton* m_saveButton = nullptr;
    controls::VButton* m_cancelButton = nullptr;
};

// Shows the user editor modally for the account `userName` (empty: a new
// account) of the security database open on `connection`, holding the record
// in `transaction` (of that connection, not active): starts the transaction,
// and commits it when the dialog ends, whatever happened. Returns the
// record's user name when the dialog was closed by saving, else empty text.
// Throws what opening the security database's accounts or the record throws,
// and what the final commit throws (a saved account is then not returned).
QString editUser(const QString& userName, db::Connection& connection, db::Transaction& transaction,
                 QWidget* parent = nullptr);
// The same on the accounts of `store`, which works on `connection`.
QString editUser(const QString& userName, accounts::AccountStore& store, db::Connection& connection,
                 db::Transaction& transaction, QWidget* parent = nullptr);

} // namespace wdx::user_editor
