/*
 * Reads the grant rows one question needs in stages, where the rows of one stage decide what the
 * next asks for. A login's rows and PUBLIC's give the roles that count; the rows so far and the
 * objects she owns give the starting points; a walk over what objects use gives the grantees whose
 * rows are read last. The stages add to one input inside one transaction, so their order matters.
 */
#include "effective/scoped_reader.h"

#include "db/connection.h"
#include "db/transaction.h"
#include "effective/access_index.h"
#include "effective/access_reader.h"
#include "effective/uses_reader.h"

#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace wdx::effective {

namespace {

using firebird::GranteeKey;
using firebird::GrantRowFilter;

// A role granted to PUBLIC counts as hers. The grantee must be of type User, so a role granted to
// another role is not followed.
bool isMembership(const GrantRow& g, std::string_view user) {
    return g.kind == PrivilegeKind::Member && g.objectType == ObjectType::Role &&
           g.granteeType == ObjectType::User && (g.grantee == user || g.grantee == PublicName);
}

// The roles whose rows count for the login, from the memberships read.
std::vector<GranteeKey> countedRoles(const AccessInput& input, const Login& login) {
    // A set, so that a role granted both to her and to PUBLIC is asked for once.
    std::set<std::string> named;
    for (const GrantRow& g : input.grants) {
        if (isMembership(g, login.user))
            named.insert(g.object);
    }
    std::vector<GranteeKey> roles;
    for (const std::string& role : named) {
        // With memberships in CLERK and SALES, a login naming CLERK keeps CLERK alone, and anyRole
        // keeps both. A named role she is no member of adds nothing.
        if (login.anyRole || role == login.role)
            roles.push_back({role, ObjectType::Role});
    }
    return roles;
}

void readLoginRows(db::Connection& c, db::Transaction& t, const Login& login, AccessInput& input) {
    readGrants(c, t,
               GrantRowFilter{
                   {{login.user, ObjectType::User}, {std::string(PublicName), ObjectType::User}}},
               input);
    // Has to follow the read above, since countedRoles looks for the memberships among the rows it
    // put into input.
    readGrants(c, t, GrantRowFilter{countedRoles(input, login)}, input);
}

// SYSDBA, the database's owner and a holder of RDB$ADMIN whose role counts
// hold every object: every way may start anywhere.
bool holdsEverything(const AccessInput& input, const Login& login) {
    if (login.user == SysdbaName ||
        (!input.databaseOwner.empty() && login.user == input.databaseOwner))
        return true;
    // Depends on the login's rows being in input already; before that no role would count.
    for (const GranteeKey& role : countedRoles(input, login)) {
        if (role.name == AdminRoleName)
            return true;
    }
    return false;
}

// Looks at no roles, unlike holdsEverything: a view's owner counts with his own rows and PUBLIC's,
// not with his roles'. The test for an empty owner keeps an empty user name from matching an owner
// that is not known.
bool isAdministrator(const AccessInput& input, std::string_view user) {
    return user == SysdbaName || (!input.databaseOwner.empty() && user == input.databaseOwner);
}

// The objects that use others, by the ways the walks of reach follow: a
// relation leads to its view and its triggers, a routine to itself.
class UsesGraph {
public:
    explicit UsesGraph(const ObjectUses& uses)
        : m_uses(uses) {
        for (std::uint32_t i = 0; i < uses.objects.size(); ++i) {
            const UsingObject& o = uses.objects[i];
            m_byName.emplace(std::make_pair(std::string_view(o.name), typeCode(o.type)), i);
            if (o.type == ObjectType::Trigger)
                m_triggers.emplace(o.relation, i);
        }
    }

    // Every object a way from these may pass, by index.
    std::vector<std::uint32_t> reachedFrom(const std::vector<NameKey>& starts) {
        for (const NameKey& key : starts)
            enter(key);
        // Objects that use each other in a circle do not loop forever, because an index is queued
        // only when it first enters m_reached.
        while (!m_todo.empty()) {
            const std::uint32_t i = m_todo.back();
            m_todo.pop_back();
            for (const Use& u : m_uses.objects[i].uses)
                enter({u.object, u.type});
        }
        // In ascending order, as the set keeps them. The set is not emptied between calls, so a
        // second call would also return what the first reached.
        return {m_reached.begin(), m_reached.end()};
    }

private:
    void visit(std::string_view name, ObjectType type) {
        // A name that is not among the using objects, such as a plain table's, ends the way here.
        const auto it = m_byName.find({name, typeCode(type)});
        if (it != m_byName.end() && m_reached.insert(it->second).second)
            m_todo.push_back(it->second);
    }

