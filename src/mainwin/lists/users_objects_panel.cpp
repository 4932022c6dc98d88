/*
 * Fills the user and object lists from the store, holds the current entry of each, and tells the
 * rest of the window by signals when one is chosen. chooseCurrentUser and chooseCurrentObject copy
 * a list's current row into the panel's state and emit; code that moves rows in bulk blocks the
 * list's signals and calls them once at the end. Such a block silences the widget only: its model
 * still notifies the filter, so rows stay filtered and counted. Account reads go through
 * reportFailures, so a database error ends in the report and not in a Qt event handler.
 */
#include "mainwin/lists/users_objects_panel.h"

#include "accounts/account_store.h"
#include "common/ascii_text.h"
#include "controls/decorated_button.h"
#include "controls/decorated_label.h"
#include "controls/drop_down_list.h"
#include "mainwin/dialogs/prompts.h"
#include "mainwin/lists/account_marks.h"
#include "mainwin/lists/list_filter.h"
#include "mainwin/lists/list_rows.h"
#include "mainwin/lists/panel_sources.h"
#include "paths/recent_paths.h"

#include <QActionGroup>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <set>
#include <utility>

namespace wdx::mainwin {

namespace {

QString trimmed(const QString& text) {
    const std::string utf8 = text.toStdString();
    return QString::fromStdString(std::string(common::trimText(utf8)));
}

// The names of the entries, those of other grantees than users empty: an
// account is a user, never a role or a procedure of its name.
std::vector<std::string> entryNames(const QListWidget& list) {
    // The result has one name for each row, in row order. Leaving out the other grantees instead
    // of emptying their names would shift the positions that tickGroup uses as rows.
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(list.count()));
    for (int row = 0; row < list.count(); ++row) {
        const store::Grantee grantee = granteeOf(*list.item(row));
        names.push_back(grantee.type == store::ObjectType::User ? grantee.name : std::string());
    }
    return names;
}

// The entries in the list's order: letter case aside, then the exact bytes.
void sortAsListed(QStringList& names) {
    // The comparison is the one insertSorted uses, so a name stands in the same order in the
    // drop-down list as in the user list.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return common::compareNames(a.toStdString(), b.toStdString()) < 0;
    });
}

// The entries of a drop-down list, none of them chosen.
void setEntries(QComboBox& list, const QStringList& entries) {
    list.clear();
    list.addItems(entries);
    // Adding entries to an empty combo box makes the first one current, which would look like a
    // choice. Setting the index in code does not emit activated, so no handler runs.
    list.setCurrentIndex(-1);
}

// The objects in catalogue order, added in one insertion: thousands of them
// one by one would cost the view a layout pass each.
void setObjectEntries(QListWidget& list, const std::vector<ObjectListEntry>& objects) {
    QStringList names;
    names.reserve(static_cast<qsizetype>(objects.size()));
    for (const ObjectListEntry& entry : objects)
        names << entry.name;
    list.clear();
    list.addItems(names);
    // Item and object are matched by row number, so the list must keep the order of insertion and
    // not sort itself. The needs of an entry are not taken from here; showNeedMarks sets them from
    // the hints.
    for (int row = 0; row < list.count(); ++row) {
        const ObjectListEntry& entry = objects[static_cast<std::size_t>(row)];
        QListWidgetItem* item = list.item(row);
        item->setData(ObjectTypeRole, store::typeCode(entry.type));
        // A role never set reads as false, so only views store one.
        if (entry.view)
            item->setData(ObjectViewRole, true);
    }
}

store::ObjectRef objectOf(const QListWidgetItem& item) {
    return {item.text().toStdString(),
            static_cast<store::ObjectType>(item.data(ObjectTypeRole).toInt())};
}

} // namespace

