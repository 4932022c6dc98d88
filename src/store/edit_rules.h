#pragma once

#include "db/forward.h"
#include "firebird/login.h"
#include "store/privilege.h"
#include "store/slot_key.h"

#include <string>

namespace wdx::store {

// Who the database connection acts as, as the server names it
// (CURRENT_USER, CURRENT_ROLE): not the login as typed.
using firebird::Login;

// The login of an open connection, read in a transaction of its own.
Login readLogin(db::Connection& connection);

// Why an edit of a slot is refused; None when it may change.
enum class EditRefusal {
    None,
    OwnPrivileges,    // the connected user's own privileges never change
    KindDoesNotApply, // the kind is not held on that type of object
    NotGrantable,     // the server grants the kind to no such grantee
    ForeignGrantor,   // granted by another user, and the login is no administrator
    OwnersGrant,      // the owner's grant to itself, which comes with the object
};

// What refuses an edit before its slot is read: the login's own
// privileges, a kind that does not apply or is not granted to the grantee.
EditRefusal targetRefusal(const Login& login, const Grantee& grantee, const ObjectRef& object,
                          PrivilegeKind kind);
// What refuses it for the slot as it is: its grantor.
EditRefusal grantorRefusal(const Login& login, const Grantee& grantee, const PrivSlot& current);
// Both, in that order.
EditRefusal editRefusal(const Login& login, const Grantee& grantee, const ObjectRef& object,
                        PrivilegeKind kind, const PrivSlot& current);

// The refusal in words, for the status line: "granted by ALICE: only ALICE
// or SYSDBA can change it".
std::string refusalText(EditRefusal refusal, const Login& login, const Grantee& grantee,
                        const ObjectRef& object, PrivilegeKind kind, const PrivSlot& current);

} // namespace wdx::store
