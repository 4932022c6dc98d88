#pragma once

#include <string>
#include <utility>

namespace wdx::firebird {

// Who logs in, and with which role: the user and role a connection acts as
// (as the server names them, CURRENT_USER and CURRENT_ROLE), or the login
// whose effective privileges are asked for.
struct Login {
    std::string user;
    // The role named at login; empty: none. A role she is not a member of
    // gives none, as the server gives none.
    std::string role;
    // Every role she may name counts, each source marked with the role to
    // name: what she can do with the right role, rather than in one login.
    bool anyRole = false;

    static Login withoutRole(std::string user) { return {std::move(user), {}, false}; }
    static Login withRole(std::string user, std::string role) {
        return {std::move(user), std::move(role), false};
    }
    static Login withAnyRole(std::string user) { return {std::move(user), {}, true}; }

    // SYSDBA, or a holder of RDB$ADMIN who logged in with that role: may
    // change any grant in the database, another grantor's too.
    bool isAdministrator() const;

    friend bool operator==(const Login&, const Login&) = default;
};

} // namespace wdx::firebird
