#pragma once

#include "jobs/job_progress.h"
#include "store/chain_removal.h"
#include "store/privilege_list.h"
#include "store/slot_failure.h"
#include "store/store_session.h"
#include "store/write/save_retry.h"
#include "store/write/write.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace wdx::jobs {
class SessionWorker;
}

namespace wdx::mainwin {

// The store's progress bar of a save as a job's progress: one step per
// changed slot, each a point where a cancel stops the save, until its
// transaction has committed.
class JobBar : public store::ProgressBar {
public:
    explicit JobBar(jobs::JobProgress& progress)
        : m_progress(progress) {}

    void setMaximum(int maximum) override;
    void setPosition(int position) override;
    int position() const override;
    void committed() override;

private:
    jobs::JobProgress& m_progress;
};

// Asked before a save that would also take away grants down the chain,
// with those grants: whether to go on.
using ChainQuestion = std::function<bool(const store::SavePlan& plan)>;

struct SaveOutcome {
    // False when the question was answered "no": nothing was written.
    bool written = false;
    // The changed slots that did not reach what was asked; still pending.
    store::SlotFailures refused;
    // What the save took beyond the changed slots, as its plan showed: grants
    // down the chain, and other grantors' grants of the privileges revoked.
    int chainTaken = 0;
    int otherGrantorsTaken = 0;
    // The grants on the objects saved that other sessions changed since the
    // load, as the read-back after the save found them.
    int changedElsewhere = 0;
};

// Plans the save of the pending edits of the worker's session on the
// worker, the window painting meanwhile; throws what the plan throws.
store::SavePlan planOnWorker(jobs::SessionWorker& worker);

// Writes the pending edits of the worker's session to its database. First
// it plans the save on the worker; when the plan takes grants away down
// the chain it asks, and "no" writes nothing. Then it saves on the worker,
// its progress one step per changed slot, and brings the store up to date
// on the window's thread once the save is in. Should the database have
// changed since the question so that the save would take away more, it
// plans and asks again, as saveWithRetries does, until it gives up
// (store::SaveGaveUp). Every slot is then saved but the refused ones,
// which stay pending. A failure of the save as a whole, or its cancel
// (jobs::JobCancelled, or the server's isc_cancelled), reaches the caller
// with the transaction rolled back and every edit still pending.
SaveOutcome saveEdits(jobs::SessionWorker& worker, const ChainQuestion& goOn);

// Drops the pending edits: every slot, grantors too, as last loaded or saved.
void cancelEdits(store::PrivList& list);

// A refused slot as one line: privilege, object, user and the reason.
QString refusalLine(const store::SlotFailure& failure);
QStringList refusalLines(const store::SlotFailures& failures);
// A grant that the save also takes away, as one line.
QString chainLine(const store::ChainRemoval& removal);
QStringList chainLines(const store::ChainRemovals& removals);
// What a save would take along beyond the slots as the grid shows them, as
// the question before it and its lines: the grants that go down the chain,
// and other grantors' grants of the privileges it revokes.
QString takenAlongQuestion(const store::SavePlan& plan);
QStringList takenAlongLines(const store::SavePlan& plan);

} // namespace wdx::mainwin
