#pragma once

#include "store/object_type.h"

#include <string>
#include <vector>

namespace wdx::store {

// A grant that a save also takes away without being asked to: the server
// removes, down the chain, the grants a user made of a privilege on an
// object when that user's last grant of it that carried the grant option goes.
struct ChainRemoval {
    std::string grantee;
    ObjectType granteeType = ObjectType::User;
    std::string objectName;
    char letter = ' ';
    // Empty when the row names no grantor.
    std::string grantor;
    // Empty for a grant on the whole object.
    std::string column;
    bool grantOption = false;

    friend bool operator==(const ChainRemoval&, const ChainRemoval&) = default;
};
using ChainRemovals = std::vector<ChainRemoval>;

} // namespace wdx::store
