#include "store/script/grant_diff.h"

#include "firebird/identities.h"
#include "store/load/defined_objects.h"
#include "store/script/script_reader.h"
#include "store/write/grant_model.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>

namespace wdx::store {

namespace {

using Action = GrantStatement::Action;
// A row without its option: what a diff matches, the option then compared.
using RowKey = std::pair<SlotKey, std::string>;

constexpr std::string_view AllLetters = "SIUDRXMGCLO";

RowKey keyOf(const PrivilegeRow& row) {
    return {row.slot, row.grantor};
}

std::string quoted(std::string_view name) {
    std::string text = "\"";
    for (const char c : name)
        text += c == '"' ? std::string("\"\"") : std::string(1, c);
    return text + "\"";
}

std::string thing(ObjectType type, std::string_view name) {
    return objectTypeName(type) + " " + quoted(name);
}

// Orders the rows of one object's kind so that a grantor's own grant with
// the option comes before the grants that grantor made.
PrivilegeRows chainOrder(PrivilegeRows rows) {
    PrivilegeRows ordered;
    std::set<std::string> given;
    while (!rows.empty()) {
        std::set<std::string> pending;
        for (const PrivilegeRow& r : rows) {
            if (r.grantOption && r.slot.grantee.type == ObjectType::User)
                pending.insert(r.slot.grantee.name);
        }
        PrivilegeRows layer;
        PrivilegeRows rest;
        for (PrivilegeRow& r : rows) {
            const bool waits = pending.count(r.grantor) && !given.count(r.grantor) &&
                               r.slot.grantee.name != r.grantor;
            (waits ? rest : layer).push_back(std::move(r));
        }
        if (layer.empty()) {
            ordered.insert(ordered.end(), rest.begin(), rest.end());
            break;
        }
        for (const PrivilegeRow& r : layer) {
            if (r.grantOption && r.slot.grantee.type == ObjectType::User)
                given.insert(r.slot.grantee.name);
        }
        ordered.insert(ordered.end(), layer.begin(), layer.end());
        rows = std::move(rest);
    }
    return ordered;
}

// The rows in chain order within each object's kind, the groups in the
// rows' own order (memberships first, as a script takes them).
PrivilegeRows inChainOrder(PrivilegeRows rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const PrivilegeRow& a, const PrivilegeRow& b) {
        const bool am = a.slot.kind == PrivilegeKind::Member;
        const bool bm = b.slot.kind == PrivilegeKind::Member;
        if (am != bm)
            return am;
        return std::tie(a.slot.object, a.slot.kind) < std::tie(b.slot.object, b.slot.kind);
    });
    PrivilegeRows ordered;
    ordered.reserve(rows.size());
    std::size_t start = 0;
    while (start < rows.size()) {
        std::size_t end = start + 1;
        while (end < rows.size() && rows[end].slot.object == rows[start].slot.object &&
               rows[end].slot.kind == rows[start].slot.kind)
            ++end;
        PrivilegeRows group(rows.begin() + static_cast<std::ptrdiff_t>(start),
                            rows.begin() + static_cast<std::ptrdiff_t>(end));
        for (PrivilegeRow& r : chainOrder(std::move(group)))
            ordered.push_back(std::move(r));
        start = end;
    }
    return ordered;
}

// The grants to packages after the others: the server breaks a table's ACL
// on a grant on its columns after a package's grant on it (aclFaultOf), not
// before. A package grants nothing, so no chain depends on its rows.
PrivilegeRows packagesLast(PrivilegeRows rows) {
    std::stable_partition(rows.begin(), rows.end(), [](const PrivilegeRow& r) {
        return r.slot.grantee.type != ObjectType::Package;
    });
    return rows;
}

GrantStatement statementOf(const PrivilegeRow& row, Action action, std::string_view runAs) {
    GrantStatement s;
    s.action = action;
    s.withOption = action == Action::Grant && row.grantOption;
    s.slot = row.slot;
    if (row.grantor != runAs)
        s.grantedBy = row.grantor;
    return s;
}

