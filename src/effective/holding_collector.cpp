/*
 * Turns grants, ownership and administrator rights into one sorted list of holdings for a user.
 * The add methods may run in whatever order suits the caller; they all end in add, which finds the
 * holding for a key through m_positions and appends the source to it. take comes last: it works
 * out from the complete sources what is held and what may be granted, sorts, and leaves the
 * collector empty. When m_only is set, add drops whatever concerns another object.
 */
#include "effective/holding_collector.h"

#include "effective/grant_option.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace wdx::effective {

std::size_t HoldingCollector::KeyHash::operator()(const Key& key) const noexcept {
    return keyHash(key.object, key.column, key.type, key.privilege);
}

// A second source for the same key joins the first: an owner of T who also has a SELECT row on T
// gets one SELECT holding with two sources. A column is part of the key, so UPDATE on T and UPDATE
// on one column of T stay apart.
void HoldingCollector::add(std::string_view object, ObjectType type, PrivilegeKind p,
                           std::string_view column, Source source) {
    if (m_only && !(m_only->name == object && m_only->type == type))
        return;
    const auto [it, added] = m_positions.try_emplace(Key{object, type, p, column}, 0);
    if (added) {
        // The size before the push is the index of the new holding. An index stays right when
        // m_holdings grows and moves its elements; a pointer would not.
        it->second = m_holdings.size();
        Holding h;
        h.object = object;
        h.objectType = type;
        h.privilege = p;
        h.column = column;
        m_holdings.push_back(std::move(h));
    }
    m_holdings[it->second].sources.push_back(std::move(source));
}

void HoldingCollector::addEverything(const Source& source) {
    if (m_only) {
        for (PrivilegeKind p : kindsOn(m_only->type))
            add(m_only->name, m_only->type, p, {}, source);
        return;
    }
    // An administrator holds nearly everything: make room once.
    std::size_t count = m_holdings.size();
    // reserve takes a total, so the count starts from the holdings already there: 4 present and
    // two objects of 5 and 1 kinds ask for room for 10. Keys that are already present make this an
    // upper bound.
    for (const DbObject& o : m_index.objects())
        count += kindsOn(o.type).size();
    m_holdings.reserve(count);
    m_positions.reserve(count);
    for (const DbObject& o : m_index.objects()) {
        for (PrivilegeKind p : kindsOn(o.type))
            add(o.name, o.type, p, {}, source);
    }
}

void HoldingCollector::addOwnedBy(std::string_view user) {
    const Source owner = Source::of(SourceKind::Owner);
    for (std::uint32_t i : m_index.objectsOwnedBy(user)) {
        const DbObject& o = m_index.objects()[i];
        for (PrivilegeKind p : kindsOn(o.type))
            add(o.name, o.type, p, {}, owner);
    }
}

// Views are stored under Relation like tables, so the type cannot tell them apart. A name the
// index does not know counts as no view.
bool HoldingCollector::isView(std::string_view relation) const {
    const DbObject* o = m_index.object({relation, ObjectType::Relation});
    return o && o->view;
}

void HoldingCollector::addRowsOf(NameKey grantee, const Source& like) {
    // Both ways give the same rows of the grantee on that object; going by the object avoids
    // walking everything granted to her elsewhere.
    if (m_only) {
        for (std::uint32_t i : m_index.rowsOn(*m_only)) {
            const GrantRow& g = m_index.row(i);
            if (g.grantee == grantee.name && g.granteeType == grantee.type)
                addRow(i, like);
        }
        return;
    }
    for (std::uint32_t i : m_index.rowsOf(grantee))
        addRow(i, like);
}

void HoldingCollector::addRow(std::uint32_t index, const Source& like) {
    const GrantRow& g = m_index.row(index);
    const PrivilegeKind p = g.kind;
    if (!kindAppliesTo(p, g.objectType))
        return;
    // The copy keeps what the caller knows, such as the role it came through, while the row
    // supplies the rest.
    Source s = like;
    s.grantor = g.grantor;
    s.grantOption = g.grantOption;
    s.column = g.field;
    // SELECT on a table lets her make a foreign key to any of its columns.
    const bool references = p == PrivilegeKind::Select && g.field.empty() &&
                            g.objectType == ObjectType::Relation && !isView(g.object);
    if (!references) {
        add(g.object, g.objectType, p, g.field, std::move(s));
        return;
    }
    // The source is copied here because it is used once more below, marked as derived from SELECT
    // but with the same grantor and option.
    add(g.object, g.objectType, p, g.field, s);
    s.throughSelect = true;
    add(g.object, g.objectType, PrivilegeKind::Reference, {}, std::move(s));
}

std::vector<Holding> HoldingCollector::take(std::string_view user) {
    const GrantOptionCheck check(m_index, user);
    for (Holding& h : m_holdings) {
        h.grantee = user;
        h.everyone = user == PublicName;
        h.held = std::any_of(h.sources.begin(), h.sources.end(),
                             [&](const Source& s) { return s.gives(h.privilege); });
        GrantAnswer answer =
            grantAnswer(m_index, check, {h.object, h.objectType}, h.privilege, h.column, h.sources);
        h.grantable = answer.grantable;
        h.grantableColumns = std::move(answer.columns);
    }
    m_positions.clear();
    return inOrder(std::move(m_holdings));
}

std::vector<Holding> HoldingCollector::inOrder(std::vector<Holding> holdings) {
    const auto before = [](const Holding& a, const Holding& b) {
        return std::make_tuple(std::string_view(a.object), typeCode(a.objectType),
                               kindIndex(a.privilege), std::string_view(a.column)) <
               std::make_tuple(std::string_view(b.object), typeCode(b.objectType),
                               kindIndex(b.privilege), std::string_view(b.column));
    };
    if (std::is_sorted(holdings.begin(), holdings.end(), before))
        return holdings;
    // Sort the objects, then the few holdings of each: far fewer string
    // comparisons than sorting every holding, and each holding moves once.
    std::unordered_map<NameKey, std::uint32_t, NameKeyHash> groupOf;
    // These keys refer to the names inside holdings, so they may be read only until the holdings
    // are moved out; the order of the groups is settled before that.
    std::vector<NameKey> keys;
    std::vector<std::vector<std::uint32_t>> groups;
    std::uint32_t last = 0;
    for (std::uint32_t i = 0; i < holdings.size(); ++i) {
        const NameKey key{holdings[i].object, holdings[i].objectType};
        // Neighbours of the same object skip the lookup. For objects A, A, B, A the groups become
        // A: 0, 1, 3 and B: 2.
        if (groups.empty() || !(keys[last] == key)) {
            const auto [it, added] =
                groupOf.try_emplace(key, static_cast<std::uint32_t>(keys.size()));
            if (added) {
                keys.push_back(key);
                groups.emplace_back();
            }
            last = it->second;
        }
        groups[last].push_back(i);
    }
    std::vector<std::uint32_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0U);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return std::make_tuple(keys[a].name, typeCode(keys[a].type)) <
               std::make_tuple(keys[b].name, typeCode(keys[b].type));
    });
    std::vector<Holding> sorted;
    sorted.reserve(holdings.size());
    for (std::uint32_t g : order) {
        std::vector<std::uint32_t>& group = groups[g];
        // Object and type are equal within a group, so kind and column decide. The group is sorted
        // before its first holding is moved, as the comparison still reads them.
        std::sort(group.begin(), group.end(), [&](std::uint32_t a, std::uint32_t b) {
            return before(holdings[a], holdings[b]);
        });
        for (std::uint32_t i : group)
            sorted.push_back(std::move(holdings[i]));
    }
    return sorted;
}

} // namespace wdx::effective
