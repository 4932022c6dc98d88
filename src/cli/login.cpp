/*
 * Settles who logs in and opens the connection with that login. Values come from the command line,
 * the environment and, for the password, a prompt passed in as a function, so resolveLogin itself
 * touches neither the environment nor a terminal. openWithLogin then offers the result both as
 * connection parameters and through a login callback that is removed again before it returns.
 */
#include "cli/login.h"

#include "db/connection.h"

#include <cstdlib>

namespace wdx::cli {

namespace {

const char* nonEmpty(const char* value) {
    // getenv gives null for an unset variable, so the pointer is tested before its first
    // character.
    return value && *value ? value : nullptr;
}

} // namespace

LoginEnvironment LoginEnvironment::ofProcess() {
    LoginEnvironment environment;
    if (const char* user = nonEmpty(std::getenv("ISC_USER")))
        environment.user = user;
    if (const char* password = nonEmpty(std::getenv("ISC_PASSWORD")))
        environment.password = common::Secret(password);
    return environment;
}

LoginSettings resolveLogin(const std::optional<std::string>& user, std::string role,
                           const LoginEnvironment& environment, const PasswordPrompt& prompt) {
    LoginSettings login;
    login.role = std::move(role);
    // A user given on the command line wins even when it is empty; the environment's user is then
    // ignored and no password is asked for.
    if (user)
        login.user = *user;
    else if (environment.user)
        login.user = *environment.user;
    if (environment.password) {
        login.password = *environment.password;
    } else if (!login.user.empty() && prompt) {
        // When the prompt yields nothing, the password keeps its default value and the login goes
        // on.
        if (auto typed = prompt(login.user))
            login.password = std::move(*typed);
    }
    return login;
}

void openWithLogin(db::Connection& connection, const std::string& database,
                   const LoginSettings& login) {
    connection.setDatabaseName(database);
    connection.params().setValue("USER_NAME", login.user);
    connection.params().setValue("SQL_ROLE_NAME", login.role);
    connection.setLoginPrompt([&login](db::LoginRequest& request) {
        request.userName = login.user;
        request.password = login.password;
        return true;
    });
    // The prompt refers to the login, which need not outlive this call.
    try {
        connection.open();
    } catch (...) {
        // A failed open must drop the callback too, or the connection would keep a reference to a
        // login that may be gone.
        connection.setLoginPrompt(nullptr);
        throw;
    }
    connection.setLoginPrompt(nullptr);
}

} // namespace wdx::cli
