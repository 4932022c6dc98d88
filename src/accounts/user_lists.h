#pragma once

#include "accounts/account_store.h"

#include <cstddef>
#include <string>
#include <vector>

namespace wdx::accounts {

// What the users panel makes of the lists it reads from the security
// database. Names are trimmed of the characters of code 32 and below and
// matched as the security database tells its accounts apart.

// The names of securityUsers, trimmed, that `listed` does not hold, in the
// order read (each once).
std::vector<std::string> listUnlistedUsers(const std::vector<std::string>& securityUsers,
                                           const std::vector<std::string>& listed, NameMatch match);

// The entries of the group list: the values that are not empty when trimmed,
// as read, and one empty entry, sorted as the list shows them (so the empty
// entry comes first).
std::vector<std::string> groupEntries(const std::vector<std::string>& groupValues);

// The positions in `listed` of the users of a group, in the order the names
// came (groupUsers, trimmed); names that `listed` does not hold are passed
// over.
std::vector<std::size_t> entriesToTick(const std::vector<std::string>& groupUsers,
                                       const std::vector<std::string>& listed, NameMatch match);

} // namespace wdx::accounts
