#pragma once

#include "store/u_wdx_catalogue.h"
#include "store/u_wdx_model.h"

#include <QStringList>

#include <string>

namespace wdx {

namespace db {
class Connection;
class Transaction;
} // namespace db

// Recent paths, most recently added first.
using TPathList = QStringList;

// The store module's state, one instance for the whole program: created
// before any window, destroyed after the last one. Members are created in
// declaration order and freed in the reverse order.
class StoreModule {
public:
    StoreModule();
    ~StoreModule();
    StoreModule(const StoreModule&) = delete;
    StoreModule& operator=(const StoreModule&) = delete;

    TPrivList PrivList;
    TObjectCatalogue ObjectCatalogue;
    TPathList IscPaths;
    TPathList DbPaths;
    // User name of the database connection, upper-cased and trimmed.
    std::string ConnectedUser;
    // Connection and transaction on which the store's statements run; set by the main window.
    db::Connection* DefaultDatabase = nullptr;
    db::Transaction* DefaultTransaction = nullptr;
};

// The live module; there must be one.
StoreModule& Store();

} // namespace wdx
