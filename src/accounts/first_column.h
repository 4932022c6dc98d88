#pragma once

#include "db/forward.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace wdx::accounts {

// How a column's text is taken.
enum class Padding { Keep, DropTrailingBlanks };

// Runs the statement of `lines` in `transaction`, which must not be active:
// starts it, lets `bind` set the parameters, reads column 0 of every row as
// text, commits. A failure rolls the transaction back and is passed on.
std::vector<std::string> readFirstColumn(db::Connection& connection, db::Transaction& transaction,
                                         std::initializer_list<std::string_view> lines,
                                         Padding padding = Padding::Keep,
                                         const std::function<void(db::Statement&)>& bind = {});

} // namespace wdx::accounts
