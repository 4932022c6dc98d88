#include "mainwin/save_edits.h"

#include "mainwin/cell_tool_tip.h"
#include "store/privilege.h"

#include <QProgressBar>

#include <algorithm>

namespace wdx::mainwin {

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QString privilegeOfLetter(char letter) {
    return privilegeName(store::slotOfLetter(letter) + 1);
}

} // namespace

void BarProgress::setMaximum(int maximum) {
    // A range of 0 to 0 would show a busy bar instead of an empty one.
    m_bar.setRange(0, std::max(maximum, 1));
}

void BarProgress::setPosition(int position) {
    // The bar repaints at once where the step shows, so that it moves while
    // the save holds the event loop.
    m_bar.setValue(position);
}

int BarProgress::position() const {
    return m_bar.value();
}

SavingState::SavingState(QProgressBar& bar)
    : m_bar(bar) {
    m_bar.show();
}

SavingState::~SavingState() {
    m_bar.hide();
}

SaveOutcome saveEdits(store::PrivList& list, QProgressBar& bar, const ChainQuestion& goOn) {
    for (;;) {
        store::SavePlan plan;
        {
            const WaitCursor wait;
            plan = store::planChanges(list);
        }
        if (!plan.chain.empty() && !goOn(plan.chain))
            return {};
        try {
            const SavingState saving(bar);
            BarProgress progress(bar);
            return {true, store::applyChanges(list, progress, plan)};
        } catch (const store::ChainChanged&) {
            // Nothing was written: what the save takes away is asked anew.
        }
    }
}

void cancelEdits(store::PrivList& list) {
    list.restoreSaved();
}

QString refusalLine(const store::SlotFailure& failure) {
    return QStringLiteral("%1 on %2 for %3: %4")
        .arg(privilegeOfLetter(failure.letter), text(failure.objectName), text(failure.userName),
             text(failure.message).trimmed());
}

QStringList refusalLines(const store::SlotFailures& failures) {
    QStringList lines;
    for (const store::SlotFailure& f : failures)
        lines << refusalLine(f);
    return lines;
}

QString chainLine(const store::ChainRemoval& removal) {
    QString line =
        QStringLiteral("%1 on %2").arg(privilegeOfLetter(removal.letter), text(removal.objectName));
    if (!removal.column.empty())
        line += QStringLiteral(" (column %1)").arg(text(removal.column));
    line += QStringLiteral(" for %1").arg(text(removal.grantee));
    if (removal.grantOption)
        line += QStringLiteral(" with grant option");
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

} // namespace wdx::mainwin
