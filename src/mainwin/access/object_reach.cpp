/*
 * Finds who reaches an object through views, routines or triggers, and which holders' privileges
 * on it fail in use. objectReach gathers candidates from the grants on the objects upstream, reads
 * what each holds on the way objects with privilegesOn, lets effective::reachOf follow the ways
 * and keeps the lines that end at the object. A second pass treats the direct holders alike for
 * their failures. The index must already hold the rows on the way objects.
 */
#include "mainwin/access/object_reach.h"

#include "effective/object_access.h"
#include "firebird/identities.h"
#include "mainwin/access/reach_scope.h"

#include <algorithm>
#include <set>

namespace wdx::mainwin {

namespace {

using effective::NameKey;
using effective::ObjectType;

// PUBLIC is not a member of roles, so it is taken without one; a user is taken with any role she
// may use.
effective::Login loginOf(const std::string& user) {
    return user == firebird::PublicName ? effective::Login::withoutRole(user)
                                        : effective::Login::withAnyRole(user);
}

NameKey keyOf(const store::ObjectRef& object) {
    return {object.name, object.type};
}

// Whether a way through other objects begins at the object: it is a view,
// a routine, or a relation with triggers.
bool waysBeginAt(const effective::ReachIndex& index, const NameKey& object) {
    // A relation's key does not say whether it is a view, so the index is asked for a view of that
    // name, and then for triggers on it.
    if (object.type == ObjectType::Relation)
        return index.user({object.name, ObjectType::View}) ||
               !index.triggersOn(object.name).empty();
    return index.user(object) != nullptr;
}

// Who may begin a way to the object: PUBLIC, and the owners, the users and
// the members of the roles granted anything on the objects a way to it
// begins at or passes through.
std::set<std::string> candidates(const effective::AccessIndex& a,
                                 const std::vector<store::ObjectRef>& upstream) {
    std::set<std::string> found{std::string(firebird::PublicName)};
    for (const store::ObjectRef& o : upstream) {
        // An empty owner means that none is known and adds no candidate.
        const std::string_view owner = a.ownerOf(keyOf(o));
        if (!owner.empty())
            found.emplace(owner);
        for (std::uint32_t i : a.rowsOn(keyOf(o))) {
            const effective::GrantRow& g = a.row(i);
            if (g.granteeType == ObjectType::User) {
                found.insert(g.grantee);
            } else if (g.granteeType == ObjectType::Role) {
                // Memberships are rows on the role itself. If a view is granted to role CLERK and
                // CLERK has a Member row for ANN, then ANN becomes a candidate though no row on
                // the view names her.
                for (std::uint32_t m : a.rowsOn({g.grantee, ObjectType::Role})) {
                    const effective::GrantRow& r = a.row(m);
                    if (r.kind == effective::PrivilegeKind::Member &&
                        r.granteeType == ObjectType::User)
                        found.insert(r.grantee);
                }
            }
        }
    }
    return found;
}

} // namespace

effective::UserPrivileges privilegesOn(const effective::AccessIndex& index,
                                       const effective::Login& login,
                                       const std::vector<store::ObjectRef>& objects) {
    effective::UserPrivileges all;
    all.login = login;
    bool first = true;
    for (const store::ObjectRef& o : objects) {
        effective::UserPrivileges on = effective::effectivePrivilegesOn(index, login, keyOf(o));
        // The active role is taken from the first object's answer; with no objects it keeps its
        // default.
        if (first)
            all.activeRole = on.activeRole;
        first = false;
        std::move(on.holdings.begin(), on.holdings.end(), std::back_inserter(all.holdings));
    }
    // Each object's holdings stay in their order; the objects take the view's.
    std::stable_sort(
        all.holdings.begin(), all.holdings.end(),
        [](const effective::Holding& x, const effective::Holding& y) {
            // The name decides first, then the type code, so a table and a procedure of the same
            // name do not mix their holdings.
            return std::make_pair(std::string_view(x.object), effective::typeCode(x.objectType)) <
                   std::make_pair(std::string_view(y.object), effective::typeCode(y.objectType));
        });
    return all;
}

ObjectReach objectReach(const effective::ReachIndex& index, const store::ObjectRef& object,
                        const std::vector<store::ObjectRef>& wayObjects,
                        const effective::ObjectAccess& access) {
    const effective::AccessIndex& a = index.access();
    ObjectReach found;
    std::vector<store::ObjectRef> upstream = upstreamObjects(index.uses(), object);
    // Grants on the object itself give direct access and start no way through others, so they add
    // no candidates.
    std::erase(upstream, object);
    for (const std::string& c : candidates(a, upstream)) {
        const effective::Reach r =
            effective::reachOf(index, privilegesOn(a, loginOf(c), wayObjects));
        for (const effective::ReachLine& l : r.lines) {
            // The walk tells of everything a candidate reaches among the way objects; only lines
            // that end at this object count here.
            if (l.object == object.name && l.objectType == object.type)
                found.reachers.push_back({c, l});
        }
    }
    // If no way begins at the object, its privileges have no further step to fail at, and the walk
    // for each holder is spared.
    if (!waysBeginAt(index, keyOf(object)))
        return found;
    // One holder may have several holdings, by kind or column; the set walks her once. A holding
    // that is merely grantable does not count, as there is no privilege in use.
    std::set<std::string> holders;
    for (const effective::Holding& h : access.holders) {
        if (h.held && h.granteeType == ObjectType::User)
            holders.insert(h.grantee);
    }
    for (const std::string& holder : holders) {
        const effective::Reach r =
            effective::reachOf(index, privilegesOn(a, loginOf(holder), wayObjects));
        for (const effective::FailingPrivilege& f : r.failing) {
            if (f.object == object.name && f.objectType == object.type)
                found.failing.emplace_back(holder, f);
        }
    }
    return found;
}

} // namespace wdx::mainwin
