#pragma once

#include "mainwin/lists/failure_report.h"
#include "mainwin/status_note.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

namespace wdx::jobs {
class SessionWorker;
}

namespace wdx::mainwin {

struct Prompts;

// What "Save grants as SQL…" may save: the whole database's grants, or
// those of the ticked users, or those on the selected objects.
struct GrantsExport {
    // The database as opened, for the name offered.
    QString database;
    QStringList tickedUsers;
    QStringList selectedObjects;
    // The rows the database held at the last load: the reading's expected
    // count, 0 when not known.
    std::size_t expectedRows = 0;
};

// Asks which grants when there is a choice, then for a file, reads the
// grants from the worker's session and writes them there as the script
// that recreates them, both on the worker ("rows read", then "statements
// written"), the window painting meanwhile. The file is written through a
// temporary file beside it, renamed over it once whole: a cancel or a
// failure leaves it as it was. A failure goes to the report; grants that
// cannot be written in the database's dialect are named after the file is
// saved (the script has them as comments). Returns what the status line
// says of it: saved, or cancelled; none when nothing was asked for or the
// failure was shown.
std::optional<StatusNote> saveGrantsAsSql(jobs::SessionWorker& worker, const Prompts& prompts,
                                          const FailureReport& reportFailure,
                                          const GrantsExport& scope);

} // namespace wdx::mainwin
