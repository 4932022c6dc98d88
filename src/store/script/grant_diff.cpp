#include "store/script/grant_diff.h"

#include "firebird/identities.h"
#include "store/load/defined_objects.h"
#include "store/script/row_index.h"
#include "store/script/script_reader.h"
#include "store/write/grant_model.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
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

// Rows told apart as a diff compares them (row_index.h), for the few
// rows of the objects a revoke ran on.
struct RowKeyHash {
    std::size_t operator()(const PrivilegeRow* r) const noexcept { return rowKeyHash(*r); }
};
struct RowKeyEqual {
    bool operator()(const PrivilegeRow* a, const PrivilegeRow* b) const noexcept {
        return sameRowKey(*a, *b);
    }
};
// Each compared row once, with its option; of rows of one key the last
// one's. The rows pointed at outlive the map.
using RowOptions = std::unordered_map<const PrivilegeRow*, bool, RowKeyHash, RowKeyEqual>;

struct ObjectHash {
    std::size_t operator()(const ObjectRef& o) const noexcept {
        return std::hash<std::string_view>()(o.name) ^ static_cast<std::size_t>(typeCode(o.type));
    }
};
using ObjectSet = std::unordered_set<ObjectRef, ObjectHash>;

// The model of the target's rows on the objects the diff touches.
class TargetModel {
public:
    TargetModel(const PrivilegeRows& target, const std::set<ObjectRef>& objects,
                std::string_view runAs)
        : m_runAs(runAs) {
        std::unordered_map<ObjectRef, PrivilegeRows, ObjectHash> byObject;
        for (const ObjectRef& o : objects)
            byObject[o];
        // The rows come object by object: the last object's rows are kept at hand.
        const ObjectRef* last = nullptr;
        PrivilegeRows* lastRows = nullptr;
        for (const PrivilegeRow& r : target) {
            if (!last || r.slot.object != *last) {
                const auto rows = byObject.find(r.slot.object);
                last = &r.slot.object;
                lastRows = rows == byObject.end() ? nullptr : &rows->second;
            }
            if (lastRows)
                lastRows->push_back(r);
        }
        for (const auto& [object, rows] : byObject)
            m_model.addRows(object, AllLetters, rows);
    }

    // Runs the statement in the model unless it would change nothing or
    // the server breaks on it; returns why it is not run, if it is not.
    std::string run(const GrantStatement& s, GrantDiff& diff, const RowIndex& wanted) {
        if (s.action == Action::Grant) {
            std::string fault = aclFaultOf(s.slot, m_model.rowsHeldOn(s.slot.object));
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
            m_revoked.insert(s.slot.object);
        }
        const GrantModel::Effect effect = m_model.apply(s, m_runAs);
        m_changed.insert({s.slot.grantee, s.slot.object});
        for (const ChainRemoval& r : effect.chained) {
            m_changed.insert({r.slot.grantee, r.slot.object});
            if (wanted.contains(r))
                diff.chain.push_back(r);
        }
        diff.statements.push_back(s);
        return {};
    }

    // The objects on which a revoke ran: only there can rows have gone.
    const std::set<ObjectRef>& revokedObjects() const { return m_revoked; }

    // The compared rows the model holds now on the objects.
    RowOptions rowsOn(const std::set<ObjectRef>& objects) const {
        RowOptions held;
        for (const ObjectRef& o : objects) {
            for (const PrivilegeRow& r : m_model.rowsHeldOn(o)) {
                if (isGrantedRow(r))
                    held[&r] = r.grantOption;
            }
        }
        return held;
    }

    // The grantees' rows on objects that the statements run changed.
    std::vector<GranteeOnObject> changed() const { return {m_changed.begin(), m_changed.end()}; }

    // The compared rows the model holds on those, in the order of their keys.
    PrivilegeRows rowsChanged() const {
        std::map<ObjectRef, std::set<Grantee>> grantees;
        for (const GranteeOnObject& g : m_changed)
            grantees[g.object].insert(g.grantee);
        std::map<RowKey, bool> held;
        for (const auto& [object, names] : grantees) {
            for (const PrivilegeRow& r : m_model.rowsHeldOn(object)) {
                if (names.count(r.slot.grantee) && isGrantedRow(r))
                    held[keyOf(r)] = r.grantOption;
            }
        }
        PrivilegeRows rows;
        rows.reserve(held.size());
        for (const auto& [key, option] : held)
            rows.push_back({key.first, option, key.second});
        return rows;
    }

private:
    GrantModel m_model;
    std::string m_runAs;
    std::set<ObjectRef> m_revoked;
    std::set<GranteeOnObject> m_changed;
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

namespace {

// Whether the target defines an object, asked of row after row: the rows
// come object by object, so the last object's answer is kept.
class ObjectTest {
public:
    explicit ObjectTest(const DefinedObjects& defined)
        : m_defined(defined) {}

