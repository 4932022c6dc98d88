#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wdx::accounts {

// The salt with which the InterBase server hashes the passwords of its
// security database. Part of the server's scheme, not a secret.
inline constexpr std::string_view PasswordSalt = "9z";
// Length of a hash as USERS.PASSWD stores it.
inline constexpr std::size_t PasswordHashLength = 11;

// unixCrypt of text with the server's salt.
std::string cryptWithSalt(std::string_view text);

// The hash the server keeps for a password: crypt the password, then crypt
// the result without its salt, and drop the salt again. Only the first eight
// characters of the password count.
std::string hashPassword(std::string_view password);

} // namespace wdx::accounts
