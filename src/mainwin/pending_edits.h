#pragma once

#include "mainwin/status_note.h"

#include <QObject>

#include <exception>
#include <functional>

namespace wdx::controls {
class VButton;
}

namespace wdx::store {
class PrivList;
class StoreSession;
} // namespace wdx::store

namespace wdx::jobs {
class SessionWorker;
}

namespace wdx::mainwin {

struct Prompts;

// The edits that wait in the store: saved with the save button (F2),
// dropped with cancel (F7), shown as the SQL a save would run, and asked
// about before anything would drop them. Save and cancel are enabled
// exactly while edits are pending.
class PendingEdits : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        controls::VButton* save = nullptr;   // vb_save
        controls::VButton* cancel = nullptr; // vb_cancel
    };

    // What the edits ask of the database's connection.
    struct Hooks {
        // Whether the database the edits were made on is open.
        std::function<bool()> databaseOpen;
        // The same, after opening it again when it is not.
        std::function<bool()> reopenDatabase;
        // Shows a failure of the database (which may have been lost).
        std::function<void(const std::exception&)> reportFailure;
    };

    // The edits of the worker's session, planned and saved on the worker;
    // the worker and the prompts must outlive the edits.
    PendingEdits(jobs::SessionWorker& worker, const Widgets& widgets, const Prompts& prompts,
                 QObject* parent = nullptr);

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // Saves the pending edits, planned against what the database holds now;
    // true when none is left pending. What the save refused is listed; what
    // it would also take away (down the chain, other grantors' rows) is
    // asked about first. Without an open database nothing is tried. How
    // many were saved is noted; a save cancelled while it ran keeps every
    // edit pending and writes nothing.
    bool save();
    // Every slot, grantors too, as last loaded or saved; noted.
    void cancel();
    void showPendingSql();
    // Before the pending edits would be dropped: asks whether to save them
    // (opening their database again first when it was closed or lost), drop
    // them or keep them. True when none is left to lose.
    bool mayDrop();
    void showChangeCount(int changeCount);

signals:
    // After a save, also one that failed: the store may hold more than before.
    void saved();
    void cancelled();
    // The buttons now show this many pending edits: after every edit,
    // save, cancel and load.
    void changeCountShown(int changeCount);
    // What a save or a cancel did, for the status line.
    void noted(const StatusNote& note);

private:
    void updateButtons();
    void reportFailure(const std::exception& failure);

    jobs::SessionWorker& m_worker;
    store::StoreSession& m_session;
    store::PrivList& m_list;
    Widgets m_w;
    const Prompts& m_prompts;
    Hooks m_hooks;
};

} // namespace wdx::mainwin
