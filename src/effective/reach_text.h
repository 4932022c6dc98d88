#pragma once

#include "effective/reach.h"

#include <string>

namespace wdx::effective {

// "SELECT on EMPLOYEE through view PHONE_LIST" (the nearest object on the
// way), with ", with role CLERK" when she must name a role for it.
std::string reachText(const ReachLine& line);
// "trigger SAVE_SALARY_CHANGE needs INSERT on SALARY_HISTORY"
std::string needText(const Need& need);
// "UPDATE on EMPLOYEE fails: trigger SAVE_SALARY_CHANGE needs INSERT on
// SALARY_HISTORY"
std::string failureText(const FailingPrivilege& failure);
// "through view PHONE_LIST"
std::string throughText(const ReachLine& line);

// For scripts, after the listing of what she holds: one line per object
// and kind reached, "T<TAB>SELECT<TAB><TAB>through view V", each ending in
// a newline.
std::string throughListing(const Reach& reach);
// A header "object<TAB>type<TAB>privilege<TAB>on" and one line per need.
std::string needsListing(const std::vector<Need>& needs);

} // namespace wdx::effective
