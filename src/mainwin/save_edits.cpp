/*
 * Saves the pending privilege edits through the session worker and words the question before a
 * save and the refusals after it. saveEdits gives store::saveWithRetries three steps: the plan,
 * the caller's question and the writing. Planning and writing both wait for the worker to be idle,
 * then run as jobs on it; the written result is taken into the session on the calling thread. The
 * text functions turn single slots into lines and collect these into lists.
 */
#include "mainwin/save_edits.h"

#include "jobs/session_worker.h"
#include "mainwin/grid/cell_tool_tip.h"
#include "store/privilege.h"

#include <algorithm>

namespace wdx::mainwin {

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QString onColumn(const store::SlotKey& slot) {
    return slot.column.empty() ? QString() : QStringLiteral(" (column %1)").arg(text(slot.column));
}

} // namespace

void JobBar::setMaximum(int maximum) {
    m_progress.setMaximum(maximum);
}

void JobBar::setPosition(int position) {
    // Put back to 0 when the save ends, also while it unwinds: no stop there.
    if (position == 0)
        m_progress.setPosition(0);
    else
        m_progress.advance(position);
}

int JobBar::position() const {
    return static_cast<int>(m_progress.position());
}

void JobBar::committed() {
    m_progress.passPointOfNoReturn();
}

store::SavePlan planOnWorker(jobs::SessionWorker& worker) {
    // The recovery file's plan may run in the background.
    worker.waitUntilIdle();
    return worker.run(QStringLiteral("planning the save"), QString(),
                      [](store::StoreSession& session, jobs::JobProgress&) {
                          return store::planChanges(session);
                      });
}

SaveOutcome saveEdits(jobs::SessionWorker& worker, const ChainQuestion& goOn) {
    // Used below only after the worker's job has returned; during the job the session is reached
    // through the reference the job is handed.
    store::StoreSession& session = worker.session();
    store::SaveSteps steps;
    steps.plan = [&worker] { return planOnWorker(worker); };
    steps.goOn = goOn;
    SaveOutcome outcome;
    // Everything is captured by reference, which holds because the step is meant to run only while
    // saveWithRetries does, within this function.
    steps.apply = [&worker, &session, &outcome](const store::SavePlan& plan) {
        // What the plan applied takes along, counted for the status line.
        outcome.chainTaken = static_cast<int>(plan.chain.size());
        // Assigned, not added up, so when this step runs again with a newer plan the counts are
        // those of the last one.
        outcome.otherGrantorsTaken = static_cast<int>(plan.otherGrantors.size());
        worker.waitUntilIdle();
        store::WrittenSave written =
            worker.run(QStringLiteral("saving"), QStringLiteral("changes written"),
                       [&plan](store::StoreSession& s, jobs::JobProgress& progress) {
                           JobBar bar(progress);
                           return store::writeChanges(s, bar, &plan);
                       });
        // Has to come before takeWrittenSave, which brings the list up to date and is given the
        // contents of written by move.
        outcome.changedElsewhere = static_cast<int>(written.changedElsewhere(session.privList));
        return store::takeWrittenSave(session, std::move(written));
    };
    std::optional<store::SlotFailures> refused = store::saveWithRetries(steps);
    // A fresh outcome goes back rather than the local one, whose counts may already be set: if a
    // first attempt set chainTaken to 2 and the question asked again is answered "no", the caller
    // still gets 0.
    if (!refused)
        return {};
    outcome.written = true;
    outcome.refused = std::move(*refused);
    return outcome;
}

void cancelEdits(store::PrivList& list) {
    list.restoreSaved();
}

QString refusalLine(const store::SlotFailure& failure) {
    const store::SlotKey& slot = failure.slot;
    return QStringLiteral("%1 for %2: %3")
        .arg(privilegeOnObject(slot.kind, slot.object), text(slot.grantee.name),
             text(failure.message).trimmed());
}

QStringList refusalLines(const store::SlotFailures& failures) {
    QStringList lines;
    for (const store::SlotFailure& f : failures)
        lines << refusalLine(f);
    return lines;
}

// The optional parts follow in a fixed order: column, user, option, grantor. For the user BOB with
// the grant option and the grantor ANN, the line ends in " for BOB with grant option, granted by
// ANN"; kinds that have an admin option say so instead.
QString chainLine(const store::ChainRemoval& removal) {
    const store::SlotKey& slot = removal.slot;
    QString line = privilegeOnObject(slot.kind, slot.object) + onColumn(slot);
    line += QStringLiteral(" for %1").arg(text(slot.grantee.name));
    if (removal.grantOption)
        line += store::kindInfo(slot.kind).adminOption ? QStringLiteral(" with admin option")
                                                       : QStringLiteral(" with grant option");
    if (!removal.grantor.empty())
        line += QStringLiteral(", granted by %1").arg(text(removal.grantor));
    return line;
}

QStringList chainLines(const store::ChainRemovals& removals) {
    QStringList lines;
    for (const store::ChainRemoval& r : removals)
        lines << chainLine(r);
    return lines;
}

// Chooses the wording by which of the two lists is filled. The first wording also comes out when
// both are empty, so the question makes sense only for a plan that takes something along.
QString takenAlongQuestion(const store::SavePlan& plan) {
    if (plan.otherGrantors.empty())
        return QStringLiteral("Saving also removes these grants, which the users losing a "
                              "privilege or its grant option had passed on. Save anyway?");
    if (plan.chain.empty())
        return QStringLiteral("Saving also revokes these grants of other grantors of the same "
                              "privileges, which the grid shows as one. Save anyway?");
    return QStringLiteral("Saving also removes these grants: those that the users losing a "
                          "privilege or its grant option had passed on, and those of other "
                          "grantors of the privileges revoked. Save anyway?");
}

// The lines keep the order in which the question names the two groups, chain first. Rows of other
// grantors go through chainLine as well, so both groups read alike.
QStringList takenAlongLines(const store::SavePlan& plan) {
    QStringList lines = chainLines(plan.chain);
    for (const store::PrivilegeRow& r : plan.otherGrantors)
        lines << chainLine(r);
    return lines;
}

} // namespace wdx::mainwin
