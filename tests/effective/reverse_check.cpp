/*
 * Builds one any-role view per user, then goes through each object of the index and each privilege
 * kind its type takes, and asks the same question from both sides: the holdings whoMay returns,
 * and the entry the user's own view finds. A mismatch in holding and one in grant option are
 * reported apart, in the order of objects, then users, then kinds.
 */
#include "reverse_check.h"

namespace wdx::effective::test {

std::vector<std::string> reverseDisagreements(const AccessIndex& index,
                                              const std::vector<std::string>& users) {
    std::vector<UserPrivileges> views;
    for (const std::string& user : users)
        views.push_back(effectivePrivileges(index, Login::withAnyRole(user)));
    std::vector<std::string> wrong;
    for (const DbObject& o : index.objects()) {
        const ObjectAccess access = whoMay(index, {o.name, o.type});
        for (const UserPrivileges& view : views) {
            const std::string& user = view.login.user;
            for (PrivilegeKind p : kindsOn(o.type)) {
                bool listed = false;
                bool grantable = false;
                for (const Holding* h : access.of(p)) {
                    const bool theUser = h->granteeType == ObjectType::User && h->grantee == user;
                    // Column holdings are passed over, as the lookup below names no column; a
                    // holding marked everyone counts for whichever user is compared.
                    if (h->column.empty() && h->held && (theUser || h->everyone))
                        listed = true;
                    // Here everyone is not enough: the grant option must stand under the user's
                    // own name.
                    if (h->column.empty() && theUser && h->grantable)
                        grantable = true;
                }
                const Holding* held = view.find(o.name, o.type, p);
                const std::string what = user + " " + o.name + " " + kindInfo(p).letter;
                // A null entry counts as not held, so absence on both sides agrees.
                if (listed != (held && held->held))
                    wrong.push_back("holds: " + what);
                if (grantable != (held && held->grantable))
                    wrong.push_back("may grant: " + what);
            }
        }
    }
    return wrong;
}

} // namespace wdx::effective::test
