#pragma once

#include "store/privilege_list.h"
#include "store/slot_failure.h"
#include "store/write.h"

#include <QString>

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

// While it lives, the hourglass cursor and the bar shown; both are put back
// when it goes, however a save ends.
class SavingState {
public:
    explicit SavingState(QProgressBar& bar);
    ~SavingState();
    SavingState(const SavingState&) = delete;
    SavingState& operator=(const SavingState&) = delete;

private:
    QProgressBar& m_bar;
};

// Writes the pending edits of the list to the store's database, one step of
// the bar per changed slot, under the hourglass and with the bar shown only
// while it runs. The slots the server refused stay pending and are
// returned; every other slot is then saved. A failure of the save as a whole
// reaches the caller with every edit still pending.
store::SlotFailures saveEdits(store::PrivList& list, QProgressBar& bar);
// The same with the writers that makeWriter gives.
store::SlotFailures saveEdits(store::PrivList& list, QProgressBar& bar,
                              const store::SlotWriterFactory& makeWriter);

// Drops the pending edits: every slot, grantors too, as last loaded or saved.
void cancelEdits(store::PrivList& list);

// A refused slot as one line: user, object, privilege and the reason.
QString refusalLine(const store::SlotFailure& failure);

} // namespace wdx::mainwin
