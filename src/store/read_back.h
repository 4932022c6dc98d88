#pragma once

#include "db/forward.h"
#include "store/privilege_list.h"

#include <cstddef>
#include <string>
#include <vector>

namespace wdx::store {

class ObjectCatalogue;

// The rows the database holds now on the objects (distinct names), folded
// into a list of their own as a load folds them. Runs in the given
// transaction, which the caller starts and ends. `objectCount`: how many
// objects the database holds privileges on, which decides how to read them.
void readObjectRows(PrivList& rows, const std::vector<std::string>& objects,
                    db::Connection& connection, db::Transaction& transaction,
                    std::size_t objectCount);

// Makes the saved copy of every record of the objects, and the column lists
// of its slots, what rows holds; the current copy follows wherever the slot
// was not pending, and pending slots keep theirs. Grantees that rows has and
// the list lacks are added, with a record for every catalogue object.
void takeSavedCopies(PrivList& list, const PrivList& rows, const std::vector<std::string>& objects,
                     const ObjectCatalogue& catalogue);

} // namespace wdx::store
