/*
 * Works out what a login can do indirectly, through the bodies of views, routines and triggers,
 * and which of its privileges fail because something on the way lacks a right. ReachIndex answers
 * who uses what; reachOf starts a Walk from each held privilege, and the walk follows uses and
 * changes recursively, recording a line for each right the login does not hold itself. One lack
 * ends the walk and turns the entry into a failing privilege. needsOf lists the lacks,
 * mendingGrantee says who should receive the right, and whoReaches goes backwards from an object
 * to possible users and then confirms them with reachOf.
 */
#include "effective/reach.h"

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>

namespace wdx::effective {

// Gives the first match, or null when this privilege does not fail. The pointer leads into failing
// and is good only while that vector is unchanged.
const FailingPrivilege* Reach::failure(std::string_view object, ObjectType type,
                                       PrivilegeKind p) const {
    for (const FailingPrivilege& f : failing) {
        if (f.object == object && f.objectType == type && f.privilege == p)
            return &f;
    }
    return nullptr;
}

std::vector<const ReachLine*> Reach::on(std::string_view object, ObjectType type) const {
    std::vector<const ReachLine*> found;
    for (const ReachLine& l : lines) {
        if (l.object == object && l.objectType == type)
            found.push_back(&l);
    }
    return found;
}

ReachIndex::ReachIndex(const AccessIndex& access, const ObjectUses& uses)
    : m_access(access)
    , m_uses(uses) {
    for (std::uint32_t i = 0; i < m_uses.objects.size(); ++i) {
        const UsingObject& o = m_uses.objects[i];
        m_byName.emplace(NameKey{o.name, o.type}, i);
        if (o.type == ObjectType::Trigger)
            m_triggers[o.relation].push_back(i);
        // An object is listed once for each use, so one that both selects from and updates T
        // appears twice under T. Views are found under Relation here, as that is the type a use
        // gives them.
        for (const Use& u : o.uses)
            m_usersOf[{u.object, u.type}].push_back(i);
    }
}

const UsingObject* ReachIndex::user(NameKey key) const {
    const auto it = m_byName.find(key);
    return it == m_byName.end() ? nullptr : &m_uses.objects[it->second];
}

std::span<const std::uint32_t> ReachIndex::triggersOn(std::string_view relation) const {
    const auto it = m_triggers.find(relation);
    return it == m_triggers.end() ? std::span<const std::uint32_t>() : std::span(it->second);
}

std::span<const std::uint32_t> ReachIndex::usersOf(NameKey used) const {
    const auto it = m_usersOf.find(used);
    return it == m_usersOf.end() ? std::span<const std::uint32_t>() : std::span(it->second);
}

// Looks only at the grantee's own rows on the whole object: a row on a single column does not
// count, and PUBLIC's rows or a role's have to be asked for separately.
bool ReachIndex::grantedTo(NameKey grantee, const Use& use) const {
    for (std::uint32_t i : m_access.rowsOf(grantee)) {
        const GrantRow& g = m_access.row(i);
        if (g.kind == use.privilege && g.objectType == use.type && g.field.empty() &&
            g.object == use.object)
            return true;
    }
    return false;
}

namespace {

bool fires(const UsingObject& trigger, PrivilegeKind p) {
    return (p == PrivilegeKind::Insert && trigger.onInsert) ||
           (p == PrivilegeKind::Update && trigger.onUpdate) ||
           (p == PrivilegeKind::Delete && trigger.onDelete);
}

bool changes(PrivilegeKind p) {
    return p == PrivilegeKind::Insert || p == PrivilegeKind::Update || p == PrivilegeKind::Delete;
}

// The one relation a view without triggers of its own passes its changes to;
// none for a view of several relations or of a procedure.
const Use* updatableBase(const UsingObject& view) {
    const Use* base = nullptr;
    // Uses of other types are passed over, so a view of T that also calls a function still has T
    // as its base. A second relation among the uses means there is no single base.
    for (const Use& u : view.uses) {
        if (u.type != ObjectType::Relation)
            continue;
        if (base)
            return nullptr;
        base = &u;
    }
    return base;
}

bool firesOwnTriggers(const ReachIndex& index, std::string_view relation, PrivilegeKind p) {
    for (std::uint32_t i : index.triggersOn(relation)) {
        if (fires(index.at(i), p))
            return true;
    }
    return false;
}

// What a view's owner holds for the view: his rows and PUBLIC's, what he
// owns; SYSDBA and the database's owner everything. His roles do not count.
class OwnerRights {
public:
    explicit OwnerRights(const ReachIndex& index)
        : m_index(index) {}

