#pragma once

#include "store/write/write.h"

#include <QStringList>

namespace wdx::mainwin {

// What a save would run now, as lines of SQL: for each changed slot in the
// order of the save its statements, each ended by a semicolon, or a comment
// line when the slot would be refused before anything of it runs; then the
// commit. The lines come from the same plan the save follows. As isql -x
// writes them, statements next to each other on one grantee's privileges on
// a whole table with the same option and grantor are one statement
// (store::groupedStatements), with the same effect.
QStringList pendingChangesSql(const store::SavePlan& plan);
// The same with each statement as the save itself runs it, one a line.
QStringList plannedStatementsSql(const store::SavePlan& plan);

} // namespace wdx::mainwin
