#include "store/grant_script.h"

#include "db/connection.h"
#include "store/grant_rows.h"
#include "store/grant_statement.h"
#include "store/reserved_words.h"
#include "store/slot_writer.h"
#include "store/sql_names.h"

#include <algorithm>
#include <map>

namespace wdx::store {

namespace {

bool madeByTheDatabase(const PrivilegeRow& row) {
    return row.grantor.empty() ||
           (row.slot.grantee.type == ObjectType::User && row.slot.grantee.name == row.grantor);
}

// Within one object's kind: each row after the rows that gave its grantor
// the option, in layers from the grants of grantors who hold none of them;
// rows of a cycle of grants come last, in their order.
std::vector<PrivilegeRow> chainOrder(std::vector<PrivilegeRow> rows) {
    std::vector<PrivilegeRow> ordered;
    std::set<std::string> holders;
    const auto grantorHolds = [&](const PrivilegeRow& r) {
        const bool heldHere =
            std::any_of(rows.begin(), rows.end(), [&r](const PrivilegeRow& other) {
                return other.grantOption && other.slot.grantee.name == r.grantor &&
                       other.slot.grantee.type == ObjectType::User && &other != &r;
            });
        return !heldHere || holders.count(r.grantor);
    };
    while (!rows.empty()) {
        std::vector<PrivilegeRow> layer;
        std::vector<PrivilegeRow> rest;
        for (const PrivilegeRow& r : rows)
            (grantorHolds(r) ? layer : rest).push_back(r);
        if (layer.empty()) {
            ordered.insert(ordered.end(), rest.begin(), rest.end());
            break;
        }
        for (const PrivilegeRow& r : layer) {
            if (r.grantOption && r.slot.grantee.type == ObjectType::User)
                holders.insert(r.slot.grantee.name);
        }
        ordered.insert(ordered.end(), layer.begin(), layer.end());
        rows = std::move(rest);
    }
    return ordered;
}

} // namespace

bool ScriptFilter::takes(const PrivilegeRow& row) const {
    return (grantees.empty() || grantees.count(row.slot.grantee.name)) &&
           (objects.empty() || objects.count(row.slot.object.name)) &&
           (kinds.empty() || kinds.count(row.slot.kind));
}

std::vector<ScriptLine> grantScript(const PrivilegeRows& rows, const SqlNames& names,
                                    const ScriptFilter& filter) {
    // Memberships first: a role's grants count only for its members.
    std::map<std::tuple<bool, ObjectRef, PrivilegeKind>, std::vector<PrivilegeRow>> groups;
    for (const PrivilegeRow& r : rows) {
        if (madeByTheDatabase(r) || !filter.takes(r))
            continue;
        groups[{r.slot.kind != PrivilegeKind::Member, r.slot.object, r.slot.kind}].push_back(r);
    }
    std::vector<ScriptLine> lines;
    for (auto& [key, group] : groups) {
        std::sort(group.begin(), group.end());
        for (const PrivilegeRow& r : chainOrder(std::move(group))) {
            GrantStatement statement;
            statement.withOption = r.grantOption;
            statement.slot = r.slot;
            statement.grantedBy = r.grantor;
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
    std::string text;
    for (const ScriptLine& line : lines) {
        if (line.comment) {
            // A comment ends at the line's end: no line break of the reason may leave it.
            std::string reason = line.text;
            std::replace(reason.begin(), reason.end(), '\n', ' ');
            text += "-- " + reason + "\n";
        } else {
            text += line.text + ";\n";
        }
    }
    return text + "COMMIT;\n";
}

} // namespace wdx::store