    // Any one of these is enough. PUBLIC needs its own lookup because grantedTo reads the rows of
    // one grantee only.
    bool holds(std::string_view owner, const Use& use) {
        const AccessIndex& a = m_index.access();
        if (a.isAdministrator(owner))
            return true;
        if (a.ownerOf({use.object, use.type}) == owner)
            return true;
        return m_index.grantedTo({owner, ObjectType::User}, use) ||
               m_index.grantedTo({PublicName, ObjectType::User}, use);
    }

private:
    const ReachIndex& m_index;
};

// The walk from one privilege she holds, down every way it opens.
class Walk {
public:
    Walk(const ReachIndex& index, const UserPrivileges& login, OwnerRights& owners)
        : m_index(index)
        , m_login(login)
        , m_owners(owners) {}

    // Walks from the entry; false when a use on the way lacks.
    bool from(const Holding& entry) {
        // One Walk serves many entries, so everything the previous one left must go first. When
        // the walk fails, the lines gathered up to then are still here, and the caller must not
        // use them.
        m_lines.clear();
        m_failed.reset();
        m_way.clear();
        m_entry = &entry;
        const NameKey key{entry.object, entry.objectType};
        if (entry.objectType == ObjectType::Relation) {
            if (entry.privilege == PrivilegeKind::Select) {
                // A relation is held as Relation, but its body is filed under View. For a table
                // the lookup gives null, and SELECT on it opens nothing.
                if (const UsingObject* v = m_index.user({entry.object, ObjectType::View}))
                    through(*v, {});
            } else if (changes(entry.privilege)) {
                change(entry.object, entry.privilege, {});
            }
        } else if (entry.privilege == PrivilegeKind::Execute) {
            if (const UsingObject* r = m_index.user(key))
                through(*r, {});
        }
        // Kinds that open no way, such as REFERENCES or USAGE, come here with no lines and count
        // as success.
        return !m_failed;
    }

    const std::vector<ReachLine>& lines() const { return m_lines; }
    // Only to be called after from has returned false; otherwise the optional is empty and must
    // not be read.
    const Need& failed() const { return *m_failed; }

private:
    bool loginHolds(const Use& u) const { return m_login.holds(u.object, u.type, u.privilege); }

    bool allowed(const UsingObject& o, const Use& u, const std::vector<const UsingObject*>& views) {
        // Her own right settles it first; after that the rights of the object whose body makes the
        // use, then those of the views a change came through.
        if (loginHolds(u))
            return true;
        // A view's own grants help everyone but its owner (measured).
        if ((o.type != ObjectType::View || o.owner != m_login.login.user) &&
            m_index.grantedTo({o.name, o.type}, u))
            return true;
        if (o.type == ObjectType::View && m_owners.holds(o.owner, u))
            return true;
        // A trigger fired by a change made through views.
        return std::any_of(views.begin(), views.end(), [&](const UsingObject* v) {
            // With no views in the context this is false, which is the case for ordinary uses of a
            // view or routine.
            return m_index.grantedTo({v->name, v->type}, u) || m_owners.holds(v->owner, u);
        });
    }

    // A DELETE through a view goes through on its base with SELECT there
    // as well as with DELETE (measured).
    bool allowedThroughView(const UsingObject& v, const Use& u) {
        if (allowed(v, u, {}))
            return true;
        // With SELECT on T but no DELETE there, a DELETE through a view of T still passes. INSERT
        // and UPDATE have no such second chance.
        return u.privilege == PrivilegeKind::Delete &&
               allowed(v, {u.object, u.type, PrivilegeKind::Select}, {});
    }

    // Name and type are both compared, because objects of different types may share a name.
    bool onWay(const UsingObject& o) const {
        return std::any_of(m_way.begin(), m_way.end(),
                           [&](const WayPoint& w) { return w.name == o.name && w.type == o.type; });
    }

