/*
 * Runs the store's loads on the session worker and answers the questions of the lists and the grid
 * from the session that a load fills. Both kinds of load wait until the worker is idle, run with
 * the last row count as the progress maximum, and note the database and its count only after the
 * run has returned. The lists get copies: catalogue entries turned into list entries, and the
 * grantees less the forgotten users. The slice keeps no data of its own but forwards to the panel
 * and the session, so its panel must be set before the panel is asked.
 */
#include "mainwin/lists/window_store.h"

#include "jobs/session_worker.h"
#include "mainwin/lists/users_objects_panel.h"
#include "store/load/load.h"
#include "store/load/staged_load.h"
#include "store/object_type.h"
#include "store/store_session.h"

#include <QListWidget>

namespace wdx::mainwin {

// ---- the store ----

WindowStore::WindowStore(jobs::SessionWorker& worker)
    : m_worker(worker)
    , m_session(worker.session()) {}

store::SlotFailures WindowStore::load(bool keepEdits) {
    const std::string database = m_session.connection().databaseName();
    // Only an estimate: after 5000 rows of the same database the next load expects 5000; for
    // another database it is 0.
    const std::size_t expected = database == m_lastDatabase ? m_lastRows : 0;
    // A job of the background (the recovery file's plan) ends first.
    m_worker.waitUntilIdle();
    // An exception from the run skips everything below, so neither the remembered count nor
    // takeStore is reached.
    store::LoadedStore loaded = m_worker.run(
        QStringLiteral("loading"), QStringLiteral("rows read"),
        [keepEdits, expected](store::StoreSession& session, jobs::JobProgress& progress) {
            progress.setMaximum(static_cast<std::int64_t>(expected));
            return store::readStore(session, keepEdits, [&progress](std::size_t rows) {
                progress.advance(static_cast<std::int64_t>(rows));
            });
        });
    m_lastDatabase = database;
    m_lastRows = loaded.rowsRead;
    // Taken out first, since the whole of loaded is given away in the next step.
    store::SlotFailures dropped = std::move(loaded.dropped);
    store::takeStore(m_session, std::move(loaded));
    return dropped;
}

std::unique_ptr<store::StagedLoad> WindowStore::startStagedLoad() {
    return std::make_unique<store::StagedLoad>(m_session);
}

void WindowStore::readRest(store::StagedLoad& load) {
    const std::string database = m_session.connection().databaseName();
    const std::size_t expected = database == m_lastDatabase ? m_lastRows : 0;
    // A job of the background (the recovery file's plan) ends first.
    m_worker.waitUntilIdle();
    m_worker.run(QStringLiteral("loading"), QStringLiteral("rows read"),
                 [&load, expected](store::StoreSession&, jobs::JobProgress& progress) {
                     progress.setMaximum(static_cast<std::int64_t>(expected));
                     load.readRest([&progress](std::size_t rows) {
                         progress.advance(static_cast<std::int64_t>(rows));
                     });
                 });
    m_lastDatabase = database;
    m_lastRows = load.rowsRead();
}

store::SlotFailures WindowStore::restoreEdits(const store::PendingEditList& edits) {
    // Works on the session's live lists, so the load that the edits are to land on must come
    // first.
    return store::carryEdits(edits, m_session.privList, m_session.objectCatalogue, m_session.login);
}

store::PrivList& WindowStore::privileges() {
    return m_session.privList;
}

std::vector<ObjectListEntry> WindowStore::objects(bool withoutSystemObjects) const {
    std::vector<ObjectListEntry> objects;
    const store::ObjectCatalogue& catalogue = m_session.objectCatalogue;
    objects.reserve(catalogue.entries().size());
    for (const store::CatalogueEntry& entry : catalogue.entries()) {
        if (withoutSystemObjects && store::isSystemObject(entry))
            continue;
        objects.push_back({QString::fromStdString(entry.name), entry.type, entry.view});
    }
    return objects;
}

std::vector<store::Grantee> WindowStore::users() const {
    std::vector<store::Grantee> users = m_session.privList.grantees();
    // A forgotten user is hidden only while it holds nothing: with privileges on one object it is
    // listed again. A grantee of another type with the same name stays.
    if (!m_forgotten.empty())
        std::erase_if(users, [this](const store::Grantee& grantee) {
            return grantee.type == store::ObjectType::User && m_forgotten.count(grantee.name) &&
                   m_session.privList.objectsOf(grantee).empty();
        });
    return users;
}

void WindowStore::addUser(const QString& userName) {
    // Without this, a user added again under a forgotten name would stay hidden from users() until
    // it held a privilege.
    m_forgotten.erase(userName.toStdString());
    m_session.privList.ensureGrantee({userName.toStdString()});
}

bool WindowStore::holdsPrivileges(const QString& userName) const {
    return !m_session.privList.objectsOf({userName.toStdString()}).empty();
}

void WindowStore::forgetUser(const QString& userName) {
    // The privilege list is not touched; the name stays in the set until addUser gets it.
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
    return m_session.login;
}

store::PrivList& WindowSlice::privList() const {
    // The const covers only the slice itself: callers can change the session's list through this
    // reference.
    return m_session.privList;
}

const store::ObjectCatalogue& WindowSlice::objectCatalogue() const {
    return m_session.objectCatalogue;
}

} // namespace wdx::mainwin
