#pragma once

#include "db/forward.h"
#include "store/privilege_list.h"

#include <cstddef>
#include <functional>

namespace wdx::store {

// Reads every row of RDB$USER_PRIVILEGES in the given transaction (which
// the caller starts and ends) and puts into the list those that `keep`
// takes (all, when it is empty), a row without grantor with NoGrantor.
// The list is filled on a thread of its own, in batches, while this one
// waits for the server's next rows: the client's work is done in the
// fetch's time. `progress` is told the rows read (not only those kept)
// every RowsPerProgress rows, on the calling thread; what it or the server
// throws stops the reading and reaches the caller once the list's thread
// has stopped. Returns the rows read.
std::size_t readRowsInto(PrivList& list, db::Connection& connection, db::Transaction& transaction,
                         const std::function<bool(const GrantRow&)>& keep,
                         const std::function<void(std::size_t)>& progress);

} // namespace wdx::store
