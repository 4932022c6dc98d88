#pragma once

#include <string>
#include <string_view>

namespace wdx::common {
class Secret;
}

namespace wdx::db {

// Values and names written into a statement's own text, for the statements
// that take no parameters (the server's account statements, DDL). A NUL
// character cannot be sent in a statement's text: both throw InputRefused.

// text as a string literal: in single quotes, inner single quotes doubled.
std::string quoteLiteral(std::string_view text);
// The same literal appended to a secret, for a value such as a password.
void appendLiteral(common::Secret& out, std::string_view text);
// name as a delimited identifier of SQL dialect 3: in double quotes, inner
// double quotes doubled; its letter case is kept.
std::string quoteIdentifier(std::string_view name);
// The same identifier appended to out (left as it was when refused).
void appendIdentifier(std::string& out, std::string_view name);

} // namespace wdx::db
