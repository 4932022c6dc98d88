#pragma once

#include <string_view>

namespace wdx::firebird {

// The names the server treats apart.
// The server's administrator: may do everything in every database.
inline constexpr std::string_view SysdbaName = "SYSDBA";
// The grantee (a user by type) of the privileges granted to all users.
inline constexpr std::string_view PublicName = "PUBLIC";
// The role whose holders, when they name it at login, may do what SYSDBA does.
inline constexpr std::string_view AdminRoleName = "RDB$ADMIN";
// What CURRENT_ROLE says for a connection that named no role.
inline constexpr std::string_view NoRoleName = "NONE";

} // namespace wdx::firebird
