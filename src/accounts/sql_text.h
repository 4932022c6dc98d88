#pragma once

#include <string>
#include <string_view>

namespace wdx::accounts {

// Texts put into the server's account statements, which take no parameters.
// A NUL character cannot be sent in a statement's text: both throw
// AccountRefused for one.

// text as an SQL string literal: in single quotes, inner single quotes doubled.
std::string quoteLiteral(std::string_view text);
// name as a delimited identifier of SQL dialect 3: in double quotes, inner
// double quotes doubled. The name's letter case is kept.
std::string quoteIdentifier(std::string_view name);

} // namespace wdx::accounts
