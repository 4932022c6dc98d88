#include "store/script/script_rows.h"

#include "store/script/grant_diff.h"
#include "store/write/grant_statement.h"
#include "store/write/slot_writer.h"

#include <algorithm>
#include <iterator>
#include <map>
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
// rows of a cycle of grants come last, in their order. Each row with the
// number of its layer.
ScriptRows::Layered ScriptRows::chainOrder(Refs rows) const {
    Layered ordered;
    ordered.reserve(rows.size());
    const std::vector<NameId> holders = optionHolders(rows);
    // Mostly every grant of an object is the owner's or an administrator's,
    // who holds no row here: the order stands as it is.
    if (std::none_of(rows.begin(), rows.end(),
                     [&](const Row* r) { return isListed(holders, r->grantor); })) {
        for (const Row* r : rows)
            ordered.emplace_back(r, 0);
        return ordered;
    }
    std::vector<NameId> given; // holders whose option is in `ordered`, sorted
    for (int layerNumber = 0; !rows.empty(); ++layerNumber) {
        Refs layer;
        Refs rest;
        for (const Row* r : rows) {
            const bool ready = !isListed(holders, r->grantor) || isListed(given, r->grantor);
            (ready ? layer : rest).push_back(r);
        }
        if (layer.empty()) {
            for (const Row* r : rest)
                ordered.emplace_back(r, layerNumber);
            break;
        }
        const std::vector<NameId> more = optionHolders(layer);
        given.insert(given.end(), more.begin(), more.end());
        std::sort(given.begin(), given.end());
        for (const Row* r : layer)
            ordered.emplace_back(r, layerNumber);
        rows = std::move(rest);
    }
    return ordered;
}

namespace {

// The order in which a statement names the privileges of a table, as
// isql -x writes them.
int statementRank(PrivilegeKind kind) {
    switch (kind) {
    case PrivilegeKind::Delete:
        return 0;
    case PrivilegeKind::Insert:
        return 1;
    case PrivilegeKind::Select:
        return 2;
    case PrivilegeKind::Update:
        return 3;
    case PrivilegeKind::Reference:
        return 4;
    default:
        return 5 + kindIndex(kind);
    }
}

// Whether a row may share its statement with others of the same grantee,
// option and grantor on the same object: the privileges of a table on the
// whole table.
bool sharesStatement(ObjectType objectType, PrivilegeKind kind, bool onColumn) {
    return objectType == ObjectType::Relation && !onColumn && statementRank(kind) < 5;
}

} // namespace

namespace {

bool isColumnGrant(ObjectType objectType, PrivilegeKind kind, bool onColumn) {
    return objectType == ObjectType::Relation && onColumn &&
           (kind == PrivilegeKind::Update || kind == PrivilegeKind::Reference);
}

} // namespace

bool ScriptRows::isPackageGrant(const Row& r) const {
    return r.granteeType == ObjectType::Package && r.objectType == ObjectType::Relation;
}

template <class Entries> bool ScriptRows::breaksAcl(const Entries& entries) const {
    // A package's grant on a table beside another's grant on its columns:
    // the server breaks the table's ACL on it (aclFaultOf).
    bool package = false;
    std::size_t otherColumns = 0;
    std::size_t packageColumns = 0;
    for (const auto& e : entries) {
        const bool column =
            isColumnGrant(e.row->objectType, e.row->kind, e.row->column != EmptyName);
        const bool ofPackage = e.row->granteeType == ObjectType::Package;
        package = package || ofPackage;
        (ofPackage ? packageColumns : otherColumns) += column ? 1 : 0;
    }
    return package && (otherColumns > 0 || packageColumns > 1);
}

std::string ScriptRows::describe(const Row& r) const {
    const std::string_view column = m_names.view(r.column);
    return std::string(kindInfo(r.kind).sqlWord) +
           (column.empty() ? std::string() : " (" + std::string(column) + ")") + " on \"" +
           std::string(m_names.view(r.object)) + "\" for package \"" +
           std::string(m_names.view(r.grantee)) + "\", granted by \"" +
           std::string(m_names.view(r.grantor)) + "\"";
}

std::vector<ScriptRows::Refs> ScriptRows::objectKindGroups() const {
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

    return groups;
}

