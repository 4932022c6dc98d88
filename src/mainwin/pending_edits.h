#pragma once

#include "mainwin/status_note.h"

#include <QObject>

class QProgressBar;

namespace wdx::controls {
class VButton;
}

namespace wdx::store {
class PrivList;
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
        QProgressBar* progress = nullptr;    // PB
    };

    // The list and the prompts must outlive the edits.
    PendingEdits(store::PrivList& list, const Widgets& widgets, const Prompts& prompts,
                 QObject* parent = nullptr);

    // Saves the pending edits; true when none is left pending. What the
    // save refused is listed; a grant the save would also take away down
    // the chain is asked about first. How many were saved is noted.
    bool save();
    // Every slot, grantors too, as last loaded or saved; noted.
    void cancel();
    void showPendingSql();
    // Before the pending edits would be dropped: asks whether to save them,
    // drop them or keep them. True when none is left to lose.
    bool mayDrop();
    void showChangeCount(int changeCount);

signals:
    // After a save, also one that failed: the store may hold more than before.
    void saved();
    void cancelled();
    // What a save or a cancel did, for the status line.
    void noted(const StatusNote& note);

private:
    void updateButtons();

    store::PrivList& m_list;
    Widgets m_w;
    const Prompts& m_prompts;
};

} // namespace wdx::mainwin
