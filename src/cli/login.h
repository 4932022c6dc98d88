#pragma once

#include "common/secret.h"
#include "db/forward.h"

#include <functional>
#include <optional>
#include <string>

namespace wdx::cli {

// What the environment gives of a login, as Firebird's tools read it:
// ISC_USER and ISC_PASSWORD (empty counts as unset).
struct LoginEnvironment {
    std::optional<std::string> user;
    std::optional<common::Secret> password;

    static LoginEnvironment ofProcess();
};

// Asks the person at the terminal for the user's password, without echo;
// none when there is no terminal to ask at.
using PasswordPrompt = std::function<std::optional<common::Secret>(const std::string& user)>;

struct LoginSettings {
    // Empty: none given, as the client library then takes it.
    std::string user;
    // Empty: no role.
    std::string role;
    common::Secret password;
};

// The login of a run: the user of -user, else ISC_USER; the password of
// ISC_PASSWORD, else asked once at the terminal when there is a user and a
// terminal, else none (the embedded engine asks for none).
LoginSettings resolveLogin(const std::optional<std::string>& user, std::string role,
                           const LoginEnvironment& environment, const PasswordPrompt& prompt);

// Opens the connection on the database with the login; the role is named
// at login when the login has one.
void openWithLogin(db::Connection& connection, const std::string& database,
                   const LoginSettings& login);

} // namespace wdx::cli
