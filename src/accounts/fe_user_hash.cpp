/*
 * Hashes a password by running UnixCrypt twice with the same salt, cutting the salt's length from
 * the front of each result.
 */
#include "accounts/fe_user_hash.h"

#include "accounts/UnixPass.h"

namespace wdx {

std::string CryptWithSalt(std::string_view text) {
    return UnixCrypt(text, PasswordSalt);
}

std::string HashPassword(std::string_view password) {
    const std::string first = CryptWithSalt(password);
    const std::string second = CryptWithSalt(std::string_view(first).substr(PasswordSalt.size()));
    return second.substr(PasswordSalt.size());
}

} // namespace wdx
