#pragma once

#include "store/script/grant_diff.h"
#include "store/write/write.h"

#include <string>
#include <vector>

namespace wdx::cli {

// A privilege row in words, its names quoted: SELECT on "T_ORDERS" (column
// "QTY") for "ALICE" with grant option, granted by "BOB"; membership of
// role "R1" for "KIM".
std::string rowText(const store::PrivilegeRow& row);

// Without the objects that hold no privilege a statement could grant
// (domains, character sets, collations): the engine's own grants on them
// differ with the DDL, and nothing can make them equal; and without the
// grantee of a role listed as an object of that side already.
store::OneSided grantableOnly(store::OneSided apart);

// What only one of the databases has, one comment line each.
std::vector<std::string> oneSidedLines(const store::OneSided& apart);

// The grants a save of the plan takes along beyond its changed slots, one
// comment line each.
std::vector<std::string> takenAlongLines(const store::SavePlan& plan);

// The plan as a script: its statements in the order the save runs them,
// ended by ";", a refused slot as a comment, and a COMMIT when anything
// runs. Empty when the plan changes nothing.
std::vector<std::string> planLines(const store::SavePlan& plan);

} // namespace wdx::cli
