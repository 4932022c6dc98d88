// The answers of the computation as lines of text, each holding's sources
// in one order, so that two inputs are compared answer by answer and a
// difference reads as what it is.
#pragma once

#include "effective/effective_privileges.h"
#include "effective/grant_chain.h"
#include "effective/object_access.h"

#include <string>
#include <vector>

namespace wdx::store_access::checks {

std::vector<std::string> canonical(const effective::UserPrivileges& view);
std::vector<std::string> canonical(const effective::ObjectAccess& access);
std::vector<std::string> canonical(const std::vector<effective::Explanation>& explanations);

// Every login of a user: without a role, with each role she may name, with any.
std::vector<effective::Login> loginsOf(const effective::AccessIndex& index,
                                       const std::string& user);

} // namespace wdx::store_access::checks
