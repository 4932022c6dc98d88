#pragma once

#include "store/script/grant_diff.h"

#include <string>
#include <vector>

namespace wdx::store {
class SqlNames;
}

namespace wdx::cli {

// A privilege row in words, its names quoted: SELECT on "T_ORDERS" (column
// "QTY") for "ALICE" with grant option, granted by "BOB"; membership of
// role "R1" for "KIM".
std::string rowText(const store::PrivilegeRow& row);

// What the diff leaves alone, one comment line each.
std::vector<std::string> oneSidedLines(const store::GrantDiff& diff);

// The grants the statements take down the chain and grant again, one comment line each.
std::vector<std::string> chainLines(const store::GrantDiff& diff);

// One statement's text without its ";"; SlotRefusal when the dialect
// cannot write a name of it.
std::string statementLine(const store::GrantStatement& statement, const store::SqlNames& names);

} // namespace wdx::cli
