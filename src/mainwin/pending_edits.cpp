/*
 * Saves, drops or shows the edits that wait in the store's list, and puts each result into words
 * for the status line. The two buttons call save() and cancel(), and mayDrop() reaches the same
 * two after asking the user. The number of pending edits is not kept here but read from the list
 * when needed, so a count meant for a message has to be taken before a save or a cancel changes
 * the list. Failures come as exceptions: a cancellation is only noted, anything else goes to
 * reportFailure().
 */
#include "mainwin/pending_edits.h"

#include "controls/decorated_button.h"
#include "jobs/session_worker.h"
#include "mainwin/dialogs/prompts.h"
#include "mainwin/dialogs/script_file.h"
#include "mainwin/pending_sql.h"
#include "mainwin/reload_key.h"
#include "mainwin/save_edits.h"
#include "store/write/write.h"

namespace wdx::mainwin {

// The members are initialised in the order of their declaration: m_list is taken from m_session,
// and that from the worker, so the class has to keep declaring them in this order.
PendingEdits::PendingEdits(jobs::SessionWorker& worker, const Widgets& widgets,
                           const Prompts& prompts, QObject* parent)
    : QObject(parent)
    , m_worker(worker)
    , m_session(worker.session())
    , m_list(m_session.privList)
    , m_w(widgets)
    , m_prompts(prompts) {
    connect(m_w.save, &controls::VButton::clicked, this, &PendingEdits::save);
    connect(m_w.cancel, &controls::VButton::clicked, this, &PendingEdits::cancel);
}

namespace {

QString changes(int count) {
    return count == 1 ? QStringLiteral("1 change") : QStringLiteral("%1 changes").arg(count);
}

QString grants(int count) {
    return count == 1 ? QStringLiteral("1 grant") : QStringLiteral("%1 grants").arg(count);
}

// What went with the changes: "; 2 grants down the chain went with it".
QString takenAlong(const SaveOutcome& outcome, int asked) {
    const int chain = outcome.chainTaken;
    const int others = outcome.otherGrantorsTaken;
    if (chain == 0 && others == 0)
        return {};
    // With 2 grants down the chain, 1 of another grantor and 3 changes asked for, this builds "; 2
    // grants down the chain and 1 grant of another grantor went with them".
    QString what;
    if (chain > 0)
        what = grants(chain) + QStringLiteral(" down the chain");
    if (others > 0) {
        if (!what.isEmpty())
            what += QStringLiteral(" and ");
        what += grants(others) + (others == 1 ? QStringLiteral(" of another grantor")
                                              : QStringLiteral(" of other grantors"));
    }
    // "it" or "them" stands for the changes asked for, not for the grants taken along.
    return QStringLiteral("; ") + what +
           (asked == 1 ? QStringLiteral(" went with it") : QStringLiteral(" went with them"));
}

// What other sessions changed meanwhile on the objects saved:
// "; 3 other grants changed since the load: Ctrl+R reloads".
QString changedElsewhere(const SaveOutcome& outcome) {
    const int count = outcome.changedElsewhere;
    if (count == 0)
        return {};
    return QStringLiteral("; %1 other %2 since the load: %3 reloads")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("grant changed") : QStringLiteral("grants changed"))
        .arg(reloadKey().toString(QKeySequence::NativeText));
}

// The order of the tests matters: a cancelled save arrives with failed set as well, so cancelled
// has to be tested first or it would be noted as a failure.
StatusNote saveNote(bool failed, bool cancelled, const SaveOutcome& outcome, int asked) {
    if (cancelled)
        return {
            QStringLiteral("save cancelled: nothing saved, %1 still pending").arg(changes(asked)),
            NoteKind::Refused};
    if (failed)
        return {QStringLiteral("nothing saved: the save failed"), NoteKind::Refused};
    if (!outcome.written)
        return {QStringLiteral("nothing saved"), NoteKind::Plain};
    // With 5 changes asked for and 2 refused the note says "3 saved, 2 refused: see the list".
    // Grants taken along are mentioned only when nothing was refused.
    const int refused = static_cast<int>(outcome.refused.size());
    if (refused == 0)
        return {changes(asked) + QStringLiteral(" saved") + takenAlong(outcome, asked) +
                    changedElsewhere(outcome),
                NoteKind::Done};
    return {QStringLiteral("%1 saved, %2 refused: see the list").arg(asked - refused).arg(refused) +
                changedElsewhere(outcome),
            NoteKind::Refused};
}

} // namespace

