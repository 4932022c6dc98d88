#pragma once

#include "store/u_wdx_catalogue.h"

#include <initializer_list>
#include <memory>
#include <string_view>

namespace wdx {

namespace db {
class Connection;
class Statement;
class Transaction;
} // namespace db

// A statement on the store's default connection and transaction whose text
// is the given lines.
std::unique_ptr<db::Statement> NewStatement(std::initializer_list<std::string_view> lines);
std::unique_ptr<db::Statement> NewStatementOn(std::initializer_list<std::string_view> lines,
                                              db::Connection& connection,
                                              db::Transaction& transaction);

// Refills the object catalogue from RDB$USER_PRIVILEGES.
void LoadObjectCatalogue();
// Empties and refills the privilege list from RDB$USER_PRIVILEGES.
void LoadPrivileges();
// Gives every user a record for every catalogue object; pending edits stay.
void CompleteMatrix();

void FillObjectList(TItemList& list);
void FillUserList(TItemList& list);

} // namespace wdx
