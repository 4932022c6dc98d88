// A connect's load, its first view first: the main window's side of
// store::StagedLoad.
#include "mainwin/main_window.h"

#include "mainwin/grid/store_grid_model.h"
#include "mainwin/lists/object_list_delegate.h"
#include "mainwin/lists/window_store.h"
#include "store/load/staged_load.h"
#include "store/store_session.h"

namespace wdx::mainwin {

store::SlotFailures MainWindow::loadForConnect(bool keepEdits) {
    m_firstViewEntries.reset();
    // Pending edits are carried onto one whole load.
    if (keepEdits && m_session->privList.changeCount() > 0)
        return m_store->load(true);
    // Until the whole load is in, the session holds the outline and the
    // first rows; a load that fails gives it back as it was.
    const std::unique_ptr<store::StagedLoad> load = m_store->startStagedLoad();
    const struct InProgress {
        bool& flag;
        explicit InProgress(bool& f)
            : flag(f) {
            flag = true;
        }
        ~InProgress() { flag = false; }
    } inProgress(m_loadInProgress);
    showFirstView(*load);
    // Step two on the worker: the window paints the first view meanwhile,
    // the gestures that would change the store held back.
    m_store->readRest(*load);
    load->finish();
    return {};
}

void MainWindow::showFirstView(store::StagedLoad& load) {
    m_pendingEdits->showChangeCount(m_session->privList.changeCount());
    m_lists->fill();
    m_firstViewEntries = listedEntries();
    showConnected();
    showModeRows(m_lists->byObject());
    // The rows of the entry the grid shows first: by user the current
    // user's on every object, by object every grantee's on the current object.
    if (m_lists->byObject()) {
        if (const std::string& object = m_lists->currentObject().name; !object.empty())
            load.readRowsOnObject(object);
    } else if (const std::string& user = m_lists->currentUser().name; !user.empty()) {
        load.readRowsOfGrantee(user);
    }
    m_model->refresh();
    repaint();
    emit firstViewPainted();
}

MainWindow::ListedEntries MainWindow::listedEntries() const {
    ListedEntries entries;
    for (const ObjectListEntry& e : m_store->objects(false))
        entries.objects.emplace_back(e.name, e.type, e.view);
    entries.users = m_store->users();
    return entries;
}

} // namespace wdx::mainwin
