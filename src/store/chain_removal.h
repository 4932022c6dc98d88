#pragma once

#include "store/slot_key.h"

#include <vector>

namespace wdx::store {

// A grant that a save also takes away without being asked to: the server
// removes, down the chain, the grants a user made of a privilege on an
// object when that user's last grant of it that carried the grant (or
// admin) option goes.
using ChainRemoval = PrivilegeRow;
using ChainRemovals = std::vector<ChainRemoval>;

} // namespace wdx::store