UsersObjectsPanel::UsersObjectsPanel(const Widgets& widgets, ListSource& lists,
                                     AccountSource& accounts, FailureReport reportFailure,
                                     QObject* parent)
    : QObject(parent)
    , m_w(widgets)
    , m_userFilter(std::make_unique<ListFilter>(*m_w.userList, *m_w.userFilter,
                                                QStringLiteral("user"), QStringLiteral("users")))
    , m_objectFilter(std::make_unique<ListFilter>(
          *m_w.objectList, *m_w.objectFilter, QStringLiteral("object"), QStringLiteral("objects")))
    , m_lists(lists)
    , m_accounts(accounts)
    , m_reportFailure(std::move(reportFailure)) {
    // A click, by mouse or key, chooses the mode; checking one in code does not.
    connect(m_w.byUserRadio, &QRadioButton::clicked, this, &UsersObjectsPanel::chooseMode);
    connect(m_w.byObjectRadio, &QRadioButton::clicked, this, &UsersObjectsPanel::chooseMode);
    connect(m_w.objectList, &QListWidget::currentRowChanged, this,
            &UsersObjectsPanel::chooseCurrentObject);
    connect(m_w.userList, &QListWidget::currentRowChanged, this,
            &UsersObjectsPanel::chooseCurrentUser);
    // The button's handler only opens the popup. The names are read in answer to droppingDown, so
    // they are fresh for that opening.
    connect(m_w.addUserButton, &controls::VButton::clicked, this,
            &UsersObjectsPanel::dropAddableUsers);
    connect(m_w.addableUsers, &controls::DropDownList::droppingDown, this,
            &UsersObjectsPanel::fillAddableUsers);
    connect(m_w.addableUsers, &QComboBox::activated, this, &UsersObjectsPanel::addChosenUser);
    connect(m_w.groupButton, &controls::VButton::clicked, this, &UsersObjectsPanel::dropGroups);
    connect(m_w.groupList, &controls::DropDownList::droppingDown, this,
            &UsersObjectsPanel::refillGroups);
    connect(m_w.groupList, &QComboBox::activated, this, &UsersObjectsPanel::tickGroup);

    m_pluginMenu = new QMenu(QStringLiteral("Users of plugin"), m_w.userList);
    m_pluginMenu->setObjectName(QStringLiteral("pluginFilterMenu"));
    fillPluginMenu();
}

UsersObjectsPanel::~UsersObjectsPanel() = default;

// ---- accounts ----

QStringList UsersObjectsPanel::filterPlugins() const {
    // Each plugin once, in the order first met. Accounts without a plugin name are left out,
    // because the empty name stands for all users in the filter.
    QStringList plugins;
    for (const accounts::AccountSummary& account : m_accountMarks) {
        const QString plugin = QString::fromStdString(account.plugin);
        if (!plugin.isEmpty() && !plugins.contains(plugin))
            plugins << plugin;
    }
    return plugins;
}

void UsersObjectsPanel::fillPluginMenu() {
    m_pluginMenu->clear();
    auto* group = new QActionGroup(m_pluginMenu);
    const auto add = [this, group](const QString& text, const QString& plugin) {
        QAction* action = m_pluginMenu->addAction(text);
        action->setCheckable(true);
        action->setChecked(plugin == m_pluginFilter);
        // The data lets filterByPlugin find the action to check when the filter is set from code
        // and not from the menu.
        action->setData(plugin);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, plugin] { filterByPlugin(plugin); });
    };
    add(QStringLiteral("All users"), QString());
    for (const QString& plugin : filterPlugins())
        add(QStringLiteral("Accounts of %1 only").arg(plugin), plugin);
}

void UsersObjectsPanel::markEntry(int row) {
    QListWidgetItem& item = *m_w.userList->item(row);
    // Roles and procedures are given an empty account list, so an account that shares their name
    // does not mark them.
    const store::Grantee grantee = granteeOf(item);
    markAccountEntry(item, grantee.type == store::ObjectType::User
                               ? accountsNamed(m_accountMarks, grantee.name)
                               : std::vector<accounts::AccountSummary>{});
}

void UsersObjectsPanel::markAccounts(const std::vector<accounts::AccountSummary>& accounts) {
    // The order matters: the rows get their new marks first, then a filter on a plugin that no
    // account has any more falls back to all users, then the menu is built with the right action
    // checked, and last the row test runs again over the new marks.
    m_accountMarks = accounts;
    for (int row = 0; row < m_w.userList->count(); ++row)
        markEntry(row);
    if (!m_pluginFilter.isEmpty() && !filterPlugins().contains(m_pluginFilter))
        m_pluginFilter.clear();
    fillPluginMenu();
    filterByPlugin(m_pluginFilter);
}