    bool has(const ObjectRef& object) {
        if (!m_last || object != *m_last) {
            m_last = &object;
            m_has = m_defined.hasObject(object);
        }
        return m_has;
    }

private:
    const DefinedObjects& m_defined;
    const ObjectRef* m_last = nullptr;
    bool m_has = false;
};

// Which rows of one side a diff compares: granted rows the other side
// can hold.
std::vector<bool>
comparedRows(const PrivilegeRows& rows, const DefinedObjects* other,
             const std::function<bool(const PrivilegeRow&, ObjectTest&)>& missing) {
    std::vector<bool> compared(rows.size(), false);
    std::optional<ObjectTest> test;
    if (other)
        test.emplace(*other);
    for (std::size_t i = 0; i < rows.size(); ++i)
        compared[i] = isGrantedRow(rows[i]) && !(test && missing(rows[i], *test));
    return compared;
}

// The rows of the index that the server's ACL fault concerns: on tables,
// on columns or of packages (aclFaultRows).
PrivilegeRows aclCandidates(const RowIndex& rows) {
    PrivilegeRows candidates;
    rows.forEach([&](const PrivilegeRow& row) {
        if (onColumns(row.slot) || (row.slot.object.type == ObjectType::Relation &&
                                    row.slot.grantee.type == ObjectType::Package))
            candidates.push_back(row);
    });
    std::sort(candidates.begin(), candidates.end(), rowKeyLess);
    return candidates;
}

} // namespace

GrantDiff diffGrants(const PrivilegeRows& source, const PrivilegeRows& target,
                     const DefinedObjects& targetObjects, const DefinedObjects* sourceObjects,
                     std::string_view runAs) {
    GrantDiff diff;
    std::set<std::string> apart;
    const auto missingIn = [&](const PrivilegeRow& r, ObjectTest& defines,
                               const DefinedObjects& defined, const char* side) {
        if (!defines.has(r.slot.object)) {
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

    RowIndex wantedRows(
        source,
        comparedRows(source, &targetObjects, [&](const PrivilegeRow& r, ObjectTest& defines) {
            return missingIn(r, defines, targetObjects, "SOURCE");
        }));
    RowIndex heldRows(
        target,
        comparedRows(target, sourceObjects, [&](const PrivilegeRow& r, ObjectTest& defines) {
            return missingIn(r, defines, *sourceObjects, "TARGET");
        }));
    // The source's rows the server must not be given are left out whole.
    for (const auto& [row, why] : aclFaultRows(aclCandidates(wantedRows))) {
        apart.insert("not written: " + std::string(1, row.slot.letter()) +
                     (row.slot.column.empty() ? std::string() : " (" + row.slot.column + ")") +
                     " on " + quoted(row.slot.object.name) + " for " +
                     thing(row.slot.grantee.type, row.slot.grantee.name) + ": " + why);
        wantedRows.drop(row);
        heldRows.drop(row);
    }

    PrivilegeRows grants;
    PrivilegeRows revokes;
    PrivilegeRows optionRevokes;
    std::set<ObjectRef> touched;
    wantedRows.forEach([&](const PrivilegeRow& row) {
        const std::size_t held = heldRows.find(row);
        if (held == RowIndex::None || (row.grantOption && !heldRows.at(held).grantOption)) {
            grants.push_back(row);
            touched.insert(row.slot.object);
        }
    });
    heldRows.forEach([&](const PrivilegeRow& row) {
        const std::size_t wanted = wantedRows.find(row);
        if (wanted == RowIndex::None)
            revokes.push_back(row);
        else if (row.grantOption && !wantedRows.at(wanted).grantOption)
            optionRevokes.push_back(row);
        else
            return;
        touched.insert(row.slot.object);
    });
    // In the order of their keys, as they are planned.
    for (PrivilegeRows* rows : {&grants, &revokes, &optionRevokes})
        std::sort(rows->begin(), rows->end(), rowKeyLess);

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
        refuse(model.run(statementOf(r, Action::Grant, runAs), diff, wantedRows), r);
    // The grants a grantee made go before the grantee's own: a revoke then
    // takes nothing down the chain that the diff revokes as well.
    PrivilegeRows taken = inChainOrder(std::move(revokes));
    PrivilegeRows options = inChainOrder(std::move(optionRevokes));
    std::reverse(taken.begin(), taken.end());
    std::reverse(options.begin(), options.end());
    for (const PrivilegeRow& r : taken)
        refuse(model.run(statementOf(r, Action::Revoke, runAs), diff, wantedRows), r);
    for (const PrivilegeRow& r : options)
        refuse(model.run(statementOf(r, Action::RevokeOption, runAs), diff, wantedRows), r);
    // What a chain took, or a revoke on the whole object took of its
    // columns, and the source holds, is granted again. Rows go only where a
    // revoke ran; a grant refused elsewhere would be refused again.
    const std::set<ObjectRef>& revoked = model.revokedObjects();
    PrivilegeRows wantedThere;
    if (!revoked.empty()) {
        const ObjectSet there(revoked.begin(), revoked.end());
        wantedRows.forEach([&](const PrivilegeRow& row) {
            if (there.count(row.slot.object))
                wantedThere.push_back(row);
        });
        std::sort(wantedThere.begin(), wantedThere.end(), rowKeyLess);
    }
    for (int round = 0; round < 3 && !wantedThere.empty(); ++round) {
        const RowOptions held = model.rowsOn(revoked);
        PrivilegeRows again;
        for (const PrivilegeRow& r : wantedThere) {
            const auto h = held.find(&r);
            if (h == held.end() || (r.grantOption && !h->second))
                again.push_back(r);
        }
        if (again.empty())
            break;
        for (const PrivilegeRow& r : packagesLast(inChainOrder(std::move(again))))
            refuse(model.run(statementOf(r, Action::Grant, runAs), diff, wantedRows), r);
    }
    for (const std::string& text : apart)
        diff.oneSided.push_back({text, text.rfind("not written: ", 0) == 0});
    diff.changed = model.changed();
    diff.expected = model.rowsChanged();
    return diff;
}

} // namespace wdx::store
