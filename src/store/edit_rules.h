#pragma once

#include "db/forward.h"
#include "firebird/login.h"
#include "store/privilege.h"
#include "store/privilege_list.h"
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
    NoGrantOption,    // a grant the login may not make: she holds no grant option on it
};

// What refuses an edit before its slot is read: the login's own
// privileges, a kind that does not apply or is not granted to the grantee.
EditRefusal targetRefusal(const Login& login, const Grantee& grantee, const ObjectRef& object,
                          PrivilegeKind kind);
// What refuses it for the slot as it is: its grantor.
EditRefusal grantorRefusal(const Login& login, const Grantee& grantee, const PrivSlot& current);
// Whether the login may grant the kind on the object to others: an
// administrator may grant anything; another login needs the grant option of
// a grant in her own name (on the whole object or on a column), as the
// owner of an object holds. A membership of a role and the metadata
// privileges are left to the server, which knows their owners.
bool loginMayGrant(const PrivList& list, const Login& login, const ObjectRef& object,
                   PrivilegeKind kind);
// What refuses writing `written` over `current` when the login may not
// grant (mayGrant false): a grant or a grant option the slot does not hold yet.
EditRefusal grantRefusal(bool mayGrant, const PrivSlot& current, const PrivSlot& written);
// Both, in that order.
EditRefusal editRefusal(const Login& login, const Grantee& grantee, const ObjectRef& object,
                        PrivilegeKind kind, const PrivSlot& current);

// The refusal in words, for the status line: "granted by ALICE: only ALICE,
// SYSDBA or a login with the role RDB$ADMIN can change it".
std::string refusalText(EditRefusal refusal, const Login& login, const Grantee& grantee,
                        const ObjectRef& object, PrivilegeKind kind, const PrivSlot& current);

} // namespace wdx::store
