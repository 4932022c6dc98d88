/*
 * Lists everyone who holds something on one object, with the sources of each holding. whoMay
 * drives a HolderCollector: the rows on the object come first, spread to the members of roles,
 * then the owner and the administrators, and take settles held and grantable and sorts. Sources
 * with the same grantee, type, kind and column meet in one holding, so take must run after the
 * last source is in.
 */
#include "effective/object_access.h"

#include "effective/grant_option.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

namespace wdx::effective {

// The pointers lead into holders and keep its order; they are good only as long as that vector is
// not changed or destroyed.
std::vector<const Holding*> ObjectAccess::of(PrivilegeKind p) const {
    std::vector<const Holding*> found;
    for (const Holding& h : holders) {
        if (h.privilege == p)
            found.push_back(&h);
    }
    return found;
}

namespace {

class HolderCollector {
public:
    HolderCollector(const AccessIndex& index, NameKey object)
        : m_index(index)
        , m_object(object)
        , m_objectName(object.name) {
        // Looked up once, since addRow asks for each SELECT row. An object the index does not know
        // is treated as no view.
        const DbObject* o = index.object(object);
        m_view = o && o->view;
    }

    void add(std::string_view grantee, ObjectType type, PrivilegeKind p, std::string_view column,
             const Source& source) {
        // The map keeps positions, not pointers, because m_holders moves its elements as it grows.
        // The keys only refer to the names, so the index must outlive the collector.
        const auto [it, added] = m_positions.try_emplace(Key{grantee, type, p, column}, 0);
        if (added) {
            it->second = m_holders.size();
            Holding h;
            h.grantee = grantee;
            h.granteeType = type;
            h.everyone = type == ObjectType::User && grantee == PublicName;
            h.object = m_objectName;
            h.objectType = m_object.type;
            h.privilege = p;
            h.column = column;
            m_holders.push_back(std::move(h));
        }
        m_holders[it->second].sources.push_back(source);
    }

    // A row on the object as the source of its grantee's holding, and of
    // the REFERENCES that a SELECT on a table gives.
    void addRow(std::string_view grantee, ObjectType type, PrivilegeKind p, const GrantRow& g,
                Source s) {
        // The grantee passed in may differ from the row's own: for a member of a role, the
        // grantor, option and field are still those of the role's row on this object.
        s.grantor = g.grantor;
        s.grantOption = g.grantOption;
        s.column = g.field;
        add(grantee, type, p, g.field, s);
        if (p == PrivilegeKind::Select && g.field.empty() &&
            m_object.type == ObjectType::Relation && !m_view) {
            s.throughSelect = true;
            add(grantee, type, PrivilegeKind::Reference, {}, s);
        }
    }

    void addRows() {
        for (std::uint32_t i : m_index.rowsOn(m_object)) {
            const GrantRow& g = m_index.row(i);
            const PrivilegeKind p = g.kind;
            if (!kindAppliesTo(p, g.objectType))
                continue;
            if (g.granteeType == ObjectType::User) {
                const bool everyone = g.grantee == PublicName;
                addRow(g.grantee, g.granteeType, p, g,
                       Source::of(everyone ? SourceKind::Public : SourceKind::Grant));
            } else if (g.granteeType == ObjectType::Role) {
                // The role is a holder itself, and its members hold the same through it. SELECT
                // for role R with member ANN gives R a Grant source and ANN a Role source naming
                // R.
                addRow(g.grantee, g.granteeType, p, g, Source::of(SourceKind::Grant));
                addMembersOf(g.grantee, p, g);
            } else {
                addRow(g.grantee, g.granteeType, p, g, Source::of(SourceKind::Grant));
            }
        }
    }