    void enter(const NameKey& key) {
        if (key.type != ObjectType::Relation) {
            visit(key.name, key.type);
            return;
        }
        // A relation may be a table or a view, so the name is tried as a view and a table is
        // simply not found. For PHONE_LIST this queues the view of that name, then the triggers
        // whose relation is PHONE_LIST.
        visit(key.name, ObjectType::View);
        const auto [first, last] = m_triggers.equal_range(key.name);
        for (auto it = first; it != last; ++it) {
            if (m_reached.insert(it->second).second)
                m_todo.push_back(it->second);
        }
    }

    const ObjectUses& m_uses;
    // The keys here and in m_triggers point into the strings of m_uses, which must outlive the
    // graph and stay unchanged.
    std::map<std::pair<std::string_view, int>, std::uint32_t> m_byName;
    std::multimap<std::string_view, std::uint32_t> m_triggers;
    std::set<std::uint32_t> m_reached;
    std::vector<std::uint32_t> m_todo;
};

// What the walks and the needs look up of those objects: the rows granted
// to each, and to each view's owner (an administrator needs none).
std::vector<GranteeKey> granteesOf(const ReachInput& input,
                                   const std::vector<std::uint32_t>& objects) {
    std::vector<GranteeKey> grantees;
    for (std::uint32_t i : objects) {
        const UsingObject& o = input.uses.objects[i];
        grantees.push_back({o.name, o.type});
        if (o.type == ObjectType::View && !o.owner.empty() &&
            !isAdministrator(input.access, o.owner))
            grantees.push_back({o.owner, ObjectType::User});
    }
    return grantees;
}

// Where her ways start: every object of the rows read, and those she owns.
std::vector<NameKey> startsOf(const AccessInput& input, std::string_view user) {
    // Repeated starts do no harm, since the graph queues an object once however often it is
    // entered.
    std::vector<NameKey> starts;
    for (const GrantRow& g : input.grants)
        starts.push_back({g.object, g.objectType});
    for (const DbObject& o : input.objects) {
        if (o.owner == user)
            starts.push_back({o.name, o.type});
    }
    return starts;
}

std::vector<std::uint32_t> everyObject(const ObjectUses& uses) {
    std::vector<std::uint32_t> all(uses.objects.size());
    for (std::uint32_t i = 0; i < all.size(); ++i)
        all[i] = i;
    return all;
}

} // namespace

AccessInput readLoginInput(db::Connection& connection, const Login& login) {
    db::Transaction t(connection);
    db::TransactionScope scope(t);
    AccessInput input;
    readAccessObjects(connection, t, input);
    readLoginRows(connection, t, login, input);
    scope.commit();
    return input;
}

ReachInput readReachInput(db::Connection& connection, const Login& login) {
    db::Transaction t(connection);
    db::TransactionScope scope(t);
    ReachInput input;
    readAccessObjects(connection, t, input.access);
    readLoginRows(connection, t, login, input.access);
    input.uses = readObjectUses(connection, t);
    // The walk needs both the login's rows and the uses. An administrator skips it, because she
    // may hold objects without any grant row to start from, and a walk would miss them.
    const std::vector<std::uint32_t> reached =
        holdsEverything(input.access, login)
            ? everyObject(input.uses)
            : UsesGraph(input.uses).reachedFrom(startsOf(input.access, login.user));
    // Her own rows and PUBLIC's are read already.
    std::vector<GranteeKey> more;
    // A view's owner may be the login herself, and her rows would then be requested a second time.
    // Rows of other owners are still needed and stay in the list.
    for (GranteeKey& g : granteesOf(input, reached)) {
        if (!(g.type == ObjectType::User && (g.name == login.user || g.name == PublicName)))
            more.push_back(std::move(g));
    }
    readGrants(connection, t, GrantRowFilter{std::move(more)}, input.access);
    scope.commit();
    return input;
}

ReachInput readNeedsInput(db::Connection& connection) {
    db::Transaction t(connection);
    db::TransactionScope scope(t);
    ReachInput input;
    readAccessObjects(connection, t, input.access);
    input.uses = readObjectUses(connection, t);
    std::vector<GranteeKey> grantees = granteesOf(input, everyObject(input.uses));
    // PUBLIC's rows count for a view's owner too, but granteesOf lists just the objects and the
    // owners, so PUBLIC is added by hand.
    grantees.push_back({std::string(PublicName), ObjectType::User});
    readGrants(connection, t, GrantRowFilter{std::move(grantees)}, input.access);
    scope.commit();
    return input;
}

} // namespace wdx::effective
