#pragma once

#include "store/load/carry_edits.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace wdx::mainwin {

// What a recovery file keeps of the edits that wait to be saved.
struct RecoveryContent {
    // The database path they were made on, as it was opened.
    QString database;
    // Who made them (the connection's user).
    QString user;
    QDateTime written;
    store::PendingEditList edits;
};

// The text of a recovery file: a script of the SQL a save would run, the
// same lines as "Show pending changes as SQL…" (or, when there are none,
// why), then, as comments that keep it a script, one line of what the
// program reads back per edit.
QString recoveryText(const RecoveryContent& content, const QStringList& plannedSql,
                     const QString& notPlannedWhy);
// The content of such a text; none when it is not one or is damaged.
std::optional<RecoveryContent> parseRecoveryText(const QString& text);

} // namespace wdx::mainwin
