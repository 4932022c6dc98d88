#pragma once

#include "effective/effective_privileges.h"
#include "effective/grant_chain.h"
#include "effective/object_access.h"

#include <string>
#include <string_view>

namespace wdx::effective {

// A source as the views show it: "granted by NIA with grant option",
// "PUBLIC, granted by SYSDBA", "with role CLERK, granted by SYSDBA",
// "owner", "SYSDBA", "owner of the database", "with role RDB$ADMIN";
// REFERENCES that a SELECT gives begins "through SELECT, ".
std::string sourceText(const Source& source);

// One link of a chain in words: "PIA was granted SELECT on ORDERS by NIA
// with grant option", "KIM is a member of AUDITOR, granted by SYSDBA with
// admin option", "LEE owns LEE_ITEMS", "SYSDBA may grant anything" …
std::string stepText(const ChainStep& step);
// A whole explanation: its membership, then its grants, one link a line.
std::string explanationText(const Explanation& explanation);

// One sentence on what the user can and cannot do on one object, each kind
// in its own words: "KIM can change QTY of ORDERS; KIM can read and add rows
// to it through role CLERK, which KIM must name at login; KIM cannot delete
// rows of it". The holdings are those of her view (with any role, or of one
// login); every one of them is told, a direct grant beside a role's.
// For PUBLIC the sentence speaks of everyone: "everyone can read V_ORDERS;
// nothing else is granted to everyone".
std::string accessSentence(const UserPrivileges& view, std::string_view object, ObjectType type);

// One sentence on what a grantee that logs in as nobody holds on the object
// of the reverse view: "role CLERK can read and add rows to ORDERS, for KIM
// and PIA when they name it at login", "procedure P1 can read ORDERS".
std::string granteeSentence(const ObjectAccess& access, std::string_view grantee,
                            ObjectType granteeType);

// What she holds, for scripts: a header line
// "object<TAB>privilege<TAB>column<TAB>source", then one line per held
// privilege, its sources joined by "; ". Each line ends with a newline.
std::string listing(const UserPrivileges& view);

} // namespace wdx::effective
