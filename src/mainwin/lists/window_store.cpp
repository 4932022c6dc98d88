#include "mainwin/lists/window_store.h"

#include "mainwin/lists/users_objects_panel.h"
#include "store/load/load.h"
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
    module().defaultDatabase = &database;
    module().defaultTransaction = &transaction;
}

void WindowStore::detach(const db::Connection& database) {
    if (module().defaultDatabase == &database) {
        module().defaultDatabase = nullptr;
        module().defaultTransaction = nullptr;
    }
}

store::SlotFailures WindowStore::load(bool keepEdits) {
    if (keepEdits)
        return store::loadStoreKeepingEdits();
    store::Login login = store::readLogin(module().database());
    store::loadStore();
    module().login = std::move(login);
    return {};
}

store::SlotFailures WindowStore::restoreEdits(const store::PendingEditList& edits) {
    return store::carryEdits(edits, module().privList, module().objectCatalogue, module().login);
}

store::PrivList& WindowStore::privileges() {
    return module().privList;
}

std::vector<ObjectListEntry> WindowStore::objects(bool withoutSystemObjects) const {
    std::vector<ObjectListEntry> objects;
    const store::ObjectCatalogue& catalogue = module().objectCatalogue;
    objects.reserve(catalogue.entries().size());
    for (const store::CatalogueEntry& entry : catalogue.entries()) {
        if (withoutSystemObjects && store::isSystemObject(entry))
            continue;
        objects.push_back({QString::fromStdString(entry.name), entry.type, entry.view});
    }
    return objects;
}

std::vector<store::Grantee> WindowStore::users() const {
    std::vector<store::Grantee> users = module().privList.grantees();
    if (!m_forgotten.empty())
        std::erase_if(users, [this](const store::Grantee& grantee) {
            return grantee.type == store::ObjectType::User && m_forgotten.count(grantee.name) &&
                   module().privList.objectsOf(grantee).empty();
        });
    return users;
}

void WindowStore::addUser(const QString& userName) {
    m_forgotten.erase(userName.toStdString());
    module().privList.ensureGrantee({userName.toStdString()});
}

bool WindowStore::holdsPrivileges(const QString& userName) const {
    return !module().privList.objectsOf({userName.toStdString()}).empty();
}

void WindowStore::forgetUser(const QString& userName) {
    m_forgotten.insert(userName.toStdString());
}

// ---- the slice ----

bool WindowSlice::byObject() const {
    return m_panel->byObject();
}

store::Grantee WindowSlice::currentUser() const {
    return m_panel->currentUser();
}

store::ObjectRef WindowSlice::currentObject() const {
    return m_panel->currentObject();
}

int WindowSlice::rowCount() const {
    return m_panel->rowList().count();
}

store::Grantee WindowSlice::rowGrantee(int index) const {
    return m_panel->rowGrantee(index);
}

store::ObjectRef WindowSlice::rowObject(int index) const {
    return m_panel->rowObject(index);
}

std::vector<store::Grantee> WindowSlice::tickedUsers() const {
    return m_panel->tickedUsers();
}

store::Login WindowSlice::login() const {
    return module().login;
}

store::PrivList& WindowSlice::privList() const {
    return module().privList;
}

const store::ObjectCatalogue& WindowSlice::objectCatalogue() const {
    return module().objectCatalogue;
}

} // namespace wdx::mainwin