// The model of the target's rows on the objects the diff touches.
class TargetModel {
public:
    TargetModel(const PrivilegeRows& target, const std::set<ObjectRef>& objects,
                std::string_view runAs)
        : m_runAs(runAs) {
        std::map<ObjectRef, PrivilegeRows> byObject;
        for (const ObjectRef& o : objects)
            byObject[o];
        for (const PrivilegeRow& r : target) {
            const auto rows = byObject.find(r.slot.object);
            if (rows != byObject.end())
                rows->second.push_back(r);
        }
        for (const auto& [object, rows] : byObject)
            m_model.addRows(object, AllLetters, rows);
        m_objects = objects;
    }

    // Runs the statement in the model unless it would change nothing or
    // the server breaks on it; returns why it is not run, if it is not.
    std::string run(const GrantStatement& s, GrantDiff& diff, const std::set<RowKey>& wanted) {
        if (s.action == Action::Grant) {
            std::string fault = aclFaultOf(s.slot, m_model.rowsOn(s.slot.object));
            if (!fault.empty())
                return fault;
        }
        if (s.action != Action::Grant) {
            // A revoke that finds nothing (the chain took it) is left out.
            const std::string grantor(s.grantedBy.empty() ? m_runAs : s.grantedBy);
            const PrivilegeRows held = m_model.rowsOf(s.slot.object, s.slot.grantee, s.slot.kind);
            if (std::none_of(held.begin(), held.end(), [&](const PrivilegeRow& r) {
                    return r.grantor == grantor &&
                           (s.slot.column.empty() || r.slot.column == s.slot.column);
                }))
                return "nothing to revoke";
        }
        const GrantModel::Effect effect = m_model.apply(s, m_runAs);
        for (const ChainRemoval& r : effect.chained) {
            if (wanted.count(keyOf(r)))
                diff.chain.push_back(r);
        }
        diff.statements.push_back(s);
        return {};
    }

    // The compared rows the model holds on its objects.
    std::map<RowKey, bool> rows() const {
        std::map<RowKey, bool> held;
        for (const ObjectRef& o : m_objects) {
            for (const PrivilegeRow& r : m_model.rowsOn(o)) {
                if (isGrantedRow(r))
                    held[keyOf(r)] = r.grantOption;
            }
        }
        return held;
    }

private:
    GrantModel m_model;
    std::set<ObjectRef> m_objects;
    std::string m_runAs;
};

} // namespace

bool isGrantedRow(const PrivilegeRow& row) {
    return !row.grantor.empty() &&
           !(row.slot.grantee.type == ObjectType::User && row.slot.grantee.name == row.grantor);
}

namespace {

bool onColumns(const SlotKey& slot) {
    return slot.object.type == ObjectType::Relation && !slot.column.empty() &&
           (slot.kind == PrivilegeKind::Update || slot.kind == PrivilegeKind::Reference);
}

} // namespace

std::string aclFaultOf(const SlotKey& slot, const PrivilegeRows& tableRows) {
    const bool toPackage = slot.grantee.type == ObjectType::Package;
    if (slot.object.type != ObjectType::Relation || (!onColumns(slot) && !toPackage))
        return {};
    const bool breaks = std::any_of(tableRows.begin(), tableRows.end(), [&](const auto& r) {
        if (r.slot.object != slot.object || r.slot == slot)
            return false;
        // A package's grant and a grant on columns, whichever comes first.
        if (toPackage)
            return onColumns(r.slot);
        return r.slot.grantee.type == ObjectType::Package;
    });
    return breaks ? aclFaultText(slot.object.name) : std::string();
}

std::string aclFaultText(std::string_view table) {
    return "Firebird 3 breaks the ACL of " + quoted(table) +
           " when a grant on its columns and a package's grant on it meet "
           "(\"bad ACL (293)\", and the connection dies)";
}

std::vector<std::pair<PrivilegeRow, std::string>> aclFaultRows(const PrivilegeRows& rows) {
    std::map<ObjectRef, PrivilegeRows> columnRows;
    std::map<ObjectRef, PrivilegeRows> packageRows;
    for (const PrivilegeRow& r : rows) {
        if (onColumns(r.slot))
            columnRows[r.slot.object].push_back(r);
        if (r.slot.object.type == ObjectType::Relation &&
            r.slot.grantee.type == ObjectType::Package)
            packageRows[r.slot.object].push_back(r);
    }
    std::vector<std::pair<PrivilegeRow, std::string>> faults;
    for (const auto& [object, ofPackages] : packageRows) {
        const auto columns = columnRows.find(object);
        if (columns == columnRows.end())
            continue;
        for (const PrivilegeRow& r : ofPackages) {
            if (std::any_of(columns->second.begin(), columns->second.end(),
                            [&r](const PrivilegeRow& c) { return !(c.slot == r.slot); }))
                faults.emplace_back(r, aclFaultText(object.name));
        }
    }
    return faults;
}

