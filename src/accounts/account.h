#pragma once

#include "common/secret.h"

#include <string>

namespace wdx::accounts {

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
    // Read only: computed or kept by the server, never written.
    std::string fullName;
    std::string comment;
    // The new password for a kind whose server hashes passwords itself; set
    // just before the write and wiped by it. Never shown or kept.
    common::Secret pendingPassword;

    friend bool operator==(const Account&, const Account&) = default;
};

} // namespace wdx::accounts
