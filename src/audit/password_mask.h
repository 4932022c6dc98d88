#pragma once

#include <string>
#include <string_view>

namespace wdx::audit {

// The statement with the string literal after every PASSWORD keyword (as
// CREATE USER and ALTER USER take it) replaced by '***', letter case of the
// keyword aside. Keywords inside literals and quoted names are left alone.
std::string withoutPasswords(std::string_view statement);

} // namespace wdx::audit
