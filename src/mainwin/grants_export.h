#pragma once

#include "mainwin/lists/failure_report.h"

#include <QString>
#include <QStringList>

namespace wdx::store {
class StoreSession;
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
};

// Asks which grants when there is a choice, then for a file, reads the
// grants from the session's database and writes them there as the script
// that recreates them. A failure goes to the report; grants that cannot be
// written in the database's dialect are named after the file is saved (the
// script has them as comments).
void saveGrantsAsSql(store::StoreSession& session, const Prompts& prompts,
                     const FailureReport& reportFailure, const GrantsExport& scope);

} // namespace wdx::mainwin
