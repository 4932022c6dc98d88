#include "mainwin/save_edits.h"

#include "mainwin/cell_tool_tip.h"
#include "store/privilege.h"

#include <QApplication>
#include <QProgressBar>

#include <algorithm>

namespace wdx::mainwin {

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
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_bar.show();
}

SavingState::~SavingState() {
    m_bar.hide();
    QApplication::restoreOverrideCursor();
}

namespace {

template <typename Apply>
store::SlotFailures saveWith(store::PrivList& list, QProgressBar& bar, Apply apply) {
    SavingState saving(bar);
    BarProgress progress(bar);
    store::SlotFailures refused = apply(progress);
    list.storeCurrentExcept(refused);
    return refused;
}

} // namespace

store::SlotFailures saveEdits(store::PrivList& list, QProgressBar& bar) {
    return saveWith(list, bar,
                    [&list](store::ProgressBar& progress) { return applyChanges(list, progress); });
}

store::SlotFailures saveEdits(store::PrivList& list, QProgressBar& bar,
                              const store::SlotWriterFactory& makeWriter) {
    return saveWith(list, bar, [&](store::ProgressBar& progress) {
        return applyChanges(list, progress, makeWriter);
    });
}

void cancelEdits(store::PrivList& list) {
    list.restoreSaved();
}

QString refusalLine(const store::SlotFailure& failure) {
    const int column = store::slotOfLetter(failure.letter) + 1;
    return QStringLiteral("%1 on %2 for %3: %4")
        .arg(privilegeName(column), QString::fromStdString(failure.objectName),
             QString::fromStdString(failure.userName),
             QString::fromStdString(failure.message).trimmed());
}

} // namespace wdx::mainwin
