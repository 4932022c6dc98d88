#pragma once

#include "mainwin/wait_cursor.h"
#include "store/chain_removal.h"
#include "store/privilege_list.h"
#include "store/slot_failure.h"
#include "store/store_session.h"
#include "store/write/save_retry.h"
#include "store/write/write.h"

#include <QString>
#include <QStringList>

#include <functional>

class QProgressBar;

namespace wdx::mainwin {

// The store's progress bar of a save, shown on the window's bar.
class BarProgress : public store::ProgressBar {
public:
    explicit BarProgress(QProgressBar& bar)
        : m_bar(bar) {}

    void setMaximum(int maximum) override;
    void setPosition(int position) override;
    int position() const override;

private:
    QProgressBar& m_bar;
};

// While it lives, the hourglass and the bar shown; both are put back when
// it goes, however a save ends.
class SavingState {
public:
    explicit SavingState(QProgressBar& bar);
    ~SavingState();
    SavingState(const SavingState&) = delete;
    SavingState& operator=(const SavingState&) = delete;

private:
    WaitCursor m_waitCursor;
    QProgressBar& m_bar;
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
};

// Writes the pending edits of the session's list to its database. First it
// plans the save under the hourglass; when the plan takes grants away down
// the chain it asks, and "no" writes nothing. Then it saves under the
// hourglass, with the bar shown one step per changed slot. Should the
// database have changed since the question so that the save would take
// away more, it plans and asks again, as saveWithRetries does, until it
// gives up (store::SaveGaveUp). Every slot is then saved but the refused
// ones, which stay pending. A failure of the save as a whole reaches the
// caller with every edit still pending, the cursor and the bar put back.
SaveOutcome saveEdits(store::StoreSession& session, QProgressBar& bar, const ChainQuestion& goOn);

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
