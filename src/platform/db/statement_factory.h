#pragma once

#include "db/forward.h"

#include <initializer_list>
#include <memory>
#include <string_view>

namespace wdx::db {

// A statement on the connection and transaction whose text is the given lines.
std::unique_ptr<Statement> newStatementOn(std::initializer_list<std::string_view> lines,
                                          Connection& connection, Transaction& transaction);

} // namespace wdx::db
