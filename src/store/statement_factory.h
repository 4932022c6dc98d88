#pragma once

#include "db/statement_factory.h"

namespace wdx::store {

using db::newStatementOn;

// A statement on the store's default connection and transaction whose text
// is the given lines.
std::unique_ptr<db::Statement> newStatement(std::initializer_list<std::string_view> lines);

} // namespace wdx::store