    // One level only: the rows on the role are searched for users who are members, and a role that
    // is itself a member is not followed.
    void addMembersOf(std::string_view role, PrivilegeKind p, const GrantRow& g) {
        for (std::uint32_t i : m_index.rowsOn({role, ObjectType::Role})) {
            const GrantRow& m = m_index.row(i);
            if (m.kind == PrivilegeKind::Member && m.granteeType == ObjectType::User)
                addRow(m.grantee, ObjectType::User, p, g,
                       Source::of(SourceKind::Role, std::string(role)));
        }
    }

    void addOwnerAndAdministrators() {
        const std::string_view owner = m_index.ownerOf(m_object);
        const std::string& databaseOwner = m_index.databaseOwner();
        // Collected once before the loop over the kinds, which needs the same members for every
        // kind.
        std::vector<std::uint32_t> admins;
        for (std::uint32_t i : m_index.rowsOn({AdminRoleName, ObjectType::Role})) {
            const GrantRow& m = m_index.row(i);
            if (m.kind == PrivilegeKind::Member && m.granteeType == ObjectType::User)
                admins.push_back(i);
        }
        for (PrivilegeKind p : kindsOn(m_object.type)) {
            // An empty name means no owner is known, and would otherwise become a holder without a
            // name.
            if (!owner.empty())
                add(owner, ObjectType::User, p, {}, Source::of(SourceKind::Owner));
            add(SysdbaName, ObjectType::User, p, {}, Source::of(SourceKind::Sysdba));
            if (!databaseOwner.empty())
                add(databaseOwner, ObjectType::User, p, {}, Source::of(SourceKind::DatabaseOwner));
            for (std::uint32_t i : admins)
                add(m_index.row(i).grantee, ObjectType::User, p, {},
                    Source::of(SourceKind::Admin, std::string(AdminRoleName)));
        }
    }

    std::vector<Holding> take() {
        for (Holding& h : m_holders) {
            h.held = std::any_of(h.sources.begin(), h.sources.end(),
                                 [&](const Source& s) { return s.gives(h.privilege); });
            // Roles, other objects and PUBLIC are left out, because the grant option is judged for
            // a single user.
            if (h.granteeType != ObjectType::User || h.everyone)
                continue;
            // The check belongs to this grantee and only refers to her name inside the holding, so
            // it must be used before the sort below moves the holdings.
            GrantAnswer answer = grantAnswer(m_index, GrantOptionCheck(m_index, h.grantee),
                                             m_object, h.privilege, h.column, h.sources);
            h.grantable = answer.grantable;
            h.grantableColumns = std::move(answer.columns);
        }
        const auto key = [](const Holding& h) {
            // Type codes alone would put triggers (2) and procedures (5) before users (8). This
            // rank gives PUBLIC, then ANN and BOB, then the rest by type and name.
            const int kind = h.everyone ? 0 : h.granteeType == ObjectType::User ? 1 : 2;
            return std::make_tuple(kindIndex(h.privilege), std::string_view(h.column), kind,
                                   typeCode(h.granteeType), std::string_view(h.grantee));
        };
        std::sort(m_holders.begin(), m_holders.end(),
                  [&](const Holding& a, const Holding& b) { return key(a) < key(b); });
        // A member is not moved on return by itself; without the move the whole list would be
        // copied. The collector is spent afterwards.
        return std::move(m_holders);
    }

private:
    struct Key {
        std::string_view grantee;
        ObjectType type;
        PrivilegeKind privilege;
        std::string_view column;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept {
            return keyHash(k.grantee, k.column, k.type, k.privilege);
        }
    };

    const AccessIndex& m_index;
    NameKey m_object;
    std::string m_objectName;
    bool m_view = false;
    std::unordered_map<Key, std::size_t, KeyHash> m_positions;
    std::vector<Holding> m_holders;
};

} // namespace

ObjectAccess whoMay(const AccessIndex& index, NameKey object) {
    HolderCollector collector(index, object);
    collector.addRows();
    collector.addOwnerAndAdministrators();
    ObjectAccess access;
    access.object = object.name;
    access.objectType = object.type;
    access.holders = collector.take();
    return access;
}

} // namespace wdx::effective
