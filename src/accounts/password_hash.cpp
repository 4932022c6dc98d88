/*
 * Hashes a password with two passes of unixCrypt under one fixed salt. The salt's two characters
 * lead each result and are cut off, which leaves 11 of 13.
 */
#include "accounts/password_hash.h"

#include "accounts/unix_pass.h"

namespace wdx::accounts {

std::string cryptWithSalt(std::string_view text) {
    return unixCrypt(text, PasswordSalt);
}

std::string hashPassword(std::string_view password) {
    const std::string first = cryptWithSalt(password);
    const std::string second = cryptWithSalt(std::string_view(first).substr(PasswordSalt.size()));
    return second.substr(PasswordSalt.size());
}

} // namespace wdx::accounts