void UsersObjectsPanel::filterByPlugin(const QString& plugin) {
    // Remembered because setting the row test can hide the current entry and move the list to
    // another. The comparison below then brings the panel's current user in line with the list.
    const store::Grantee before = m_currentUser;
    m_pluginFilter = plugin;
    for (QAction* action : m_pluginMenu->actions())
        action->setChecked(action->data().toString() == plugin);
    if (plugin.isEmpty()) {
        m_userFilter->setRowTest({});
    } else {
        // The plugin is captured by value, since the test is kept and run long after this call has
        // returned.
        m_userFilter->setRowTest([plugin](const QListWidgetItem& item) {
            return item.data(AccountPluginsRole).toStringList().contains(plugin);
        });
    }
    const QListWidgetItem* current = m_w.userList->currentItem();
    if ((current ? granteeOf(*current) : store::Grantee{}) != before)
        chooseCurrentUser();
}

void UsersObjectsPanel::removeDeletedUser(const QString& userName) {
    const int row = userEntry(userName);
    // A user who still holds or held something stays listed, even though the account is gone.
    if (row < 0 || m_lists.holdsPrivileges(userName))
        return;
    m_lists.forgetUser(userName);
    {
        // Taking out the current row moves the list to another one. Blocked, that stays quiet
        // until the store and the list agree, and the call at the end announces the outcome once.
        const QSignalBlocker quiet(m_w.userList);
        // takeItem hands the item's ownership to the caller, so it must be deleted here.
        delete m_w.userList->takeItem(row);
        if (m_w.userList->currentRow() < 0 && m_w.userList->count() > 0)
            m_w.userList->setCurrentRow(firstShown(*m_userFilter));
    }
    chooseCurrentUser();
}

int UsersObjectsPanel::firstShown(const ListFilter& filter) {
    // When the filter hides everything, -1 becomes 0 and the first entry is current though hidden.
    // In an empty list row 0 has no item, so nothing becomes current.
    return std::max(filter.firstShownRow(), 0);
}

const QListWidget& UsersObjectsPanel::rowList() const {
    // The rows are the other side of the choice: with an object chosen they are the users, with a
    // user chosen the objects.
    return m_byObject ? *m_w.userList : *m_w.objectList;
}

store::Grantee UsersObjectsPanel::rowGrantee(int row) const {
    // item() gives null for a row out of range, so such a row yields a default grantee; rowObject
    // does the same for objects.
    const QListWidgetItem* item = m_w.userList->item(row);
    return item ? granteeOf(*item) : store::Grantee{};
}

store::ObjectRef UsersObjectsPanel::rowObject(int row) const {
    const QListWidgetItem* item = m_w.objectList->item(row);
    return item ? objectOf(*item) : store::ObjectRef{};
}

std::vector<store::Grantee> UsersObjectsPanel::tickedUsers() const {
    std::vector<store::Grantee> grantees;
    // Goes over hidden rows too: a filter does not take a ticked user out of the result.
    for (int row = 0; row < m_w.userList->count(); ++row) {
        const QListWidgetItem* item = m_w.userList->item(row);
        if (item->checkState() == Qt::Checked)
            grantees.push_back(granteeOf(*item));
    }
    return grantees;
}

// ---- states ----

void UsersObjectsPanel::showMode(bool byObject) {
    // Changes only what is visible. It neither touches the radio buttons nor emits, and the
    // current user and object stay as they were.
    m_byObject = byObject;
    m_w.objectList->setVisible(byObject);
    m_w.objectPanel->setVisible(byObject);
    m_w.userList->setVisible(!byObject);
    m_w.userPanel->setVisible(!byObject);
    m_w.groupPanel->setVisible(!byObject);
    m_w.title->setCaption(byObject ? QStringLiteral("Objects") : QStringLiteral("Users"));
}

void UsersObjectsPanel::fill() {
    {
        // Without the block, emptying the list and setting the row would each announce a current
        // object while the list is half built.
        const QSignalBlocker quiet(m_w.objectList);
        fillObjects();
        m_w.objectList->setCurrentRow(firstShown(*m_objectFilter));
    }
    chooseCurrentObject();
    {
        const QSignalBlocker quiet(m_w.userList);
        m_w.userList->clear();
        for (const store::Grantee& grantee : m_lists.users())
            insertUserEntry(*m_w.userList, grantee);
        m_w.userList->setCurrentRow(firstShown(*m_userFilter));
    }
    chooseCurrentUser();
    // Set last: on a first fill, listNewGrantees still declines while the signals above are being
    // handled.
    m_filled = true;
}

