#pragma once

#include "db/forward.h"
#include "store/catalogue.h"
#include "store/edit_rules.h"
#include "store/item_list.h"
#include "store/privilege_list.h"
#include "store/slot_failure.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace wdx::store {

class StoreSession;

// Told how many privilege rows a load has read so far, every
// RowsPerProgress rows and once at the end; what it throws stops the load.
using LoadProgress = std::function<void(std::size_t rowsRead)>;
inline constexpr std::size_t RowsPerProgress = 4096;

// Reads every row of RDB$USER_PRIVILEGES into the list (emptied first), and
// the catalogue of the objects they name, every role and every metadata
// class, with the flags of views and of the engine's own objects: one pass
// over the table and small reads beside it, all in the given transaction,
// which the caller starts and ends.
void loadContent(PrivList& list, ObjectCatalogue& catalogue, db::Connection& connection,
                 db::Transaction& transaction, const LoadProgress& progress = {});

// A load read from the database and not yet in its session: loadStore in
// two steps, for a load read on one thread while another paints the
// session's present content, which takeStore then replaces at once.
struct LoadedStore {
    Login login;
    PrivList list;
    ObjectCatalogue catalogue;
    // With the edits kept: those that could not be.
    SlotFailures dropped;
    std::size_t rowsRead = 0;
};
// Reads as loadStore does, and with keepEdits carries the session's pending
// edits onto what was read as loadStoreKeepingEdits does; the session is
// only read. Throws what the database throws, or what progress throws.
LoadedStore readStore(StoreSession& session, bool keepEdits, const LoadProgress& progress = {});
// Puts what was read into the session, in place of its content.
void takeStore(StoreSession& session, LoadedStore loaded);

// Reads the login (readLogin) and loads the session's database into a
// fresh list and catalogue in one transaction of the session's, and only
// when that is done replaces the session's, its pending edits dropped: a
// failed load leaves the session as it was and reaches the caller.
void loadStore(StoreSession& session);

// The columns of a relation in their order, read in a transaction of the
// session's own; none for an object that is no relation.
std::vector<std::string> relationColumns(StoreSession& session, const std::string& relation);

// Loads as loadStore does, then carries the edits pending in the session
// onto what was loaded (carryEdits), for a load of the database they were
// made on. Returns the edits that could not be kept. A failed load leaves
// the session, its edits and its login as they were.
SlotFailures loadStoreKeepingEdits(StoreSession& session);

enum class SystemObjects { Shown, Hidden };
// The catalogue entries with their type codes, in catalogue order; hidden
// system objects (isSystemObject) are left out.
void fillObjectList(const StoreSession& session, ItemList& list,
                    SystemObjects systemObjects = SystemObjects::Shown);
// The grantees in list order, each with its type code.
void fillUserList(const StoreSession& session, ItemList& list);

} // namespace wdx::store