    // Every use of the object, in its context: views a change came through.
    void through(const UsingObject& o, const std::vector<const UsingObject*>& views) {
        // Without the check of the way, a procedure that calls itself would recurse without end.
        // Only the current way is checked, so an object reached by two different ways is walked on
        // both, and each can give its own lines.
        if (m_failed || onWay(o))
            return;
        // Pushed before the uses so that lines added below contain this object, and popped even
        // after a failure so that the way stays balanced.
        m_way.push_back({o.name, o.type});
        for (const Use& u : o.uses) {
            if (m_failed)
                break;
            use(o, u, views);
        }
        m_way.pop_back();
    }

    void use(const UsingObject& o, const Use& u, const std::vector<const UsingObject*>& views) {
        if (!allowed(o, u, views)) {
            // The need names the object whose body makes the use, not the login, since that is
            // where a right is lacking.
            m_failed = Need{o.name, o.type, u.privilege, u.object, u.type};
            return;
        }
        // What she holds herself is no news and gets no line, but the walk goes on through it all
        // the same, because deeper uses may still add lines or fail.
        if (!loginHolds(u))
            addLine(u);
        if (u.type == ObjectType::Relation && u.privilege == PrivilegeKind::Select) {
            // The relation read may be a view with a body of its own; for a table the lookup gives
            // null and the way ends.
            if (const UsingObject* v = m_index.user({u.object, ObjectType::View}))
                through(*v, {});
        } else if (u.type == ObjectType::Relation && changes(u.privilege)) {
            // A routine's change fires triggers with nothing of the routine's.
            change(u.object, u.privilege, {});
        } else if (u.privilege == PrivilegeKind::Execute) {
            // The type comes from the use, so procedures, functions and packages are all found
            // this way.
            if (const UsingObject* r = m_index.user({u.object, u.type}))
                through(*r, {});
        }
    }

    // A change of a relation: its triggers fire; a view without triggers of
    // its own passes the change to its one base.
    void change(const std::string& relation, PrivilegeKind p,
                std::vector<const UsingObject*> views) {
        // The list of views comes by value, so each level adds its own view without touching the
        // caller's. An INSERT on V1 over V2 over T checks V2 for V1, then T for V2, and the
        // triggers on T run with both V1 and V2 in their context.
        bool triggered = false;
        for (std::uint32_t i : m_index.triggersOn(relation)) {
            const UsingObject& t = m_index.at(i);
            if (fires(t, p)) {
                triggered = true;
                through(t, views);
            }
        }
        const UsingObject* v = m_index.user({relation, ObjectType::View});
        // Ends at a table, at a view whose own triggers took the change over, after a failure in a
        // trigger, or when a view comes round to itself.
        if (!v || triggered || m_failed || onWay(*v))
            return;
        const Use* base = updatableBase(*v);
        if (!base)
            return;
        // The kind is that of the change, whatever kind the view's body names for its base.
        const Use u{base->object, ObjectType::Relation, p};
        views.push_back(v);
        m_way.push_back({v->name, v->type});
        if (!allowedThroughView(*v, u)) {
            m_failed = Need{v->name, v->type, p, u.object, u.type};
        } else {
            if (!loginHolds(u))
                addLine(u);
            // The base may be a view again or a table; the same steps apply, now with this view in
            // the context.
            change(u.object, p, views);
        }
        m_way.pop_back();
    }

    void addLine(const Use& u) {
        ReachLine l;
        l.object = u.object;
        l.objectType = u.type;
        l.privilege = u.privilege;
        l.entry = m_entry->object;
        l.entryType = m_entry->objectType;
        l.entryPrivilege = m_entry->privilege;
        // A copy, because m_way goes on growing and shrinking while the walk continues.
        l.way = m_way;
        // Only an entry that she holds just through a role names one, and then the first source
        // that needs a role supplies it.
        if (m_entry->needsRole()) {
            for (const Source& s : m_entry->sources) {
                if (s.needsRole()) {
                    l.role = s.role;
                    break;
                }
            }
        }
        m_lines.push_back(std::move(l));
    }