void UsersObjectsPanel::refill() {
    // Copied before fill, which replaces both current entries with the first shown ones and builds
    // new items without ticks.
    const store::Grantee user = m_currentUser;
    const store::ObjectRef object = m_currentObject;
    const std::vector<store::Grantee> ticked = tickedUsers();
    const std::set<store::Grantee> wasTicked(ticked.begin(), ticked.end());
    {
        // These outlast the blockers inside fill, because a QSignalBlocker restores the state it
        // found, here blocked.
        const QSignalBlocker quietObjects(m_w.objectList);
        const QSignalBlocker quietUsers(m_w.userList);
        fill();
        // An entry that is no longer listed matches nothing, and the row that fill chose stays
        // current.
        for (int row = 0; row < m_w.objectList->count(); ++row) {
            if (objectOf(*m_w.objectList->item(row)) == object)
                m_w.objectList->setCurrentRow(row);
        }
        for (int row = 0; row < m_w.userList->count(); ++row) {
            QListWidgetItem* item = m_w.userList->item(row);
            const store::Grantee grantee = granteeOf(*item);
            if (wasTicked.count(grantee))
                item->setCheckState(Qt::Checked);
            if (grantee == user)
                m_w.userList->setCurrentRow(row);
        }
    }
    // fill has already announced its own first entries, so these calls are needed to announce the
    // restored ones.
    chooseCurrentObject();
    chooseCurrentUser();
}

void UsersObjectsPanel::clear() {
    m_accountMarks.clear();
    m_needHints.clear();
    m_pluginFilter.clear();
    m_userFilter->setRowTest({});
    fillPluginMenu();
    m_currentUser = {};
    m_currentObject = {};
    // The lists are emptied before the filter fields. Clearing a field runs the filter, which on a
    // full list could choose a new current entry; now it finds no rows.
    m_w.objectList->clear();
    m_w.userList->clear();
    m_userFilter->clear();
    m_objectFilter->clear();
    m_w.groupList->setCurrentIndex(-1);
    enableCommands(false);
    m_filled = false;
}

void UsersObjectsPanel::enableCommands(bool enabled) {
    m_w.modeGroup->setEnabled(enabled);
    m_w.userPanel->setEnabled(enabled);
}

void UsersObjectsPanel::chooseByUserIfNone() {
    if (m_w.byUserRadio->isChecked() || m_w.byObjectRadio->isChecked())
        return;
    // setChecked does not emit clicked, the signal the mode hangs on, so the handler is called by
    // hand.
    m_w.byUserRadio->setChecked(true);
    chooseMode();
}

void UsersObjectsPanel::fillObjects() {
    setObjectEntries(*m_w.objectList, m_lists.objects(m_hideSystemObjects));
    // The items are new and carry no marks yet; the hints kept from the last markNeeds supply
    // them.
    showNeedMarks();
}

void UsersObjectsPanel::markNeeds(std::map<store::ObjectRef, QString> hints) {
    m_needHints = std::move(hints);
    showNeedMarks();
}

void UsersObjectsPanel::showNeedMarks() {
    for (int row = 0; row < m_w.objectList->count(); ++row) {
        QListWidgetItem* item = m_w.objectList->item(row);
        const auto found = m_needHints.find(objectOf(*item));
        const bool needs = found != m_needHints.end();
        // Entries whose mark and hint are already right are skipped, so a repeated call does not
        // notify the view for each row of a long list.
        if (needs == item->data(ObjectNeedsRole).toBool() &&
            (!needs || item->toolTip() == found->second))
            continue;
        // An invalid value reads as false, the same as a role never set.
        item->setData(ObjectNeedsRole, needs ? QVariant(true) : QVariant());
        item->setToolTip(needs ? found->second : QString());
    }
}

bool UsersObjectsPanel::chooseObject(const store::ObjectRef& object) {
    for (int row = 0; row < m_w.objectList->count(); ++row) {
        if (objectOf(*m_w.objectList->item(row)) == object) {
            // Revealing comes first: it may empty the field, and the filter's pass could otherwise
            // act on the row just chosen. Scrolling needs a visible row as well. When the object
            // is not listed, neither the filter nor the current entry changes.
            m_objectFilter->reveal(row);
            m_w.objectList->setCurrentRow(row);
            m_w.objectList->scrollToItem(m_w.objectList->item(row));
            return true;
        }
    }
    return false;
}