std::vector<ScriptLine> ScriptRows::script(const SqlNames& names) const {
    std::vector<Refs> groups = objectKindGroups();
    std::vector<ScriptLine> lines;
    lines.reserve(m_rows.size());
    std::string text;
    // One statement: its first row, the kinds it names (by statementRank),
    // and its layer in the chains of its object.
    struct Entry {
        const Row* row;
        int layer;
        std::uint32_t ranks;
    };
    std::vector<Entry> entries;
    std::map<std::tuple<int, NameId, ObjectType, bool, NameId>, std::size_t> shared;
    std::size_t g = 0;
    while (g < groups.size()) {
        // The groups of one object, one after the other.
        const Row& head = *groups[g].front();
        entries.clear();
        shared.clear();
        for (; g < groups.size() && groups[g].front()->object == head.object &&
               groups[g].front()->objectType == head.objectType;
             ++g) {
            Refs& group = groups[g];
            std::sort(group.begin(), group.end(),
                      [this](const Row* a, const Row* b) { return rowLess(*a, *b); });
            for (const auto& [r, layer] : chainOrder(std::move(group))) {
                const std::uint32_t rank = 1u << statementRank(r->kind);
                if (sharesStatement(r->objectType, r->kind, r->column != EmptyName)) {
                    const auto [at, added] =
                        shared.try_emplace(std::make_tuple(layer, r->grantee, r->granteeType,
                                                           r->grantOption, r->grantor),
                                           entries.size());
                    if (!added) {
                        entries[at->second].ranks |= rank;
                        continue;
                    }
                }
                entries.push_back({r, layer, rank});
            }
        }
        std::stable_sort(entries.begin(), entries.end(), [this](const Entry& a, const Entry& b) {
            if (a.layer != b.layer)
                return a.layer < b.layer;
            if (rowLess(*a.row, *b.row))
                return true;
            if (rowLess(*b.row, *a.row))
                return false;
            return (a.ranks & (~a.ranks + 1)) < (b.ranks & (~b.ranks + 1));
        });
        // A package's grants on a table after the others': the server breaks
        // the table's ACL on a grant on its columns after them (aclFaultOf).
        std::stable_partition(entries.begin(), entries.end(), [](const Entry& e) {
            return e.row->granteeType != ObjectType::Package;
        });
        const bool aclFault = breaksAcl(entries);
        for (const Entry& e : entries) {
            if (aclFault && isPackageGrant(*e.row)) {
                lines.push_back({"not written: " + describe(*e.row) + ": " +
                                     aclFaultText(m_names.view(e.row->object)),
                                 true});
                continue;
            }
            lines.push_back(line(e.row, e.ranks, names, text));
        }
    }
    return lines;
}

ScriptLine ScriptRows::line(const Row* r, std::uint32_t ranks, const SqlNames& names,
                            std::string& text) const {
    GrantStatement statement;
    statement.slot.grantee = {std::string(m_names.view(r->grantee)), r->granteeType};
    statement.slot.object = {std::string(m_names.view(r->object)), r->objectType};
    statement.slot.column = m_names.view(r->column);
    statement.withOption = r->grantOption;
    statement.grantedBy = m_names.view(r->grantor);
    // The statement is written for its first privilege, the others put in after it.
    std::string others;
    bool first = true;
    for (const PrivilegeKind kind :
         {PrivilegeKind::Delete, PrivilegeKind::Insert, PrivilegeKind::Select,
          PrivilegeKind::Update, PrivilegeKind::Reference}) {
        if (!(ranks & (1u << statementRank(kind))))
            continue;
        if (first) {
            statement.slot.kind = kind;
            first = false;
        } else {
            others += ", ";
            others += kindInfo(kind).sqlWord;
        }
    }
    if (first)
        statement.slot.kind = r->kind;
    text.clear();
    try {
        appendStatementText(text, statement, names);
        if (!others.empty())
            text.insert(std::string_view("GRANT ").size() +
                            kindInfo(statement.slot.kind).sqlWord.size(),
                        others);
        return {text, false};
    } catch (const SlotRefusal& e) {
        return {std::string("not written: ") + e.what(), true};
    }
}

} // namespace wdx::store
