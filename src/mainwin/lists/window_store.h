#pragma once

#include "mainwin/grid/privilege_slice.h"
#include "mainwin/lists/panel_sources.h"
#include "store/load/carry_edits.h"
#include "store/slot_failure.h"

#include <memory>
#include <set>
#include <string>

namespace wdx::store {
class StagedLoad;
class StoreSession;
} // namespace wdx::store

namespace wdx::jobs {
class SessionWorker;
}

namespace wdx::mainwin {

class UsersObjectsPanel;

// The window's store session as the main window uses it: the load, and the
// entries of the window's lists. With WindowSlice below, the window's only
// way to the store besides the save.
class WindowStore : public ListSource {
public:
    // The worker's session; the worker must outlive it.
    explicit WindowStore(jobs::SessionWorker& worker);

    // The login, the object catalogue and the privileges anew, read on the
    // worker while the window paints what it had, and taken at once when
    // the whole load is in; a failed or cancelled load leaves the store as
    // it was. With keepEdits the pending edits are carried onto the new
    // load (of the database they were made on), and those that could not
    // be kept are returned; else they are dropped. Throws what the database
    // throws, or jobs::JobCancelled.
    store::SlotFailures load(bool keepEdits);
    // A load in two steps (store::StagedLoad): its outline read here, on
    // the window's thread, and put in the session; the first rows are read
    // then, and readRest reads the rest on the worker while the window
    // paints the first view. Throws what the database throws.
    std::unique_ptr<store::StagedLoad> startStagedLoad();
    // Step two on the worker, its rows counted in the work strip; throws
    // what the database throws, or jobs::JobCancelled.
    void readRest(store::StagedLoad& load);
    // Puts edits of an earlier run onto the store as a reconnect carries
    // them (store::carryEdits); returns those that could not be kept.
    store::SlotFailures restoreEdits(const store::PendingEditList& edits);
    store::PrivList& privileges();
    // How many rows of RDB$USER_PRIVILEGES the last load read: what a
    // reading of the whole table may expect.
    std::size_t rowsLastRead() const { return m_lastRows; }

    std::vector<ObjectListEntry> objects(bool withoutSystemObjects) const override;
    std::vector<store::Grantee> users() const override;
    void addUser(const QString& userName) override;
    bool holdsPrivileges(const QString& userName) const override;
    void forgetUser(const QString& userName) override;

private:
    jobs::SessionWorker& m_worker;
    store::StoreSession& m_session;
    // The rows the last load of that database read: the next one's
    // expected count.
    std::string m_lastDatabase;
    std::size_t m_lastRows = 0;
    // Users whose account was deleted while they held nothing: the store
    // keeps every grantee it was given, the lists leave these out.
    std::set<std::string> m_forgotten;
};

// The slice of the matrix that the main window's grid shows: the panel's
// mode, current user or object, rows and ticks over the window's session,
// read at every call.
class WindowSlice : public PrivilegeSlice {
public:
    // The session must outlive it.
    explicit WindowSlice(store::StoreSession& session)
        : m_session(session) {}

    // The panel must outlive the slice's use; until it is set nothing may ask.
    void setPanel(const UsersObjectsPanel& panel) { m_panel = &panel; }

    bool byObject() const override;
    store::Grantee currentUser() const override;
    store::ObjectRef currentObject() const override;
    int rowCount() const override;
    store::Grantee rowGrantee(int index) const override;
    store::ObjectRef rowObject(int index) const override;
    std::vector<store::Grantee> tickedUsers() const override;
    store::Login login() const override;
    store::PrivList& privList() const override;
    const store::ObjectCatalogue& objectCatalogue() const override;

private:
    store::StoreSession& m_session;
    const UsersObjectsPanel* m_panel = nullptr;
};

} // namespace wdx::mainwin