bool UsersObjectsPanel::chooseGrantee(const store::Grantee& grantee) {
    for (int row = 0; row < m_w.userList->count(); ++row) {
        // Compares the whole grantee, type included, so a role is not taken for a user of the same
        // name.
        if (granteeOf(*m_w.userList->item(row)) == grantee) {
            m_userFilter->reveal(row);
            m_w.userList->setCurrentRow(row);
            m_w.userList->scrollToItem(m_w.userList->item(row));
            return true;
        }
    }
    return false;
}

void UsersObjectsPanel::readSettings() {
    const auto key = paths::openSettingsKey();
    // Hidden unless shown by choice: a database's own objects outnumber the user's.
    m_hideSystemObjects =
        key->readString(QLatin1String(paths::HideSystemObjectsValue)) != QLatin1String("0");
    key->close();
}

void UsersObjectsPanel::hideSystemObjects(bool hide) {
    m_hideSystemObjects = hide;
    // Stored at once: the choice outlives a run that ends abnormally.
    const auto key = paths::openSettingsKey();
    key->writeString(QLatin1String(paths::HideSystemObjectsValue),
                     hide ? QStringLiteral("1") : QStringLiteral("0"));
    key->close();
    // With nothing loaded the choice only waits for the next fill.
    if (!m_filled)
        return;

    // Name and type are copied as values, because refilling deletes the item they come from. The
    // row number would not do: with the system objects gone, what was row 60 may be row 10.
    const QListWidgetItem* current = m_w.objectList->currentItem();
    const QString name = current ? current->text() : QString();
    const QVariant type = current ? current->data(ObjectTypeRole) : QVariant();
    // The same object when it stays listed, else the first.
    {
        const QSignalBlocker quiet(m_w.objectList);
        fillObjects();
        // Stands when the object has gone or is hidden by the filter, since the search below
        // passes over hidden rows.
        int row = firstShown(*m_objectFilter);
        for (int r = 0; r < m_w.objectList->count(); ++r) {
            const QListWidgetItem* item = m_w.objectList->item(r);
            if (item->text() == name && item->data(ObjectTypeRole) == type && !item->isHidden()) {
                row = r;
                break;
            }
        }
        m_w.objectList->setCurrentRow(row);
    }
    chooseCurrentObject();
    // Emitted after the current object is settled, so a listener finds list and choice in
    // agreement.
    emit objectsRefilled();
}

// ---- handlers ----

void UsersObjectsPanel::chooseMode() {
    // Only announces the wish, true for by object; the panel itself changes when showMode is
    // called.
    emit modeChosen(!m_w.byUserRadio->isChecked());
}

void UsersObjectsPanel::chooseCurrentUser() {
    const QListWidgetItem* item = m_w.userList->currentItem();
    // With no current entry the user becomes a default one. The signal goes out even when the user
    // is the same as before, so listeners cannot take it as proof of a change.
    m_currentUser = item ? granteeOf(*item) : store::Grantee{};
    emit currentUserChanged();
}

void UsersObjectsPanel::chooseCurrentObject() {
    const QListWidgetItem* item = m_w.objectList->currentItem();
    m_currentObject = item ? objectOf(*item) : store::ObjectRef{};
    emit currentObjectChanged();
}

// ---- users ----

int UsersObjectsPanel::userEntry(const QString& userName) const {
    // Names are the server's: "heidi" and "HEIDI" are two accounts. Of a
    // role or a procedure of that name the list may hold, the user is meant.
    for (int row = 0; row < m_w.userList->count(); ++row) {
        const store::Grantee entry = granteeOf(*m_w.userList->item(row));
        if (entry.type == store::ObjectType::User && entry.name == userName.toStdString())
            return row;
    }
    return -1;
}

void UsersObjectsPanel::addUserToList(const QString& userName) {
    if (userName.isEmpty())
        return;
    int row = userEntry(userName);
    // A user already listed is not inserted twice, but still goes to the store and becomes current
    // below.
    if (row < 0) {
        row = insertUserEntry(*m_w.userList, {userName.toStdString()});
        markEntry(row);
    }
    m_lists.addUser(userName);
    m_userFilter->reveal(row);
    {
        // setCurrentRow emits only when the row changes. Blocked, with the direct call below, the
        // choice is announced exactly once whether or not the user was already current.
        const QSignalBlocker quiet(m_w.userList);
        m_w.userList->setCurrentRow(row);
    }
    m_w.userList->scrollToItem(m_w.userList->item(row));
    chooseCurrentUser();
}

