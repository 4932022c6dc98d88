/*
 * Works out which privileges each stored view, routine, package and table trigger needs on other
 * objects, by joining the server's dependency records with a scan of source text. readBodies first
 * fills a map from name and type to object and source, plus a set of legacy function names.
 * readObjectUses then walks the dependency rows, finds each dependent in that map, scans its
 * source unless it is a view, and lets addUses append to the object's list. The map has to be
 * filled before the walk, since a row whose dependent is not in it is skipped.
 */
#include "effective/uses_reader.h"

#include "db/connection.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "effective/body_scan.h"
#include "effective/row_query.h"

#include <map>
#include <set>
#include <string_view>

namespace wdx::effective {

namespace {

// RDB$DEPENDENCIES' codes of the objects that depend.
constexpr int DependentView = 1;
constexpr int DependentTrigger = 2;
constexpr int DependentProcedure = 5;
constexpr int DependentFunction = 15;
constexpr int DependentPackageBody = 19;

// Name and type together, because objects of different types may share a name, as a trigger and a
// procedure can. The defaulted comparison orders by name, then type, and the final list keeps that
// order.
struct Key {
    std::string name;
    ObjectType type;
    friend auto operator<=>(const Key&, const Key&) = default;
};

// The object collects the result, while the source only feeds the scan. For a view the source
// stays empty, because its uses are taken as reads without looking at the text.
struct Body {
    UsingObject object;
    std::string source;
};

// A body's source as two columns: the text itself when it is short, as
// most are, so that it comes with its row; else the blob, which costs
// round trips of its own to read.
constexpr int InlineSourceLength = 4000;

// Yields two select items, so a caller counts both when numbering its columns. A text of 4000
// characters fills the first and leaves the second null; one of 4001 does the reverse. A null
// source fails both comparisons and gives null twice.
std::string sourceColumns(std::string_view column) {
    const std::string c(column);
    const std::string limit = std::to_string(InlineSourceLength);
    return "iif(char_length(" + c + ")<=" + limit + ",cast(" + c + " as varchar(" + limit +
           ")),null),iif(char_length(" + c + ")>" + limit + "," + c + ",null)";
}

// The source of a row read with sourceColumns at that column.
std::string sourceAt(const db::Statement& s, int column) {
    // The blob column is tried first; when it is empty, the text, if there is any, came inline.
    std::string longSource = s.fieldAsText(column + 1);
    return longSource.empty() ? s.fieldAsText(column) : longSource;
}

// Tests the prefix alone. addUses applies it to the relations a body depends on, so reading
// RDB$RELATIONS, for instance, adds no use.
bool isSystemName(std::string_view name) {
    return name.starts_with("RDB$") || name.starts_with("MON$") || name.starts_with("SEC$");
}

// Fills bodies with objects whose uses are still empty, and legacy with the functions addUses has
// to leave out. What the queries filter here, such as an inactive trigger, is also lost to the
// dependency walk, which looks up its dependents in bodies.
void readBodies(db::Connection& c, db::Transaction& t, std::map<Key, Body>& bodies,
                std::set<std::string>& legacy) {
    eachRow(c, t,
            "select RDB$RELATION_NAME,RDB$OWNER_NAME from RDB$RELATIONS"
            " where RDB$VIEW_BLR is not null and coalesce(RDB$SYSTEM_FLAG,0)=0",
            [&](const db::Statement& s) {
                Body b;
                b.object.name = unpadded(s.fieldAsView(0));
                b.object.type = ObjectType::View;
                b.object.owner = unpadded(s.fieldAsView(1));
                // The key copies the name before emplace runs, and std::move by itself moves
                // nothing, so the name is still intact when the key is built.
                bodies.emplace(Key{b.object.name, ObjectType::View}, std::move(b));
            });
    // The queries passed in share one column layout: name, owner, then the pair from sourceColumns
    // at 2 and 3.
    const auto routines = [&](ObjectType type, const std::string& sql) {
        eachRow(c, t, sql, [&](const db::Statement& s) {
            Body b;
            b.object.name = unpadded(s.fieldAsView(0));
            b.object.type = type;
            b.object.owner = unpadded(s.fieldAsView(1));
            b.source = sourceAt(s, 2);
            bodies.emplace(Key{b.object.name, type}, std::move(b));
        });
    };
    // Routines inside a package are skipped, because their code is part of the package body read
    // below.
    routines(ObjectType::Procedure,
             "select RDB$PROCEDURE_NAME,RDB$OWNER_NAME," + sourceColumns("RDB$PROCEDURE_SOURCE") +
                 " from RDB$PROCEDURES"
                 " where RDB$PACKAGE_NAME is null and coalesce(RDB$SYSTEM_FLAG,0)=0");
    routines(ObjectType::Function,
             "select RDB$FUNCTION_NAME,RDB$OWNER_NAME," + sourceColumns("RDB$FUNCTION_SOURCE") +
                 " from RDB$FUNCTIONS"
                 " where RDB$PACKAGE_NAME is null and coalesce(RDB$SYSTEM_FLAG,0)=0"
                 " and coalesce(RDB$LEGACY_FLAG,0)=0");
    routines(ObjectType::Package, "select RDB$PACKAGE_NAME,RDB$OWNER_NAME," +
                                      sourceColumns("RDB$PACKAGE_BODY_SOURCE") +
                                      " from RDB$PACKAGES"
                                      " where coalesce(RDB$SYSTEM_FLAG,0)=0");
    eachRow(c, t,
            "select RDB$FUNCTION_NAME from RDB$FUNCTIONS where RDB$PACKAGE_NAME is null"
            " and RDB$LEGACY_FLAG=1",
            [&](const db::Statement& s) { legacy.insert(unpadded(s.fieldAsView(0))); });
    eachRow(c, t,
            "select RDB$TRIGGER_NAME,RDB$RELATION_NAME,RDB$TRIGGER_TYPE," +
                sourceColumns("RDB$TRIGGER_SOURCE") +
                " from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG,0)=0"
                " and coalesce(RDB$TRIGGER_INACTIVE,0)=0 and RDB$RELATION_NAME is not null",
            [&](const db::Statement& s) {
                // Decided before sourceAt runs, so a trigger that is dropped here never has its
                // source fetched by this callback.
                const TriggerEvents events = triggerEvents(s.fieldAsInt(2));
                if (!events.insert && !events.update && !events.remove)
                    return;
                Body b;
                b.object.name = unpadded(s.fieldAsView(0));
                b.object.type = ObjectType::Trigger;
                b.object.relation = unpadded(s.fieldAsView(1));
                b.object.onInsert = events.insert;
                b.object.onUpdate = events.update;
                b.object.onDelete = events.remove;
                b.source = sourceAt(s, 3);
                bodies.emplace(Key{b.object.name, ObjectType::Trigger}, std::move(b));
            });
}

// Gives the type under which readBodies files the dependent, so package body code 19 becomes
// Package, code 18. No entry in bodies has type User, so the lookup fails for any other code.
ObjectType dependentType(long long code) {
    switch (code) {
    case DependentView:
        return ObjectType::View;
    case DependentTrigger:
        return ObjectType::Trigger;
    case DependentProcedure:
        return ObjectType::Procedure;
    case DependentFunction:
        return ObjectType::Function;
    case DependentPackageBody:
        return ObjectType::Package;
    default:
        return ObjectType::User; // none of ours
    }
}

// The uses one dependency stands for; none for what the server does not check.
void addUses(Body& body, const BodyUses* scanned, const std::string& name, long long onType,
             const std::set<std::string>& legacy) {
    auto& uses = body.object.uses;
    // The same use can arrive twice, for instance from one row for a package and one for its body,
    // as both become Package below. The first is kept.
    const auto add = [&](ObjectType type, PrivilegeKind p) {
        const Use u{name, type, p};
        if (std::find(uses.begin(), uses.end(), u) == uses.end())
            uses.push_back(u);
    };
    // A package body as depended on counts with its package.
    if (onType == DependentPackageBody)
        onType = typeCode(ObjectType::Package);
    switch (static_cast<ObjectType>(onType)) {
    // Tables and views are both recorded as Relation, the type under which RDB$USER_PRIVILEGES
    // stores grants on either.
    case ObjectType::Relation:
    case ObjectType::View:
        if (isSystemName(name))
            return;
        if (body.object.type == ObjectType::View) {
            add(ObjectType::Relation, PrivilegeKind::Select);
        } else if (scanned) {
            // A trigger's own relation comes in by NEW and OLD: no use.
            const auto it = scanned->find(name);
            // A relation the scan did not find adds nothing; one found with Select and Update adds
            // two uses.
            if (it != scanned->end()) {
                for (PrivilegeKind p : it->second)
                    add(ObjectType::Relation, p);
            }
        }
        return;
    case ObjectType::Procedure:
        add(ObjectType::Procedure, PrivilegeKind::Execute);
        return;
    case ObjectType::Function:
        if (!legacy.count(name))
            add(ObjectType::Function, PrivilegeKind::Execute);
        return;
    case ObjectType::Package:
        add(ObjectType::Package, PrivilegeKind::Execute);
        return;
    case ObjectType::Generator:
        add(ObjectType::Generator, PrivilegeKind::Usage);
        return;
    case ObjectType::Exception:
        add(ObjectType::Exception, PrivilegeKind::Usage);
        return;
    default:
        return;
    }
}

} // namespace

// Reads three two-bit slots from type + 1. Type 17 gives 18, binary 10010, whose slots are 1, 2
// and 0: insert and update. Type 6 gives 7, binary 111, whose first slot is 3: delete.
TriggerEvents triggerEvents(long long type) {
    TriggerEvents events;
    if (type < 1 || type > 127)
        return events;
    // Each slot holds 1 insert, 2 update, 3 delete; the lowest bit of
    // type + 1 is before or after.
    for (int slot = 1; slot <= 3; ++slot) {
        switch (((type + 1) >> (slot * 2 - 1)) & 3) {
        case 1:
            events.insert = true;
            break;
        case 2:
            events.update = true;
            break;
        case 3:
            events.remove = true;
            break;
        default:
            break;
        }
    }
    return events;
}

ObjectUses readObjectUses(db::Connection& connection) {
    db::Transaction t(connection);
    db::TransactionScope scope(t);
    ObjectUses uses = readObjectUses(connection, t);
    scope.commit();
    return uses;
}

// An object without dependency rows still appears in the result, with no uses.
ObjectUses readObjectUses(db::Connection& connection, db::Transaction& t) {
    std::map<Key, Body> bodies;
    std::set<std::string> legacy;
    readBodies(connection, t, bodies, legacy);
    std::map<Key, BodyUses> scans;
    // The codes in the query repeat the Dependent constants, so a new one has to go into both and
    // into dependentType. Distinct folds the rows that differ only by column into one.
    eachRow(connection, t,
            "select distinct RDB$DEPENDENT_NAME,RDB$DEPENDENT_TYPE,RDB$DEPENDED_ON_NAME,"
            "RDB$DEPENDED_ON_TYPE from RDB$DEPENDENCIES where RDB$DEPENDENT_TYPE in (1,2,5,15,19)",
            [&](const db::Statement& s) {
                const Key key{unpadded(s.fieldAsView(0)), dependentType(s.fieldAsInt(1))};
                const auto it = bodies.find(key);
                if (it == bodies.end())
                    return;
                const std::string on = unpadded(s.fieldAsView(2));
                const long long onType = s.fieldAsInt(3);
                // A package body depends on its own header; a routine may call itself.
                if (on == key.name)
                    return;
                const BodyUses* scanned = nullptr;
                if (key.type != ObjectType::View) {
                    // Scans are cached by key, so a body is scanned once however many rows it has,
                    // and not at all if it has none.
                    auto scan = scans.find(key);
                    if (scan == scans.end())
                        scan = scans.emplace(key, scanBody(it->second.source)).first;
                    scanned = &scan->second;
                }
                addUses(it->second, scanned, on, onType, legacy);
            });
    ObjectUses uses;
    uses.objects.reserve(bodies.size());
    // Moves the objects out, so nothing may read them from bodies after this loop.
    for (auto& [key, body] : bodies)
        uses.objects.push_back(std::move(body.object));
    return uses;
}

} // namespace wdx::effective
