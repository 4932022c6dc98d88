#pragma once

#include "db/forward.h"
#include "store/catalogue.h"
#include "store/edit_rules.h"
#include "store/privilege_list.h"

#include <string>

namespace wdx::store {

// The store module's state, one instance for the whole program: created
// before any window, destroyed after the last one. Members are created in
// declaration order and freed in the reverse order. The recent paths are
// the paths module's (paths/recent_paths.h).
class StoreModule {
public:
    StoreModule();
    ~StoreModule();
    StoreModule(const StoreModule&) = delete;
    StoreModule& operator=(const StoreModule&) = delete;

    PrivList privList;
    ObjectCatalogue objectCatalogue;
    // Who the database connection acts as, as the server names it.
    Login login;
    // Connection and transaction on which the store's statements run; set by the main window.
    db::Connection* defaultDatabase = nullptr;
    db::Transaction* defaultTransaction = nullptr;
    // What the audit log names the statements of a save as: "save" in the
    // window, "apply" for the command line's diff.
    std::string auditAction = "save";

    // The default connection and transaction; calling these before the main
    // window has set them is a programming error (std::logic_error).
    db::Connection& database() const;
    db::Transaction& transaction() const;
    // The default transaction for a load or a save, which starts and ends it
    // itself: one still active is a programming error too.
    db::Transaction& idleTransaction() const;
};

// The live module; there must be one.
StoreModule& storeModule();

} // namespace wdx::store