bool UsersObjectsPanel::listNewGrantees() {
    // Disconnected, the lists show nothing of the store.
    if (!m_filled)
        return false;
    // Taken once and not extended in the loop, so the store must name each grantee only once.
    // Entries are added here and none removed: a grantee the store no longer has stays listed.
    std::set<store::Grantee> listed;
    for (int row = 0; row < m_w.userList->count(); ++row)
        listed.insert(granteeOf(*m_w.userList->item(row)));
    bool added = false;
    const QSignalBlocker quiet(m_w.userList);
    for (const store::Grantee& grantee : m_lists.users()) {
        if (!listed.count(grantee)) {
            insertUserEntry(*m_w.userList, grantee);
            added = true;
        }
    }
    return added;
}

void UsersObjectsPanel::dropAddableUsers() {
    m_w.addableUsers->showPopup();
}

void UsersObjectsPanel::fillAddableUsers() {
    // Emptied before anything can fail, so a declined offer or a failed read leaves no names from
    // an earlier opening.
    m_w.addableUsers->clear();
    if (!m_accounts.available())
        return;
    reportFailures(m_reportFailure, [this] {
        QStringList names = m_accounts.unlistedUsers(entryNames(*m_w.userList));
        sortAsListed(names);
        setEntries(*m_w.addableUsers, names);
    });
}

void UsersObjectsPanel::addChosenUser(int index) {
    // Names are compared exactly further on, so blanks around the text would make another user of
    // it. An empty result is ignored by addUserToList.
    addUserToList(trimmed(m_w.addableUsers->itemText(index)));
}

// ---- groups ----

void UsersObjectsPanel::dropGroups() {
    // Asked before the popup opens, so the offer to open the security database does not come up
    // over an open list, and a refusal opens none.
    if (m_accounts.available())
        m_w.groupList->showPopup();
}

void UsersObjectsPanel::refillGroups() {
    if (!m_accounts.available())
        return;
    reportFailures(m_reportFailure, [this] {
        const QStringList entries = m_accounts.groupEntries();
        // The group last chosen stays shown while it is still one.
        const int chosen = m_w.groupList->currentIndex();
        const QString previous = chosen >= 0 ? m_w.groupList->itemText(chosen) : QString();
        // Replacing the entries loses the choice, so its text is read before this line.
        setEntries(*m_w.groupList, entries);
        // When the group no longer exists, indexOf gives -1, which leaves none chosen. No
        // activated follows from code, so restoring the group does not tick its users again.
        if (chosen >= 0)
            m_w.groupList->setCurrentIndex(static_cast<int>(entries.indexOf(previous)));
    });
}

void UsersObjectsPanel::tickGroup(int index) {
    QListWidget& users = *m_w.userList;
    // The group replaces the ticks instead of adding to them. They are cleared before the accounts
    // are asked, so when these cannot be reached or the read fails, nobody is ticked.
    for (int row = 0; row < users.count(); ++row)
        users.item(row)->setCheckState(Qt::Unchecked);
    if (!m_accounts.available())
        return;
    const std::string group = m_w.groupList->itemText(index).toStdString();
    reportFailures(m_reportFailure, [this, &users, &group] {
        const std::vector<std::size_t> entries =
            m_accounts.groupEntriesIn(group, entryNames(users));
        {
            // Each user found becomes current in turn and the last one stays so: for the positions
            // 4, 1 and 7 all three rows are ticked and row 7 is current. With no positions the
            // current row does not move.
            const QSignalBlocker quiet(&users);
            for (const std::size_t entry : entries) {
                const int row = static_cast<int>(entry);
                users.setCurrentRow(row);
                users.item(row)->setCheckState(Qt::Checked);
            }
        }
        // A group may leave its last user hidden by the typed text; the field is then emptied.
        // Without a current entry the row is -1, which reveal ignores.
        m_userFilter->reveal(users.currentRow());
        if (QListWidgetItem* current = users.currentItem())
            users.scrollToItem(current);
        chooseCurrentUser();
        // Once the group's popup has closed, which gives the focus back to it.
        QTimer::singleShot(0, &users, [list = &users] { list->setFocus(); });
    });
}

} // namespace wdx::mainwin
