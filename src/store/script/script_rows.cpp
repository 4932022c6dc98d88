#include "store/script/script_rows.h"

#include "store/write/grant_statement.h"
#include "store/write/slot_writer.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <unordered_map>

namespace wdx::store {

namespace {

// The users who hold the option among the rows, sorted.
template <class Refs> std::vector<NameId> optionHolders(const Refs& rows) {
    std::vector<NameId> holders;
    for (const auto* r : rows) {
        if (r->grantOption && r->granteeType == ObjectType::User)
            holders.push_back(r->grantee);
    }
    std::sort(holders.begin(), holders.end());
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
    return holders;
}

bool isListed(const std::vector<NameId>& sorted, NameId name) {
    return std::binary_search(sorted.begin(), sorted.end(), name);
}

} // namespace

bool ScriptRows::takes(const GrantRow& row, PrivilegeKind kind) const {
    if (row.grantor.empty() || (row.userType == ObjectType::User && row.user == row.grantor))
        return false;
    return m_filter.takes(row.user, row.object, kind);
}

void ScriptRows::noteNames(const GrantRow& row) {
    if (!m_filter.grantees.empty() && m_grantees.size() < m_filter.grantees.size()) {
        std::string grantee(row.user);
        if (m_filter.grantees.count(grantee))
            m_grantees.insert(std::move(grantee));
    }
    if (!m_filter.objects.empty() && m_objects.size() < m_filter.objects.size()) {
        std::string object(row.object);
        if (m_filter.objects.count(object))
            m_objects.insert(std::move(object));
    }
}

namespace {

std::vector<std::string> without(const std::set<std::string>& asked,
                                 const std::set<std::string>& found) {
    std::vector<std::string> missing;
    std::set_difference(asked.begin(), asked.end(), found.begin(), found.end(),
                        std::back_inserter(missing));
    return missing;
}

} // namespace

std::vector<std::string> ScriptRows::unmatchedGrantees() const {
    return without(m_filter.grantees, m_grantees);
}

std::vector<std::string> ScriptRows::unmatchedObjects() const {
    return without(m_filter.objects, m_objects);
}

void ScriptRows::add(const GrantRow& row) {
    noteNames(row);
    const auto kind = kindOfLetter(row.letter);
    if (!kind || !takes(row, *kind))
        return;
    m_rows.push_back({intern(row.user, m_lastGrantee), intern(row.object, m_lastObject),
                      intern(row.field, m_lastColumn), intern(row.grantor, m_lastGrantor),
                      row.userType, row.objectType, *kind, row.grantOption != 0});
}

NameId ScriptRows::intern(std::string_view name, NameId& last) {
    if (m_names.view(last) != name)
        last = m_names.intern(name);
    return last;
}

void ScriptRows::add(const PrivilegeRow& row) {
    GrantRow view;
    view.user = row.slot.grantee.name;
    view.userType = row.slot.grantee.type;
    view.object = row.slot.object.name;
    view.objectType = row.slot.object.type;
    view.letter = row.slot.letter();
    view.grantOption = row.grantOption ? 1 : 0;
    view.grantor = row.grantor;
    view.field = row.slot.column;
    add(view);
}

bool ScriptRows::groupLess(const Row& a, const Row& b) const {
    const bool aMember = a.kind == PrivilegeKind::Member;
    const bool bMember = b.kind == PrivilegeKind::Member;
    if (aMember != bMember)
        return aMember;
    return std::make_tuple(m_names.view(a.object), a.objectType, a.kind) <
           std::make_tuple(m_names.view(b.object), b.objectType, b.kind);
}

bool ScriptRows::rowLess(const Row& a, const Row& b) const {
    return std::make_tuple(m_names.view(a.grantee), a.granteeType, m_names.view(a.column),
                           a.grantOption, m_names.view(a.grantor)) <
           std::make_tuple(m_names.view(b.grantee), b.granteeType, m_names.view(b.column),
                           b.grantOption, m_names.view(b.grantor));
}

// Within one object's kind: each row after the rows that gave its grantor
// the option, in layers from the grants of grantors who hold none of them;
// rows of a cycle of grants come last, in their order.
ScriptRows::Refs ScriptRows::chainOrder(Refs rows) const {
    const std::vector<NameId> holders = optionHolders(rows);
    // Mostly every grant of an object is the owner's or an administrator's,
    // who holds no row here: the order stands as it is.
    if (std::none_of(rows.begin(), rows.end(),
                     [&](const Row* r) { return isListed(holders, r->grantor); }))
        return rows;
    Refs ordered;
    std::vector<NameId> given; // holders whose option is in `ordered`, sorted
    while (!rows.empty()) {
        Refs layer;
        Refs rest;
        for (const Row* r : rows) {
            const bool ready = !isListed(holders, r->grantor) || isListed(given, r->grantor);
            (ready ? layer : rest).push_back(r);
        }
        if (layer.empty()) {
            ordered.insert(ordered.end(), rest.begin(), rest.end());
            break;
        }
        const std::vector<NameId> more = optionHolders(layer);
        given.insert(given.end(), more.begin(), more.end());
        std::sort(given.begin(), given.end());
        ordered.insert(ordered.end(), layer.begin(), layer.end());
        rows = std::move(rest);
    }
    return ordered;
}

std::vector<ScriptLine> ScriptRows::script(const SqlNames& names) const {
    // The rows of each object's kind, gathered by their numbers: a sort of
    // every row by name would cost more than reading them.
    std::unordered_map<std::uint64_t, std::size_t> groupOf;
    std::vector<Refs> groups;
    for (const Row& r : m_rows) {
        const std::uint64_t key = (std::uint64_t{r.object} << 16) |
                                  (std::uint64_t{typeCode(r.objectType) & 0xffu} << 8) |
                                  static_cast<std::uint64_t>(kindIndex(r.kind));
        const auto [entry, added] = groupOf.try_emplace(key, groups.size());
        if (added)
            groups.emplace_back();
        groups[entry->second].push_back(&r);
    }
    std::sort(groups.begin(), groups.end(),
              [this](const Refs& a, const Refs& b) { return groupLess(*a.front(), *b.front()); });

    std::vector<ScriptLine> lines;
    lines.reserve(m_rows.size());
    GrantStatement statement;
    std::string text;
    for (Refs& group : groups) {
        std::sort(group.begin(), group.end(),
                  [this](const Row* a, const Row* b) { return rowLess(*a, *b); });
        for (const Row* r : chainOrder(std::move(group))) {
            statement.slot.grantee = {std::string(m_names.view(r->grantee)), r->granteeType};
            statement.slot.object = {std::string(m_names.view(r->object)), r->objectType};
            statement.slot.kind = r->kind;
            statement.slot.column = m_names.view(r->column);
            statement.withOption = r->grantOption;
            statement.grantedBy = m_names.view(r->grantor);
            text.clear();
            try {
                appendStatementText(text, statement, names);
                lines.push_back({text, false});
            } catch (const SlotRefusal& e) {
                lines.push_back({std::string("not written: ") + e.what(), true});
            }
        }
    }
    return lines;
}

} // namespace wdx::store