    const ReachIndex& m_index;
    const UserPrivileges& m_login;
    OwnerRights& m_owners;
    const Holding* m_entry = nullptr;
    // The objects from the entry down to the one being walked, used both to stop cycles and as the
    // way of each new line.
    std::vector<WayPoint> m_way;
    std::vector<ReachLine> m_lines;
    // The first lack only: once it is set, the walk goes no deeper and does not replace it.
    std::optional<Need> m_failed;
};

// For these logins reachOf returns an empty Reach, as there is nothing they could gain on the way.
bool holdsEverything(const ReachIndex& index, const UserPrivileges& view) {
    return index.access().isAdministrator(view.login.user) || view.activeRole == AdminRoleName;
}

// The entry and the rest of the way are not in the key, so lines that differ only in those count
// as the same.
auto lineKey(const ReachLine& l) {
    return std::make_tuple(std::string_view(l.object), typeCode(l.objectType),
                           kindIndex(l.privilege), std::string_view(l.nearest().name),
                           typeCode(l.nearest().type));
}

} // namespace

Reach reachOf(const ReachIndex& index, const UserPrivileges& view) {
    Reach reach;
    if (holdsEverything(index, view))
        return reach;
    OwnerRights owners(index);
    Walk walk(index, view, owners);
    const Holding* last = nullptr;
    for (const Holding& h : view.holdings) {
        if (!h.held)
            continue;
        // One walk per object and kind: a column's holding opens the same ways.
        if (last && last->object == h.object && last->objectType == h.objectType &&
            last->privilege == h.privilege)
            continue;
        last = &h;
        // One lack drops all the lines of this entry, even those found before it.
        if (walk.from(h)) {
            reach.lines.insert(reach.lines.end(), walk.lines().begin(), walk.lines().end());
        } else {
            reach.failing.push_back({h.object, h.objectType, h.privilege, {}, walk.failed()});
            if (h.needsRole() && !h.sources.empty())
                reach.failing.back().role = h.sources.front().role;
        }
    }
    // Stable, so among equal lines the one from the earliest holding stays first, and unique keeps
    // that one. If P and Q both call R, which reads T, only the line from P remains.
    std::stable_sort(
        reach.lines.begin(), reach.lines.end(),
        [](const ReachLine& a, const ReachLine& b) { return lineKey(a) < lineKey(b); });
    reach.lines.erase(std::unique(reach.lines.begin(), reach.lines.end(),
                                  [](const ReachLine& a, const ReachLine& b) {
                                      return lineKey(a) == lineKey(b);
                                  }),
                      reach.lines.end());
    return reach;
}

Reach reachOf(const ReachIndex& index, const Login& login) {
    return reachOf(index, effectivePrivileges(index.access(), login));
}

std::vector<Need> needsOf(const ReachIndex& index) {
    OwnerRights owners(index);
    std::vector<Need> needs;
    // No login is asked here: this is what an object lacks by its own rows, and for a view by its
    // owner's rights, whoever uses it.
    const auto lacks = [&](const UsingObject& o, const Use& u) {
        return !index.grantedTo({o.name, o.type}, u) &&
               !(o.type == ObjectType::View && owners.holds(o.owner, u));
    };
    for (const UsingObject& o : index.uses().objects) {
        for (const Use& u : o.uses) {
            if (lacks(o, u))
                needs.push_back({o.name, o.type, u.privilege, u.object, u.type});
        }
        if (o.type != ObjectType::View)
            continue;
        // Changes through the view reach its base with the view's rights and
        // its owner's, who holds every privilege on his view; a DELETE
        // through it goes through with SELECT on the base too.
        const Use* base = updatableBase(o);
        for (PrivilegeKind p :
             {PrivilegeKind::Insert, PrivilegeKind::Update, PrivilegeKind::Delete}) {
            // Without a base the name is empty, and the test of base below keeps such a use out of
            // the result.
            const Use u{base ? base->object : std::string(), ObjectType::Relation, p};
            // If the owner of a view of T holds only SELECT on T, and neither has more, INSERT and
            // UPDATE are reported but DELETE is not.
            const bool deleteBySelect =
                p == PrivilegeKind::Delete && !lacks(o, {u.object, u.type, PrivilegeKind::Select});
            // A trigger of the view's own for this kind takes the change over, so the base is not
            // touched and nothing is needed there.
            if (base && !firesOwnTriggers(index, o.name, p) && lacks(o, u) && !deleteBySelect)
                needs.push_back({o.name, o.type, p, u.object, u.type});
        }
    }
    // Only object and type are compared, and the sort is stable, so the needs of one object stay
    // in the order they were found.
    std::stable_sort(needs.begin(), needs.end(), [](const Need& a, const Need& b) {
        return std::tie(a.object, a.type) < std::tie(b.object, b.type);
    });
    return needs;
}

// For a view the owner is the one to receive the right: his rights count for everyone who uses the
// view, while its own grants do not help him. Other objects receive it themselves. The key only
// refers to names in the index or in the need, which must outlive it.
NameKey mendingGrantee(const ReachIndex& index, const Need& need) {
    if (need.type == ObjectType::View) {
        if (const UsingObject* v = index.user({need.object, ObjectType::View}))
            return {v->owner, ObjectType::User};
    }
    return {need.object, need.type};
}

std::vector<Need> needsOf(const Reach& reach) {
    std::vector<Need> needs;
    for (const FailingPrivilege& f : reach.failing) {
        // Several privileges often fail for the same reason; each need is listed once.
        if (std::find(needs.begin(), needs.end(), f.need) == needs.end())
            needs.push_back(f.need);
    }
    std::sort(needs.begin(), needs.end(), [](const Need& a, const Need& b) {
        return std::tie(a.object, a.type, a.on) < std::tie(b.object, b.type, b.on);
    });
    return needs;
}

// Works in two steps: backwards over the uses for whoever might get here, without regard to kinds
// or rights, then a full reachOf for each candidate. The first step may find too many, and the
// second drops those who get no line.
std::vector<Reacher> whoReaches(const ReachIndex& index, NameKey object) {
    const AccessIndex& a = index.access();
    // Every object from which a way may lead to this one.
    std::set<std::pair<std::string, int>> upstream;
    std::vector<NameKey> todo{object};
    while (!todo.empty()) {
        const NameKey key = todo.back();
        todo.pop_back();
        for (std::uint32_t i : index.usersOf(key)) {
            const UsingObject& o = index.at(i);
            // A view and a trigger are reached through their relation.
            const NameKey entry = o.type == ObjectType::View ? NameKey{o.name, ObjectType::Relation}
                                  : o.type == ObjectType::Trigger
                                      ? NameKey{o.relation, ObjectType::Relation}
                                      : NameKey{o.name, o.type};
            // An entry goes on the list only the first time it is seen, so objects that use each
            // other do not keep the loop running.
            if (upstream.emplace(std::string(entry.name), typeCode(entry.type)).second)
                todo.push_back(entry);
        }
    }
    // PUBLIC is tried even without a row of its own upstream. The set lists a user once, however
    // many rows lead to her, and puts the result in order of name.
    std::set<std::string> candidates{std::string(PublicName)};
    for (const auto& [name, type] : upstream) {
        const NameKey key{name, static_cast<ObjectType>(type)};
        const std::string_view owner = a.ownerOf(key);
        if (!owner.empty())
            candidates.emplace(owner);
        for (std::uint32_t i : a.rowsOn(key)) {
            const GrantRow& g = a.row(i);
            if (g.granteeType == ObjectType::User) {
                candidates.insert(g.grantee);
            } else if (g.granteeType == ObjectType::Role) {
                // A role is no login, so its members are tried in its place.
                for (std::uint32_t m : a.rowsOn({g.grantee, ObjectType::Role})) {
                    const GrantRow& r = a.row(m);
                    if (r.kind == PrivilegeKind::Member && r.granteeType == ObjectType::User)
                        candidates.insert(r.grantee);
                }
            }
        }
    }
    std::vector<Reacher> reachers;
    for (const std::string& c : candidates) {
        // PUBLIC is asked without a role; users are asked with any role, so that ways open only
        // through a role are found too.
        const Login login = c == PublicName ? Login::withoutRole(c) : Login::withAnyRole(c);
        // The loop binds to a member of the returned Reach, which keeps that temporary alive until
        // the loop ends, so its lines can be moved out.
        for (ReachLine& l : reachOf(index, login).lines) {
            if (l.object == object.name && l.objectType == object.type)
                reachers.push_back({c, std::move(l)});
        }
    }
    return reachers;
}

} // namespace wdx::effective
