/*
 * Connects the main window to the program's store: WindowStore fills and changes it, while
 * WindowSlice answers the grid's questions from it and from the panel. Both go through the same
 * storeModule(), so a change made by one is seen at the next call of the other. attach() belongs
 * before load(), whose steps are given no connection of their own.
 */
#include "mainwin/window_store.h"

#include "mainwin/users_objects_panel.h"
#include "store/item_list.h"
#include "store/load.h"
#include "store/object_type.h"
#include "store/store_module.h"

#include <QListWidget>

namespace wdx::mainwin {

namespace {

store::StoreModule& module() {
    return store::storeModule();
}

} // namespace

// ---- the store ----

void WindowStore::attach(db::Connection& database, db::Transaction& transaction) {
    // Only the addresses are kept. The caller goes on owning both objects and must keep them alive
    // until detach().
    module().defaultDatabase = &database;
    module().defaultTransaction = &transaction;
}

void WindowStore::detach(const db::Connection& database) {
    // Compares addresses, so detaching an old connection after another was attached leaves the
    // newer one in place. The user name and the loaded privileges are not cleared here.
    if (module().defaultDatabase == &database) {
        module().defaultDatabase = nullptr;
        module().defaultTransaction = nullptr;
    }
}

void WindowStore::setConnectedUser(const QString& userName) {
    module().connectedUser = userName.toStdString();
}

void WindowStore::load() {
    store::loadObjectCatalogue();
    store::loadPrivileges();
    // Comes last so that it works on the catalogue and the privileges just loaded.
    store::completeMatrix();
}

store::PrivList& WindowStore::privileges() {
    return module().privList;
}

std::vector<ObjectListEntry> WindowStore::objects(bool withoutSystemObjects) const {
    store::ItemList items;
    store::fillObjectList(items, withoutSystemObjects ? store::SystemObjects::Hidden
                                                      : store::SystemObjects::Shown);
    std::vector<ObjectListEntry> objects;
    objects.reserve(items.size());
    // The list item carries the object's type as its value, which is cast back here.
    for (const store::ListItem& item : items)
        objects.push_back(
            {QString::fromStdString(item.text), static_cast<store::ObjectType>(item.value)});
    return objects;
}

QStringList WindowStore::users() const {
    QStringList names;
    // Takes every entry of the list, without looking at its type.
    for (const store::UserPriv* user : module().privList)
        names << QString::fromStdString(user->userName);
    return names;
}

void WindowStore::addUser(const QString& userName) {
    const std::string name = userName.toStdString();
    store::PrivList& privileges = module().privList;
    // The type is part of the search: an entry of the same name but another type does not count as
    // this user. The matrix is completed whether or not an entry was added.
    if (!privileges.findUser(name, store::ObjectType::User))
        privileges.ensureUser(name, store::ObjectType::User);
    store::completeMatrix();
}

void WindowStore::completeMatrix() {
    store::completeMatrix();
}

// ---- the slice ----

bool WindowSlice::byObject() const {
    return m_panel->byObject();
}

std::string WindowSlice::currentUser() const {
    return m_panel->currentUser().toStdString();
}

std::string WindowSlice::currentObject() const {
    return m_panel->currentObject().toStdString();
}

int WindowSlice::rowNameCount() const {
    return m_panel->rowList().count();
}

std::string WindowSlice::rowName(int index) const {
    // QListWidget counts from 0 and returns null for an index outside the list, which becomes an
    // empty name.
    const QListWidgetItem* item = m_panel->rowList().item(index);
    return item ? item->text().toStdString() : std::string();
}

std::vector<std::string> WindowSlice::tickedUsers() const {
    return m_panel->tickedUsers();
}

std::string WindowSlice::connectedUser() const {
    return module().connectedUser;
}

store::PrivList& WindowSlice::privList() const {
    return module().privList;
}

const store::ObjectCatalogue& WindowSlice::objectCatalogue() const {
    return module().objectCatalogue;
}

// The columns of a granted slot that the database holds on some columns only.
std::vector<std::string> WindowSlice::slotColumns(const std::string& user,
                                                  const std::string& object,
                                                  store::SlotIndex slot) const {
    store::PrivList& list = privList();
    const store::Privilege* record = list.findPrivilege(user, object);
    const int index = static_cast<int>(slot);
    // An empty result has several causes: no record, a slot not granted, or a grant with no column
    // list. Callers that need to tell them apart must check the slot first, as
    // StoreGridModel::cell() does.
    if (!record || !record->current[static_cast<std::size_t>(index)].granted)
        return {};
    const store::ColumnGrants* columns = list.columnGrants(*record, index);
    if (!columns)
        return {};
    std::vector<std::string> names;
    // The result is text to show, not bare names: SALARY held with the option comes out as "SALARY
    // (with grant option)" and would not match a column name.
    for (const store::ColumnGrant& c : *columns)
        names.push_back(c.grantOption ? c.column + " (with grant option)" : c.column);
    return names;
}

} // namespace wdx::mainwin
