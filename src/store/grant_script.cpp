#include "store/grant_script.h"

#include "db/connection.h"
#include "store/grant_rows.h"
#include "store/grant_statement.h"
#include "store/reserved_words.h"
#include "store/slot_writer.h"
#include "store/sql_names.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace wdx::store {

namespace {

bool madeByTheDatabase(const PrivilegeRow& row) {
    return row.grantor.empty() ||
           (row.slot.grantee.type == ObjectType::User && row.slot.grantee.name == row.grantor);
}

using RowRefs = std::vector<const PrivilegeRow*>;

// The users who hold the option among the rows, by name, sorted.
std::vector<std::string_view> optionHolders(const RowRefs& rows) {
    std::vector<std::string_view> holders;
    for (const PrivilegeRow* r : rows) {
        if (r->grantOption && r->slot.grantee.type == ObjectType::User)
            holders.push_back(r->slot.grantee.name);
    }
    std::sort(holders.begin(), holders.end());
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
    return holders;
}

bool isListed(const std::vector<std::string_view>& sorted, std::string_view name) {
    return std::binary_search(sorted.begin(), sorted.end(), name);
}

// Within one object's kind: each row after the rows that gave its grantor
// the option, in layers from the grants of grantors who hold none of them;
// rows of a cycle of grants come last, in their order. The rows of a
// grantee granting itself are the database's and none of these.
RowRefs chainOrder(RowRefs rows) {
    const std::vector<std::string_view> holders = optionHolders(rows);
    // Mostly every grant of an object is the owner's or an administrator's,
    // who holds no row here: the order stands as it is.
    if (std::none_of(rows.begin(), rows.end(),
                     [&](const PrivilegeRow* r) { return isListed(holders, r->grantor); }))
        return rows;
    RowRefs ordered;
    std::vector<std::string_view> given; // holders whose option is in `ordered`, sorted
    while (!rows.empty()) {
        RowRefs layer;
        RowRefs rest;
        for (const PrivilegeRow* r : rows) {
            const bool ready = !isListed(holders, r->grantor) || isListed(given, r->grantor);
            (ready ? layer : rest).push_back(r);
        }
        if (layer.empty()) {
            ordered.insert(ordered.end(), rest.begin(), rest.end());
            break;
        }
        for (const PrivilegeRow* r : layer) {
            if (r->grantOption && r->slot.grantee.type == ObjectType::User)
                given.push_back(r->slot.grantee.name);
        }
        std::sort(given.begin(), given.end());
        ordered.insert(ordered.end(), layer.begin(), layer.end());
        rows = std::move(rest);
    }
    return ordered;
}

// Memberships first: a role's grants count only for its members. Then by
// object and kind.
bool groupLess(const PrivilegeRow& a, const PrivilegeRow& b) {
    const bool aMember = a.slot.kind == PrivilegeKind::Member;
    const bool bMember = b.slot.kind == PrivilegeKind::Member;
    if (aMember != bMember)
        return aMember;
    if (a.slot.object != b.slot.object)
        return a.slot.object < b.slot.object;
    return a.slot.kind < b.slot.kind;
}

} // namespace

bool ScriptFilter::takes(const PrivilegeRow& row) const {
    return (grantees.empty() || grantees.count(row.slot.grantee.name)) &&
           (objects.empty() || objects.count(row.slot.object.name)) &&
           (kinds.empty() || kinds.count(row.slot.kind));
}

std::vector<ScriptLine> grantScript(const PrivilegeRows& rows, const SqlNames& names,
                                    const ScriptFilter& filter) {
    // The rows of each object's kind, gathered by a hash of the object: a
    // sort of every row by name would cost more than reading them.
    struct Group {
        const PrivilegeRow* first;
        RowRefs rows;
    };
    const auto hashOf = [](const PrivilegeRow* r) {
        return std::hash<std::string_view>{}(r->slot.object.name) * 31 +
               static_cast<std::size_t>(typeCode(r->slot.object.type)) * 16 +
               static_cast<std::size_t>(kindIndex(r->slot.kind));
    };
    const auto sameGroup = [](const PrivilegeRow* a, const PrivilegeRow* b) {
        return a->slot.kind == b->slot.kind && a->slot.object == b->slot.object;
    };
    std::unordered_map<const PrivilegeRow*, std::size_t, decltype(hashOf), decltype(sameGroup)>
        groupOf(1024, hashOf, sameGroup);
    std::vector<Group> groups;
    for (const PrivilegeRow& r : rows) {
        if (madeByTheDatabase(r) || !filter.takes(r))
            continue;
        const auto [entry, added] = groupOf.try_emplace(&r, groups.size());
        if (added)
            groups.push_back({&r, {}});
        groups[entry->second].rows.push_back(&r);
    }
    std::sort(groups.begin(), groups.end(),
              [](const Group& a, const Group& b) { return groupLess(*a.first, *b.first); });

    std::vector<ScriptLine> lines;
    lines.reserve(rows.size());
    GrantStatement statement;
    for (Group& group : groups) {
        std::sort(group.rows.begin(), group.rows.end(),
                  [](const PrivilegeRow* a, const PrivilegeRow* b) { return *a < *b; });
        for (const PrivilegeRow* r : chainOrder(std::move(group.rows))) {
            statement.withOption = r->grantOption;
            statement.slot = r->slot;
            statement.grantedBy = r->grantor;
            try {
                lines.push_back({statementText(statement, names), false});
            } catch (const SlotRefusal& e) {
                lines.push_back({std::string("not written: ") + e.what(), true});
            }
        }
    }
    return lines;
}

std::vector<ScriptLine> databaseGrantScript(db::Connection& connection,
                                            db::Transaction& transaction,
                                            const ScriptFilter& filter) {
    ReservedWords reserved(connection, transaction);
    const SqlNames names(connection.databaseSqlDialect(),
                         [&reserved](std::string_view word) { return reserved.isReserved(word); });
    return grantScript(readPrivilegeRows(connection, transaction), names, filter);
}

std::string scriptText(const std::vector<ScriptLine>& lines) {
    std::size_t size = 0;
    for (const ScriptLine& line : lines)
        size += line.text.size() + 3;
    std::string text;
    text.reserve(size + 8);
    for (const ScriptLine& line : lines) {
        if (line.comment) {
            // A comment ends at the line's end: no line break of the reason may leave it.
            std::string reason = line.text;
            std::replace(reason.begin(), reason.end(), '\n', ' ');
            text += "-- ";
            text += reason;
            text += '\n';
        } else {
            text += line.text;
            text += ";\n";
        }
    }
    text += "COMMIT;\n";
    return text;
}

} // namespace wdx::store
