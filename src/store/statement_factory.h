#pragma once

#include "db/forward.h"

#include <initializer_list>
#include <memory>
#include <string_view>

namespace wdx::store {

// A statement on the store's default connection and transaction whose text
// is the given lines.
std::unique_ptr<db::Statement> newStatement(std::initializer_list<std::string_view> lines);
// The same on the given connection and transaction.
std::unique_ptr<db::Statement> newStatementOn(std::initializer_list<std::string_view> lines,
                                              db::Connection& connection,
                                              db::Transaction& transaction);

} // namespace wdx::store
