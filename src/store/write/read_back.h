#pragma once

#include "db/forward.h"
#include "store/privilege_list.h"

#include <cstddef>
#include <set>
#include <vector>

namespace wdx::store {

// The rows the database holds now on the objects (distinct), folded into a
// list of their own as a load folds them. Runs in the given transaction,
// which the caller starts and ends. `objectCount`: how many objects the
// database holds privileges on, which decides how to read them.
void readObjectRows(PrivList& rows, const std::vector<ObjectRef>& objects,
                    db::Connection& connection, db::Transaction& transaction,
                    std::size_t objectCount);

// Makes the saved copy of every slot on the objects, its column list and its
// grantors, what rows holds; the current copy follows wherever the slot was not
// pending, and pending slots keep theirs. Grantees that rows has and the
// list lacks are added.
void takeSavedCopies(PrivList& list, const PrivList& rows, const std::vector<ObjectRef>& objects);

// How many grants on the objects rows holds otherwise than the list's saved
// copy, slot by slot, grantors and columns included, leaving out the slots
// a save made itself (`ours`, each with its column empty) and those that
// on both sides hold no grant someone made (the engine's rows, an owner's
// own): after a save, what other sessions changed there since the list was
// loaded or last saved.
std::size_t slotsChangedElsewhere(const PrivList& list, const PrivList& rows,
                                  const std::vector<ObjectRef>& objects,
                                  const std::set<SlotKey>& ours);

} // namespace wdx::store
