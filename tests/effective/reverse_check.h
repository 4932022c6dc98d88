// The reverse view checked against each user's own view: who may do a thing
// on an object must be exactly the users whose view holds it.
#pragma once

#include "effective/effective_privileges.h"
#include "effective/object_access.h"

#include <string>
#include <vector>

namespace wdx::effective::test {

// The objects and kinds on which whoMay and the users' views (with any
// role) disagree, in words; empty when they agree.
std::vector<std::string> reverseDisagreements(const AccessIndex& index,
                                              const std::vector<std::string>& users);

} // namespace wdx::effective::test