bool PendingEdits::save() {
    // An unset hook counts as an open database; calling an empty std::function would throw.
    if (m_hooks.databaseOpen && !m_hooks.databaseOpen()) {
        m_prompts.showError(QStringLiteral("The database is not connected: connect to it again "
                                           "(F3) to save the changes, or cancel them (F7)."));
        return false;
    }
    SaveOutcome outcome;
    // Starts as true and is cleared only once saveEdits() has returned, so that each exception
    // leaves it set, a cancellation too.
    bool failed = true;
    bool cancelled = false;
    // Taken before the save, because afterwards the list counts only what is still pending.
    const int asked = m_list.changeCount();
    try {
        outcome = saveEdits(m_worker, [this](const store::SavePlan& plan) {
            return m_prompts.confirmList(QStringLiteral("Save"), takenAlongQuestion(plan),
                                         takenAlongLines(plan));
        });
        failed = false;
    } catch (const std::exception& e) {
        // Stopped as asked, it needs no message: the status line says it.
        cancelled = jobs::isCancellation(e);
        if (!cancelled)
            reportFailure(e);
    }
    // The signal goes first: slots connected directly have run by the time updateButtons() counts,
    // so the buttons show the list as those slots left it.
    emit saved();
    updateButtons();
    emit noted(saveNote(failed, cancelled, outcome, asked));
    // This is the list that "see the list" in the note points to.
    if (!outcome.refused.empty()) {
        m_prompts.showList(QStringLiteral("Save"),
                           QStringLiteral("These changes were not saved; they are still pending:"),
                           refusalLines(outcome.refused));
    }
    // Read from the list, not from failed: a save that was partly refused still has edits pending
    // and gives false.
    return m_list.changeCount() == 0;
}

void PendingEdits::cancel() {
    // Counted before cancelEdits() puts the slots back; afterwards the note would say "0 changes
    // cancelled".
    const int dropped = m_list.changeCount();
    cancelEdits(m_list);
    emit cancelled();
    updateButtons();
    emit noted({changes(dropped) + QStringLiteral(" cancelled"), NoteKind::Done});
}

void PendingEdits::showPendingSql() {
    if (m_hooks.databaseOpen && !m_hooks.databaseOpen()) {
        m_prompts.showError(QStringLiteral("The database is not connected: connect to it again "
                                           "(F3) to see what a save would run."));
        return;
    }
    QStringList lines;
    try {
        lines = pendingChangesSql(planOnWorker(m_worker));
    } catch (const std::exception& e) {
        // Both cases leave before showScript(), so a plan that was not finished never shows as a
        // script.
        if (jobs::isCancellation(e))
            emit noted({QStringLiteral("nothing shown: cancelled"), NoteKind::Refused});
        else
            reportFailure(e);
        return;
    }
    // Saved as a script instead of applied, the same text as shown.
    const auto save = [this, &lines] {
        // join() puts line breaks only between the lines, so the last one is added here. The
        // lambda refers to the local lines and may therefore run only while showScript() has not
        // returned.
        saveScriptAs(m_prompts, QStringLiteral("pending-changes.sql"),
                     lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    };
    m_prompts.showScript(QStringLiteral("Pending changes as SQL"),
                         QStringLiteral("A save would now run:"), lines, save);
}

void PendingEdits::reportFailure(const std::exception& failure) {
    if (m_hooks.reportFailure)
        m_hooks.reportFailure(failure);
    else
        m_prompts.showError(errorText(failure));
}

bool PendingEdits::mayDrop() {
    const int pending = m_list.changeCount();
    if (pending == 0)
        return true;
    switch (m_prompts.askPendingEdits(pending)) {
    case PendingEditsAnswer::Save:
        // Has to come before save(), which refuses to start on a closed database. When opening
        // fails, false keeps the edits and stops whatever would have dropped them.
        if (m_hooks.reopenDatabase && !m_hooks.reopenDatabase())
            return false;
        // The answer alone is not enough: if the save fails or refuses a change, false tells the
        // caller that edits would still be lost.
        return save();
    case PendingEditsAnswer::Discard:
        cancel();
        return true;
    case PendingEditsAnswer::Cancel:
        break;
    }
    return false;
}

void PendingEdits::showChangeCount(int changeCount) {
    m_w.save->setEnabled(changeCount > 0);
    m_w.cancel->setEnabled(changeCount > 0);
    emit changeCountShown(changeCount);
}

void PendingEdits::updateButtons() {
    showChangeCount(m_list.changeCount());
}

} // namespace wdx::mainwin
