// The users and groups panel: users of the security database brought into
// the user list, accounts created and edited in the user editor, the users
// of a group ticked, and the grid-wide commands that drop the selected
// user's privileges or copy them to the ticked users.
#include "mainwin/main_window.h"

#include "accounts/account_store.h"
#include "accounts/user_lists.h"
#include "common/ascii_text.h"
#include "mainwin/list_rows.h"
#include "mainwin/privilege_editor.h"
#include "store/load.h"
#include "store/object_type.h"
#include "store/store_module.h"
#include "user_editor/user_editor.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace wdx::mainwin {

namespace {

QString trimmed(const QString& text) {
    const std::string utf8 = text.toStdString();
    return QString::fromStdString(std::string(common::trimText(utf8)));
}

QStringList toQStringList(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        list << QString::fromStdString(text);
    return list;
}

std::vector<std::string> entryNames(const QListWidget& list) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(list.count()));
    for (int row = 0; row < list.count(); ++row)
        names.push_back(list.item(row)->text().toStdString());
    return names;
}

// The entries in the list's order: letter case aside, then the exact bytes.
void sortAsListed(QStringList& names) {
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return common::compareNames(a.toStdString(), b.toStdString()) < 0;
    });
}

// The entries of a drop-down list, none of them chosen.
void setEntries(QComboBox& list, const QStringList& entries) {
    list.clear();
    list.addItems(entries);
    list.setCurrentIndex(-1);
}

} // namespace

// ---- operations ----

int MainWindow::userEntry(const QString& userName) const {
    int sameButCase = -1;
    for (int row = 0; row < m_userList->count(); ++row) {
        const QString entry = m_userList->item(row)->text();
        if (entry == userName)
            return row;
        if (sameButCase < 0 && common::equalIgnoringAsciiCase(entry, userName))
            sameButCase = row;
    }
    return sameButCase;
}

void MainWindow::addUserToList(const QString& userName) {
    if (userName.isEmpty())
        return;
    int row = userEntry(userName);
    if (row < 0)
        row = insertUserEntry(*m_userList, userName);
    // The entry's own name, which the grid looks the user up by; of a role
    // or a procedure of that name the list may hold, the user is meant.
    const std::string listed = m_userList->item(row)->text().toStdString();
    store::PrivList& privileges = store::storeModule().privList;
    if (!privileges.findUser(listed, store::ObjectType::User))
        privileges.ensureUser(listed, store::ObjectType::User);
    store::completeMatrix();
    {
        const QSignalBlocker quiet(m_userList);
        m_userList->setCurrentRow(row);
    }
    m_userList->scrollToItem(m_userList->item(row));
    lbClick();
}

QStringList MainWindow::listUnlistedUsers() {
    const auto accounts = accounts::openAccountStore(m_securityDatabase);
    return toQStringList(accounts::listUnlistedUsers(accounts->userNames(m_securityTransaction),
                                                     entryNames(*m_userList)));
}

// ---- users ----

void MainWindow::vButton6Click() {
    m_addableUsers->showPopup();
}

void MainWindow::cbUserDropDown() {
    m_addableUsers->clear();
    if (!askSecurityConnection())
        return;
    guarded([this] {
        QStringList names = listUnlistedUsers();
        sortAsListed(names);
        setEntries(*m_addableUsers, names);
    });
}

void MainWindow::cbUserClick(int index) {
    addUserToList(trimmed(m_addableUsers->itemText(index)));
}

void MainWindow::vbNewUserClick() {
    if (!askSecurityConnection())
        return;
    guarded([this] {
        addUserToList(trimmed(
            user_editor::editUser(QString(), m_securityDatabase, m_securityTransaction, this)));
    });
}

void MainWindow::vButton7Click() {
    if (!askSecurityConnection())
        return;
    // Whatever the dialog made of the account, the list stays as it is.
    guarded([this] {
        (void)user_editor::editUser(m_currentUser, m_securityDatabase, m_securityTransaction, this);
    });
}

// ---- the grid-wide commands ----

void MainWindow::vbDelClick() {
    m_editor->editAllCells(SelectionEdit::Revoke, false);
}

void MainWindow::vButton9Click() {
    m_editor->editAllCells(SelectionEdit::GrantOption, false);
}

// ---- groups ----

void MainWindow::vbGroupClick() {
    if (askSecurityConnection())
        m_groupList->showPopup();
}

void MainWindow::cbGroupDropDown() {
    if (!askSecurityConnection())
        return;
    guarded([this] {
        const auto accounts = accounts::openAccountStore(m_securityDatabase);
        const QStringList entries =
            toQStringList(accounts::groupEntries(accounts->groupValues(m_securityTransaction)));
        // The group last chosen stays shown while it is still one.
        const int chosen = m_groupList->currentIndex();
        const QString previous = chosen >= 0 ? m_groupList->itemText(chosen) : QString();
        setEntries(*m_groupList, entries);
        if (chosen >= 0)
            m_groupList->setCurrentIndex(static_cast<int>(entries.indexOf(previous)));
    });
}

void MainWindow::cbGroupClick(int index) {
    for (int row = 0; row < m_userList->count(); ++row)
        m_userList->item(row)->setCheckState(Qt::Unchecked);
    if (!askSecurityConnection())
        return;
    const std::string group = m_groupList->itemText(index).toStdString();
    guarded([this, &group] {
        const auto accounts = accounts::openAccountStore(m_securityDatabase);
        const std::vector<std::size_t> entries = accounts::entriesToTick(
            accounts->usersOfGroup(group, m_securityTransaction), entryNames(*m_userList));
        {
            const QSignalBlocker quiet(m_userList);
            for (const std::size_t entry : entries) {
                const int row = static_cast<int>(entry);
                m_userList->setCurrentRow(row);
                m_userList->item(row)->setCheckState(Qt::Checked);
            }
        }
        if (QListWidgetItem* current = m_userList->currentItem())
            m_userList->scrollToItem(current);
        lbClick();
        // Once the group's popup has closed, which gives the focus back to it.
        QTimer::singleShot(0, m_userList, [list = m_userList] { list->setFocus(); });
    });
}

} // namespace wdx::mainwin
