/*
 * Builds lookup tables over one loaded set of grants and objects, then answers questions from
 * them. The constructor first completes the object list, then fills hash maps whose keys view the
 * input's strings and whose values are indexes into its vectors. A query is a map lookup, at times
 * followed by a filter over the rows found. Spans, pointers and views handed out point into the
 * index and must not outlive it.
 */
#include "effective/access_index.h"

#include <algorithm>

namespace wdx::effective {

std::size_t NameKeyHash::operator()(const NameKey& key) const noexcept {
    return std::hash<std::string_view>()(key.name) * 31 +
           static_cast<std::size_t>(typeCode(key.type));
}

std::size_t keyHash(std::string_view name, std::string_view column, ObjectType type,
                    PrivilegeKind p) noexcept {
    // The multiplications make the position of each part count, so swapping name and column
    // normally changes the hash. Different keys can still collide, so a table using this must also
    // compare whole keys.
    const std::hash<std::string_view> hash;
    return (hash(name) * 31 + hash(column)) * 131 + static_cast<std::size_t>(typeCode(type)) * 17 +
           static_cast<std::size_t>(kindIndex(p));
}

AccessIndex::AccessIndex(AccessInput input)
    : m_input(std::move(input)) {
    // The metadata classes are objects of their own, owned by nobody.
    for (const DdlClass& c : ddlClasses()) {
        const NameKey key{c.objectName, c.type};
        const bool listed =
            std::any_of(m_input.objects.begin(), m_input.objects.end(), [&](const DbObject& o) {
                return o.type == key.type && o.name == key.name;
            });
        // A class the input already lists keeps its entry and owner. An added one has no owner, so
        // it never enters m_owned.
        if (!listed) {
            DbObject o;
            o.name = c.objectName;
            o.type = c.type;
            m_input.objects.push_back(std::move(o));
        }
    }
    // From here on the input's strings stay where they are: the maps view them.
    m_objects.reserve(m_input.objects.size());
    for (std::uint32_t i = 0; i < m_input.objects.size(); ++i) {
        const DbObject& o = m_input.objects[i];
        // With a duplicate name and type, emplace keeps the first position, which is the one
        // object() finds; m_owned would list both.
        m_objects.emplace(NameKey{o.name, o.type}, i);
        if (!o.owner.empty())
            m_owned[o.owner].push_back(i);
    }
    // Indexes are added in rising order, so each list keeps the order of the input, which
    // membershipRows passes on.
    for (std::uint32_t i = 0; i < m_input.grants.size(); ++i) {
        const GrantRow& g = m_input.grants[i];
        m_byGrantee[{g.grantee, g.granteeType}].push_back(i);
        m_byObject[{g.object, g.objectType}].push_back(i);
    }
}

namespace {

std::span<const std::uint32_t> found(const auto& map, const auto& key) {
    const auto it = map.find(key);
    // An unknown key gives an empty span, so callers can loop over the result without a check.
    return it == map.end() ? std::span<const std::uint32_t>() : std::span(it->second);
}

} // namespace

std::span<const std::uint32_t> AccessIndex::rowsOf(NameKey grantee) const {
    return found(m_byGrantee, grantee);
}

std::span<const std::uint32_t> AccessIndex::rowsOn(NameKey object) const {
    return found(m_byObject, object);
}

const DbObject* AccessIndex::object(NameKey key) const {
    const auto it = m_objects.find(key);
    return it == m_objects.end() ? nullptr : &m_input.objects[it->second];
}

std::span<const std::uint32_t> AccessIndex::objectsOwnedBy(std::string_view user) const {
    return found(m_owned, user);
}

std::string_view AccessIndex::ownerOf(NameKey key) const {
    const DbObject* o = object(key);
    // Empty also for a listed object without an owner, such as a metadata class added by the
    // constructor.
    return o ? std::string_view(o->owner) : std::string_view();
}

std::vector<std::uint32_t> AccessIndex::membershipRows(std::string_view user,
                                                       std::string_view role) const {
    std::vector<std::uint32_t> rows;
    for (std::uint32_t i : rowsOn({role, ObjectType::Role})) {
        const GrantRow& g = row(i);
        // Only user grantees pass, so a role granted to another role is not followed.
        if (g.kind == PrivilegeKind::Member && g.granteeType == ObjectType::User &&
            (g.grantee == user || g.grantee == PublicName))
            rows.push_back(i);
    }
    return rows;
}

bool AccessIndex::isMember(std::string_view user, std::string_view role) const {
    return !membershipRows(user, role).empty();
}

std::vector<std::string_view> AccessIndex::rolesOf(std::string_view user) const {
    std::vector<std::string_view> roles;
    for (std::string_view grantee : {user, PublicName}) {
        for (std::uint32_t i : rowsOf({grantee, ObjectType::User})) {
            const GrantRow& g = row(i);
            if (g.kind == PrivilegeKind::Member && g.objectType == ObjectType::Role)
                roles.push_back(g.object);
        }
    }
    // A role granted both to her and to PUBLIC, or by two grantors, comes up more than once.
    // Sorting puts equal names side by side, as std::unique needs.
    std::sort(roles.begin(), roles.end());
    roles.erase(std::unique(roles.begin(), roles.end()), roles.end());
    return roles;
}

bool AccessIndex::isAdministrator(std::string_view user) const {
    // Without the test for an empty owner, an empty user name would count as administrator
    // whenever the owner is unknown.
    return user == SysdbaName || (!m_input.databaseOwner.empty() && user == m_input.databaseOwner);
}

} // namespace wdx::effective
