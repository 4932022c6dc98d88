/*
 * Works out what a login holds in effect and answers questions about the result. The collector is
 * fed from the administrator sources, then ownership, the user's own rows, PUBLIC's rows and those
 * of the roles that count, and hands back one list of holdings. The lookups are binary searches
 * over that list, so it must stay sorted by object, type, kind and column. A full view and a view
 * of one object run through the same steps and differ only in how the collector is built.
 */
#include "effective/effective_privileges.h"

#include "effective/holding_collector.h"

#include <algorithm>
#include <tuple>

namespace wdx::effective {

// A role can be passed on only with the admin option (2), any other privilege with option 1 or
// more. Thus a Grant source with option 1 allows granting SELECT but not membership.
bool Source::allowsGrant(PrivilegeKind p) const {
    if (throughSelect)
        return false;
    switch (kind) {
    case SourceKind::Grant:
        return p == PrivilegeKind::Member ? grantOption == 2 : grantOption >= 1;
    case SourceKind::Public:
    case SourceKind::Role:
        return false;
    case SourceKind::Owner:
        return p == PrivilegeKind::Member;
    case SourceKind::Sysdba:
    case SourceKind::DatabaseOwner:
    case SourceKind::Admin:
        return true;
    }
    return false;
}

bool Source::gives(PrivilegeKind p) const {
    if (p == PrivilegeKind::Member)
        return kind == SourceKind::Grant || kind == SourceKind::Public;
    return true;
}

// One source that works without a role is enough to make this false: SELECT held by a direct grant
// and through CLERK needs no role. Sources that give only the right to grant are not counted.
bool Holding::needsRole() const {
    return held && std::none_of(sources.begin(), sources.end(), [&](const Source& s) {
               return s.gives(privilege) && !s.needsRole();
           });
}

namespace {

// The key holds views, so the strings behind it must outlive it. An empty column sorts first,
// which puts the whole object before its columns.
auto orderKey(std::string_view object, ObjectType type, PrivilegeKind p, std::string_view column) {
    return std::make_tuple(object, typeCode(type), kindIndex(p), column);
}

auto orderKey(const Holding& h) {
    return orderKey(h.object, h.objectType, h.privilege, h.column);
}

} // namespace

// Matches the column exactly: a grant on the whole object is not found when a column is asked for,
// which is why holds() looks twice. The pointer leads into holdings and is good only while that
// vector is unchanged.
const Holding* UserPrivileges::find(std::string_view object, ObjectType type, PrivilegeKind p,
                                    std::string_view column) const {
    const auto key = orderKey(object, type, p, column);
    const auto it =
        std::lower_bound(holdings.begin(), holdings.end(), key,
                         [](const Holding& h, const auto& k) { return orderKey(h) < k; });
    return it != holdings.end() && orderKey(*it) == key ? &*it : nullptr;
}

bool UserPrivileges::holds(std::string_view object, ObjectType type, PrivilegeKind p,
                           std::string_view column) const {
    const Holding* whole = find(object, type, p);
    if (whole && whole->held)
        return true;
    const Holding* part = column.empty() ? nullptr : find(object, type, p, column);
    return part && part->held;
}

bool UserPrivileges::mayGrant(std::string_view object, ObjectType type, PrivilegeKind p,
                              std::string_view column) const {
    const Holding* whole = find(object, type, p);
    if (whole && whole->grantable)
        return true;
    // On a view the whole may be refused while single columns are allowed; those columns are
    // listed on the whole object's holding.
    if (whole && !column.empty() &&
        std::find(whole->grantableColumns.begin(), whole->grantableColumns.end(), column) !=
            whole->grantableColumns.end())
        return true;
    const Holding* part = column.empty() ? nullptr : find(object, type, p, column);
    return part && part->grantable;
}

std::vector<const Holding*> UserPrivileges::on(std::string_view object, ObjectType type) const {
    std::vector<const Holding*> found;
    // Object and type are the first two parts of the sort order, so the matches form one unbroken
    // run from here.
    const auto first = std::lower_bound(
        holdings.begin(), holdings.end(), std::make_tuple(object, typeCode(type)),
        [](const Holding& h, const auto& k) {
            return std::make_tuple(std::string_view(h.object), typeCode(h.objectType)) < k;
        });
    for (auto it = first; it != holdings.end() && it->object == object && it->objectType == type;
         ++it)
        found.push_back(&*it);
    return found;
}

std::string activeRole(const AccessIndex& index, const Login& login) {
    if (login.anyRole || login.role.empty() || !index.isMember(login.user, login.role))
        return {};
    return login.role;
}

namespace {

UserPrivileges collect(const AccessIndex& index, const Login& login, HoldingCollector& collector) {
    UserPrivileges result;
    result.login = login;
    result.activeRole = activeRole(index, login);
    const std::string_view user = login.user;

    std::vector<Source> administrators;
    if (user == SysdbaName)
        administrators.push_back(Source::of(SourceKind::Sysdba));
    // An empty owner means it is unknown, and must not match a login with an empty user name.
    if (!index.databaseOwner().empty() && user == index.databaseOwner())
        administrators.push_back(Source::of(SourceKind::DatabaseOwner));
    // RDB$ADMIN counts if it is the role the login gets or, when any role may be named, if the
    // user is a member of it.
    if (result.activeRole == AdminRoleName ||
        (login.anyRole && index.isMember(user, AdminRoleName)))
        administrators.push_back(Source::of(SourceKind::Admin, std::string(AdminRoleName)));
    for (const Source& s : administrators)
        collector.addEverything(s);

    collector.addOwnedBy(user);
    collector.addRowsOf({user, ObjectType::User}, Source::of(SourceKind::Grant));
    // For PUBLIC itself the line above has already taken these rows; a second pass would add them
    // again under another source kind.
    if (user != PublicName)
        collector.addRowsOf({PublicName, ObjectType::User}, Source::of(SourceKind::Public));
    if (login.anyRole) {
        for (std::string_view role : index.rolesOf(user))
            collector.addRowsOf({role, ObjectType::Role},
                                Source::of(SourceKind::Role, std::string(role)));
    } else if (!result.activeRole.empty()) {
        // A named role without membership never gets here, as activeRole() has emptied it.
        collector.addRowsOf({result.activeRole, ObjectType::Role},
                            Source::of(SourceKind::Role, result.activeRole));
    }
    result.holdings = collector.take(user);
    return result;
}

} // namespace

UserPrivileges effectivePrivileges(const AccessIndex& index, const Login& login) {
    HoldingCollector collector(index);
    return collect(index, login, collector);
}

UserPrivileges effectivePrivilegesOn(const AccessIndex& index, const Login& login, NameKey object) {
    HoldingCollector collector(index, object);
    return collect(index, login, collector);
}

} // namespace wdx::effective