PrivilegeRows rowsOfScript(const std::vector<ScriptStatement>& script, std::string_view runAs,
                           const PrivilegeRows& target, const DefinedObjects& targetObjects) {
    // The target's grantors of the slots the script names without a grantor.
    std::set<SlotKey> unnamed;
    for (const ScriptStatement& statement : script) {
        for (const GrantStatement& s : statement.statements) {
            if (s.grantedBy.empty())
                unnamed.insert(s.slot);
        }
    }
    std::map<SlotKey, std::vector<std::string>> grantorsOf;
    if (!unnamed.empty()) {
        for (const PrivilegeRow& r : target) {
            if (unnamed.count(r.slot))
                grantorsOf[r.slot].push_back(r.grantor);
        }
    }
    const auto grantorFor = [&](const GrantStatement& s) -> std::string {
        if (!s.grantedBy.empty())
            return s.grantedBy;
        const auto held = grantorsOf.find(s.slot);
        if (held != grantorsOf.end()) {
            const std::string owner = targetObjects.ownerOf(s.slot.object);
            for (const std::string& grantor : held->second) {
                if (grantor == firebird::SysdbaName || (!owner.empty() && grantor == owner))
                    return grantor;
            }
        }
        return std::string(runAs);
    };
    GrantModel model;
    std::set<ObjectRef> objects;
    for (const ScriptStatement& statement : script) {
        for (GrantStatement s : statement.statements) {
            if (objects.insert(s.slot.object).second)
                model.addRows(s.slot.object, AllLetters, {});
            s.grantedBy = grantorFor(s);
            model.apply(s, runAs);
        }
    }
    PrivilegeRows rows;
    for (const ObjectRef& o : objects) {
        for (PrivilegeRow& r : model.rowsOn(o)) {
            if (isGrantedRow(r))
                rows.push_back(std::move(r));
        }
    }
    return rows;
}

