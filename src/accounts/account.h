#pragma once

#include "common/secret.h"

#include <string>
#include <vector>

namespace wdx::accounts {

// A tag of a server's account (SEC$USER_ATTRIBUTES): a key and its value.
struct AccountTag {
    std::string key;
    std::string value;

    friend bool operator==(const AccountTag&, const AccountTag&) = default;
};

// One account of a security database, as the user editor reads and writes it.
// Texts are UTF-8, as read (a kind that keeps names in fixed-width columns
// drops the padding).
struct Account {
    std::string userName;
    std::string groupName;
    // The stored hash (USERS.PASSWD); empty where the server keeps its own.
    std::string passwordHash;
    std::string firstName;
    std::string middleName;
    std::string lastName;
    // Read only: computed by the server, never written.
    std::string fullName;
    // USERS.COMMENT (read only there), or the description of a server's
    // account (COMMENT ON USER).
    std::string comment;
    // What only a server's accounts have. The user manager that keeps the
    // account (SEC$PLUGIN; for a new account empty: the server's first).
    std::string plugin;
    // Whether it may log in; a manager that keeps no such state reads as active.
    bool active = true;
    // The admin flag (GRANT ADMIN ROLE), which the server keeps for the name.
    bool admin = false;
    // The tags other than the group's, in the order read.
    std::vector<AccountTag> tags;
    // The new password for a kind whose server hashes passwords itself; set
    // just before the write and wiped by it. Never shown or kept.
    common::Secret pendingPassword;

    friend bool operator==(const Account&, const Account&) = default;
};

} // namespace wdx::accounts
