#pragma once

#include "db/forward.h"
#include "store/slot_key.h"

#include <string>
#include <vector>

namespace wdx::store {

class ObjectCatalogue;

// What the catalogue takes from the system tables beside the objects the
// privilege rows name: every role, and the names of the engine's own
// relations and sequences and of the views, each list sorted.
struct CatalogueFacts {
    std::vector<std::string> roles;
    std::vector<std::string> systemRelations;
    std::vector<std::string> systemGenerators;
    std::vector<std::string> views;
};

// Small reads of RDB$ROLES, RDB$RELATIONS and RDB$GENERATORS in the given
// transaction, which the caller starts and ends.
CatalogueFacts readCatalogueFacts(db::Connection& connection, db::Transaction& transaction);

// Refills the catalogue: the objects the rows name (but the engine's row on
// no name), every role, every metadata class, in catalogue order, flagged
// as the facts say.
void buildCatalogue(ObjectCatalogue& catalogue, std::vector<ObjectRef> objects,
                    const CatalogueFacts& facts);

} // namespace wdx::store