GrantDiff diffGrants(const PrivilegeRows& source, const PrivilegeRows& target,
                     const DefinedObjects& targetObjects, const DefinedObjects* sourceObjects,
                     std::string_view runAs) {
    GrantDiff diff;
    std::set<std::string> apart;
    const auto missingIn = [&](const PrivilegeRow& r, const DefinedObjects& defined,
                               const char* side) {
        if (!defined.hasObject(r.slot.object)) {
            apart.insert(std::string("only in ") + side + ": " +
                         thing(r.slot.object.type, r.slot.object.name));
            return true;
        }
        if (!r.slot.column.empty() && !defined.hasColumn(r.slot.object, r.slot.column)) {
            apart.insert(std::string("only in ") + side + ": column " + quoted(r.slot.column) +
                         " of " + thing(r.slot.object.type, r.slot.object.name));
            return true;
        }
        if (!defined.hasGrantee(r.slot.grantee)) {
            apart.insert(std::string("only in ") + side + ": grantee " +
                         thing(r.slot.grantee.type, r.slot.grantee.name));
            return true;
        }
        return false;
    };
    if (sourceObjects) {
        const std::vector<ObjectRef> inSource = sourceObjects->all();
        const std::vector<ObjectRef> inTarget = targetObjects.all();
        const std::set<ObjectRef> sourceSet(inSource.begin(), inSource.end());
        const std::set<ObjectRef> targetSet(inTarget.begin(), inTarget.end());
        for (const ObjectRef& o : inSource) {
            if (!targetSet.count(o))
                apart.insert("only in SOURCE: " + thing(o.type, o.name));
        }
        for (const ObjectRef& o : inTarget) {
            if (!sourceSet.count(o))
                apart.insert("only in TARGET: " + thing(o.type, o.name));
        }
    }

    std::map<RowKey, bool> wantedRows;
    for (const PrivilegeRow& r : source) {
        if (isGrantedRow(r) && !missingIn(r, targetObjects, "SOURCE"))
            wantedRows[keyOf(r)] = r.grantOption;
    }
    std::map<RowKey, bool> heldRows;
    for (const PrivilegeRow& r : target) {
        if (isGrantedRow(r) && !(sourceObjects && missingIn(r, *sourceObjects, "TARGET")))
            heldRows[keyOf(r)] = r.grantOption;
    }
    // The source's rows the server must not be given are left out whole.
    {
        PrivilegeRows wantedList;
        for (const auto& [key, option] : wantedRows)
            wantedList.push_back({key.first, option, key.second});
        for (const auto& [row, why] : aclFaultRows(wantedList)) {
            apart.insert("not written: " + std::string(1, row.slot.letter()) +
                         (row.slot.column.empty() ? std::string() : " (" + row.slot.column + ")") +
                         " on " + quoted(row.slot.object.name) + " for " +
                         thing(row.slot.grantee.type, row.slot.grantee.name) + ": " + why);
            wantedRows.erase(keyOf(row));
            heldRows.erase(keyOf(row));
        }
    }

    PrivilegeRows grants;
    PrivilegeRows revokes;
    PrivilegeRows optionRevokes;
    std::set<ObjectRef> touched;
    for (const auto& [key, option] : wantedRows) {
        const auto held = heldRows.find(key);
        if (held == heldRows.end() || (option && !held->second)) {
            grants.push_back({key.first, option, key.second});
            touched.insert(key.first.object);
        }
    }
    for (const auto& [key, option] : heldRows) {
        const auto wanted = wantedRows.find(key);
        if (wanted == wantedRows.end())
            revokes.push_back({key.first, option, key.second});
        else if (option && !wanted->second)
            optionRevokes.push_back({key.first, option, key.second});
        else
            continue;
        touched.insert(key.first.object);
    }

    std::set<RowKey> wanted;
    for (const auto& [key, option] : wantedRows)
        wanted.insert(key);
    TargetModel model(target, touched, runAs);
    const auto refuse = [&](const std::string& why, const PrivilegeRow& r) {
        if (why.empty() || why == "nothing to revoke")
            return;
        apart.insert("not written: " + std::string(1, r.slot.letter()) +
                     (r.slot.column.empty() ? std::string() : " (" + r.slot.column + ")") + " on " +
                     quoted(r.slot.object.name) + " for " +
                     thing(r.slot.grantee.type, r.slot.grantee.name) + ": " + why);
    };
    for (const PrivilegeRow& r : packagesLast(inChainOrder(std::move(grants))))
        refuse(model.run(statementOf(r, Action::Grant, runAs), diff, wanted), r);
    // The grants a grantee made go before the grantee's own: a revoke then
    // takes nothing down the chain that the diff revokes as well.
    PrivilegeRows taken = inChainOrder(std::move(revokes));
    PrivilegeRows options = inChainOrder(std::move(optionRevokes));
    std::reverse(taken.begin(), taken.end());
    std::reverse(options.begin(), options.end());
    for (const PrivilegeRow& r : taken)
        refuse(model.run(statementOf(r, Action::Revoke, runAs), diff, wanted), r);
    for (const PrivilegeRow& r : options)
        refuse(model.run(statementOf(r, Action::RevokeOption, runAs), diff, wanted), r);
    // What a chain took, or a revoke on the whole object took of its
    // columns, and the source holds, is granted again.
    for (int round = 0; round < 3; ++round) {
        const std::map<RowKey, bool> held = model.rows();
        PrivilegeRows again;
        for (const auto& [key, option] : wantedRows) {
            if (!touched.count(key.first.object))
                continue;
            const auto h = held.find(key);
            if (h == held.end() || (option && !h->second))
                again.push_back({key.first, option, key.second});
        }
        if (again.empty())
            break;
        for (const PrivilegeRow& r : packagesLast(inChainOrder(std::move(again))))
            refuse(model.run(statementOf(r, Action::Grant, runAs), diff, wanted), r);
    }
    for (const std::string& text : apart)
        diff.oneSided.push_back({text, text.rfind("not written: ", 0) == 0});
    for (const auto& [key, option] : model.rows())
        diff.expected.push_back({key.first, option, key.second});
    return diff;
}

} // namespace wdx::store
