// The server is the oracle of reach and needs, on the reach fixture: for each
// user, without a role and with each of hers, every privilege she holds on a
// view, a routine or a relation (whose changes fire triggers or go through a
// view) is tried on the server. A try is refused exactly when the
// computation says that privilege fails; a failing one goes through once
// the need it names is granted to the object that lacks it. Every reach
// line comes from a try that went through, on something she cannot use
// herself; every object such a try's object uses directly, and that she
// cannot use herself, has a line.
//
// The tries, measured on Firebird 3.0.11: the server checks every use in a
// statement when it compiles, triggers and branches never taken included,
// so "WHERE 1 = 0" changes nothing and is still refused; an error that is
// no refusal (a NULL key given to a procedure that inserts it) means the
// checks went through.
#include "db/connection.h"
#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "effective/access_reader.h"
#include "effective/reach.h"
#include "effective/reach_text.h"
#include "effective/uses_reader.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

using namespace wdx::effective;
namespace db = wdx::db;

namespace {

using Row = std::vector<std::string>;

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::vector<Row> rowsOf(db::Connection& c, int columns, const std::string& sql) {
    db::Transaction t(c);
    db::TransactionScope scope(t);
    db::Statement s(c, t);
    s.addSql(sql);
    s.execute();
    std::vector<Row> rows;
    for (; !s.eof(); s.next()) {
        Row row;
        for (int i = 0; i < columns; ++i)
            row.push_back(trimmed(s.fieldAsText(i)));
        rows.push_back(std::move(row));
    }
    scope.commit();
    return rows;
}

std::string nulls(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += i == 0 ? "NULL" : ", NULL";
    return text;
}

// What the fixture's catalogue says about calling and changing its objects,
// and what each object uses directly, read by the test itself.
struct Catalogue {
    std::map<std::string, std::vector<std::string>> columns;
    // Procedures, functions and one routine of each package: how to call them.
    std::map<std::pair<std::string, int>, std::string> calls;
    // (name, grantee type) -> the objects it depends on, with their types.
    std::map<std::pair<std::string, int>, std::set<std::pair<std::string, int>>> dependsOn;
    // Relation -> (trigger name, RDB$TRIGGER_TYPE).
    std::multimap<std::string, std::pair<std::string, int>> triggers;
};

Catalogue readCatalogue(const std::string& database) {
    db::Connection c;
    wdx::test::openAsSysdba(c, database);
    Catalogue cat;
    for (const Row& r : rowsOf(c, 2,
                               "select RDB$RELATION_NAME, RDB$FIELD_NAME from RDB$RELATION_FIELDS"
                               " where RDB$RELATION_NAME not starting 'RDB$'"
                               " and RDB$RELATION_NAME not starting 'MON$'"
                               " and RDB$RELATION_NAME not starting 'SEC$'"
                               " order by RDB$RELATION_NAME, RDB$FIELD_POSITION"))
        cat.columns[r[0]].push_back(r[1]);
    const auto procedureCall = [](const std::string& name, const std::string& type,
                                  const std::string& inputs) {
        const int n = std::stoi(inputs);
        const std::string args = n > 0 ? "(" + nulls(n) + ")" : "";
        return type == "1" ? "SELECT * FROM " + name + args + " WHERE 1 = 0"
                           : "EXECUTE PROCEDURE " + name + args;
    };
    for (const Row& r :
         rowsOf(c, 3,
                "select RDB$PROCEDURE_NAME, RDB$PROCEDURE_TYPE,"
                " coalesce(RDB$PROCEDURE_INPUTS, 0) from RDB$PROCEDURES"
                " where RDB$PACKAGE_NAME is null and coalesce(RDB$SYSTEM_FLAG, 0) = 0"))
        cat.calls[{r[0], typeCode(ObjectType::Procedure)}] = procedureCall(r[0], r[1], r[2]);
    const std::string inputs = "(select count(*) from RDB$FUNCTION_ARGUMENTS A"
                               " where A.RDB$FUNCTION_NAME = F.RDB$FUNCTION_NAME"
                               " and A.RDB$PACKAGE_NAME is not distinct from F.RDB$PACKAGE_NAME"
                               " and A.RDB$ARGUMENT_POSITION > 0)";
    for (const Row& r :
         rowsOf(c, 3,
                "select coalesce(RDB$PACKAGE_NAME, ''), RDB$FUNCTION_NAME, " + inputs +
                    " from RDB$FUNCTIONS F where coalesce(RDB$SYSTEM_FLAG, 0) = 0")) {
        const bool packaged = !r[0].empty();
        const std::string name = packaged ? r[0] + "." + r[1] : r[1];
        const std::pair<std::string, int> key{
            packaged ? r[0] : r[1],
            typeCode(packaged ? ObjectType::Package : ObjectType::Function)};
        cat.calls.emplace(key,
                          "SELECT " + name + "(" + nulls(std::stoi(r[2])) + ") FROM RDB$DATABASE");
    }
    for (const Row& r : rowsOf(c, 4,
                               "select distinct RDB$DEPENDENT_NAME, RDB$DEPENDENT_TYPE,"
                               " RDB$DEPENDED_ON_NAME, RDB$DEPENDED_ON_TYPE from RDB$DEPENDENCIES"
                               " where RDB$DEPENDED_ON_NAME not starting 'RDB$'"
                               " and RDB$DEPENDED_ON_TYPE in (0, 1, 5, 7, 14, 15, 18, 19)")) {
        int type = std::stoi(r[1]);
        if (type == 19) // a package body
            type = typeCode(ObjectType::Package);
        int onType = std::stoi(r[3]);
        if (onType == 1) // a view depended on is a relation
            onType = typeCode(ObjectType::Relation);
        if (onType == 19)
            onType = typeCode(ObjectType::Package);
        if (r[0] != r[2])
            cat.dependsOn[{r[0], type}].insert({r[2], onType});
    }
    for (const Row& r : rowsOf(c, 3,
                               "select RDB$RELATION_NAME, RDB$TRIGGER_NAME, RDB$TRIGGER_TYPE"
                               " from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0"))
        cat.triggers.emplace(r[0], std::make_pair(r[1], std::stoi(r[2])));
    return cat;
}

std::string onClause(const std::string& object, ObjectType type) {
    switch (type) {
    case ObjectType::Procedure:
        return "PROCEDURE " + object;
    case ObjectType::Function:
        return "FUNCTION " + object;
    case ObjectType::Package:
        return "PACKAGE " + object;
    case ObjectType::Generator:
        return "SEQUENCE " + object;
    case ObjectType::Exception:
        return "EXCEPTION " + object;
    default:
        return object;
    }
}

std::string upperKind(ObjectType type) {
    std::string word = kindWord(type);
    for (char& ch : word)
        ch = static_cast<char>(ch - 'a' + 'A');
    return word;
}

class ReachOracle : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        m_copy = std::make_unique<wdx::test::WritableDatabase>(
            std::string("reach_oracle_") + GetParam(), "reach-template.fdb");
        m_catalogue = readCatalogue(path());
        db::Connection c;
        wdx::test::openAsSysdba(c, path());
        m_access = std::make_unique<AccessIndex>(readAccessInput(c));
        m_uses = readObjectUses(c);
        m_reach = std::make_unique<ReachIndex>(*m_access, m_uses);
    }

    const std::string& path() const { return m_copy->path(); }

    // The statement that uses the privilege on the object; empty when the
    // fixture gives no way to try it.
    std::string statement(const std::string& object, ObjectType type, PrivilegeKind p,
                          const std::string& column = {}) const {
        const auto cols = m_catalogue.columns.find(object);
        switch (p) {
        case PrivilegeKind::Select:
            return "SELECT * FROM " + object + " WHERE 1 = 0";
        case PrivilegeKind::Insert:
            return cols == m_catalogue.columns.end()
                       ? std::string()
                       : "INSERT INTO " + object + " (" + cols->second.front() +
                             ") SELECT NULL FROM RDB$DATABASE WHERE 1 = 0";
        case PrivilegeKind::Update:
            return cols == m_catalogue.columns.end()
                       ? std::string()
                       : "UPDATE " + object + " SET " +
                             (column.empty() ? cols->second.back() : column) +
                             " = NULL WHERE 1 = 0";
        case PrivilegeKind::Delete:
            return "DELETE FROM " + object + " WHERE 1 = 0";
        case PrivilegeKind::Execute: {
            const auto call = m_catalogue.calls.find({object, typeCode(type)});
            return call == m_catalogue.calls.end() ? std::string() : call->second;
        }
        case PrivilegeKind::Usage:
            return type == ObjectType::Generator
                       ? "SELECT GEN_ID(" + object + ", 0) FROM RDB$DATABASE"
                       : std::string();
        default:
            return {};
        }
    }

    // Whether the server lets the statement through for the login; the
    // work is rolled back.
    bool allowed(const std::string& user, const std::string& role, const std::string& sql) const {
        const auto refusal = wdx::test::serverRefusal(path(), user, role, sql);
        return !refusal || refusal->find("no permission for") == std::string::npos;
    }

    void asSysdba(const std::string& sql) const {
        db::Connection c;
        wdx::test::openAsSysdba(c, path());
        db::Transaction t(c);
        t.start();
        (void)db::Statement::executeImmediate(t, sql, 3);
        t.commit();
    }

    std::string grantOfNeed(const Need& n, const char* verb, const char* word) const {
        const NameKey to = mendingGrantee(*m_reach, n);
        const std::string kind = to.type == ObjectType::User ? "USER" : upperKind(to.type);
        return std::string(verb) + " " + sqlWords(n.privilege, n.onType) + " ON " +
               onClause(n.on, n.onType) + " " + word + " " + kind + " " + std::string(to.name);
    }

    // The objects whose uses a try of the privilege on the object makes.
    std::vector<std::pair<std::string, int>> usedBy(const std::string& object, ObjectType type,
                                                    PrivilegeKind p) const {
        std::vector<std::pair<std::string, int>> objects;
        if (type == ObjectType::Relation && p == PrivilegeKind::Select) {
            objects.push_back({object, typeCode(ObjectType::View)});
        } else if (type == ObjectType::Relation) {
            objects.push_back({object, typeCode(ObjectType::View)});
            // Simple trigger types: 1, 2 insert, 3, 4 update, 5, 6 delete.
            const int event = p == PrivilegeKind::Insert ? 1 : p == PrivilegeKind::Update ? 3 : 5;
            const auto [from, to] = m_catalogue.triggers.equal_range(object);
            for (auto it = from; it != to; ++it) {
                if (it->second.second == event || it->second.second == event + 1)
                    objects.push_back({it->second.first, typeCode(ObjectType::Trigger)});
            }
        } else {
            objects.push_back({object, typeCode(type)});
        }
        return objects;
    }

    std::unique_ptr<wdx::test::WritableDatabase> m_copy;
    Catalogue m_catalogue;
    std::unique_ptr<AccessIndex> m_access;
    ObjectUses m_uses;
    std::unique_ptr<ReachIndex> m_reach;
};

TEST_P(ReachOracle, EveryWayAndEveryFailureIsTheServers) {
    const std::string user = GetParam();
    std::vector<std::string> logins = {""};
    for (std::string_view role : m_access->rolesOf(user))
        logins.emplace_back(role);
    int tries = 0;
    for (const std::string& role : logins) {
        SCOPED_TRACE("role " + (role.empty() ? std::string("none") : role));
        const UserPrivileges view = effectivePrivileges(*m_access, Login::withRole(user, role));
        const Reach reach = reachOf(*m_reach, view);
        std::map<std::tuple<std::string, int, PrivilegeKind>, bool> outcomes;
        for (const Holding& h : view.holdings) {
            if (!h.held || h.object.starts_with("RDB$") || h.object.starts_with("MON$") ||
                h.object.starts_with("SEC$"))
                continue;
            const auto key = std::make_tuple(h.object, typeCode(h.objectType), h.privilege);
            if (outcomes.count(key))
                continue;
            const std::string sql = statement(h.object, h.objectType, h.privilege, h.column);
            if (sql.empty())
                continue;
            const bool server = allowed(user, role, sql);
            ++tries;
            outcomes[key] = server;
            const FailingPrivilege* f = reach.failure(h.object, h.objectType, h.privilege);
            EXPECT_EQ(server, f == nullptr)
                << sql << (f ? ": computed " + failureText(*f) : std::string(": computed fine"));
            if (!f || server)
                continue;
            // The need it names mends it.
            asSysdba(grantOfNeed(f->need, "GRANT", "TO"));
            EXPECT_TRUE(allowed(user, role, sql)) << sql << " after " << needText(f->need);
            asSysdba(grantOfNeed(f->need, "REVOKE", "FROM"));
            EXPECT_FALSE(allowed(user, role, sql)) << sql << " once more without the grant";
        }
        // Every line comes from a try that went through, on what she cannot use herself.
        for (const ReachLine& l : reach.lines) {
            const auto entry = outcomes.find({l.entry, typeCode(l.entryType), l.entryPrivilege});
            ASSERT_NE(entry, outcomes.end()) << reachText(l);
            EXPECT_TRUE(entry->second) << reachText(l);
            const std::string direct = statement(l.object, l.objectType, l.privilege);
            ASSERT_FALSE(direct.empty()) << reachText(l);
            EXPECT_FALSE(allowed(user, role, direct)) << reachText(l) << ": " << direct;
        }
        // Every object that a try that went through uses directly has a line,
        // unless she can use it herself.
        for (const auto& [key, server] : outcomes) {
            if (!server)
                continue;
            const auto& [object, type, p] = key;
            for (const auto& used : usedBy(object, static_cast<ObjectType>(type), p)) {
                const auto deps = m_catalogue.dependsOn.find(used);
                if (deps == m_catalogue.dependsOn.end())
                    continue;
                for (const auto& [on, onType] : deps->second) {
                    // A trigger's own relation, and what it uses by NEW and OLD.
                    if (on == object)
                        continue;
                    const ObjectType t = static_cast<ObjectType>(onType);
                    const std::vector<PrivilegeKind> kinds =
                        t == ObjectType::Relation
                            ? std::vector<PrivilegeKind>{PrivilegeKind::Select,
                                                         PrivilegeKind::Insert}
                        : t == ObjectType::Generator
                            ? std::vector<PrivilegeKind>{PrivilegeKind::Usage}
                            : std::vector<PrivilegeKind>{PrivilegeKind::Execute};
                    bool herself = false;
                    for (PrivilegeKind k : kinds) {
                        const std::string sql = statement(on, t, k);
                        herself = herself || (!sql.empty() && allowed(user, role, sql));
                    }
                    if (herself)
                        continue;
                    EXPECT_FALSE(reach.on(on, t).empty())
                        << "no line for " << on << ", used by " << used.first << " in " << object;
                }
            }
        }
    }
    EXPECT_GT(tries, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryFixtureUser, ReachOracle,
                         ::testing::Values("ALICE", "KIM", "LEE", "NIA", "PIA", "TOM"),
                         [](const auto& param) { return std::string(param.param); });

// The needs of the whole database are those that fail some login's
// statements (which the tries above confirm), and no more.
TEST(ReachNeeds, EveryNeedOfTheDatabaseFailsSomeLoginOfTheFixture) {
    db::Connection c;
    wdx::test::openAsSysdba(c, wdx::test::serverDatabase("reach.fdb"));
    const AccessIndex access(readAccessInput(c));
    const ObjectUses uses = readObjectUses(c);
    const ReachIndex reach(access, uses);
    std::vector<std::string> all;
    for (const Need& n : needsOf(reach))
        all.push_back(needText(n));
    EXPECT_EQ(all, (std::vector<std::string>{
                       "function BUDGET_TOTAL needs SELECT on DEPARTMENT",
                       "procedure DEPT_BUDGET needs SELECT on DEPARTMENT",
                       "view LEE_BUDGETS needs INSERT on DEPARTMENT",
                       "view LEE_BUDGETS needs UPDATE on DEPARTMENT",
                       "view LEE_PROJECTS needs SELECT on PROJECT",
                       "view LEE_PROJECTS needs INSERT on PROJECT",
                       "view LEE_PROJECTS needs UPDATE on PROJECT",
                       "view LEE_PROJECTS needs DELETE on PROJECT",
                       "trigger SAVE_SALARY_CHANGE needs INSERT on SALARY_HISTORY",
                   }));
    std::set<std::string> failing;
    for (const char* user : {"ALICE", "KIM", "LEE", "NIA", "PIA", "TOM"}) {
        for (const Need& n : needsOf(reachOf(reach, Login::withAnyRole(user))))
            failing.insert(needText(n));
    }
    EXPECT_EQ(failing, std::set<std::string>(all.begin(), all.end()));
}

// The lines the fixture is made for, in words: chains, roles, triggers.
TEST(ReachNeeds, TheFixturesWaysInWords) {
    db::Connection c;
    wdx::test::openAsSysdba(c, wdx::test::serverDatabase("reach.fdb"));
    const AccessIndex access(readAccessInput(c));
    const ObjectUses uses = readObjectUses(c);
    const ReachIndex reach(access, uses);
    const auto words = [&](const Login& login) {
        std::vector<std::string> out;
        const Reach r = reachOf(reach, login);
        for (const ReachLine& l : r.lines)
            out.push_back(reachText(l));
        for (const FailingPrivilege& f : r.failing)
            out.push_back(failureText(f));
        return out;
    };
    EXPECT_EQ(
        words(Login::withoutRole("TOM")),
        (std::vector<std::string>{
            "INSERT on EMPLOYEE through view PHONE_LIST",
            "DELETE on EMPLOYEE through view PHONE_LIST",
            "EXECUTE on GET_EMP_PHONE through view EMP_PHONES",
            // His UPDATE through SYSDBA's view counts SYSDBA's rights in the trigger.
            "INSERT on SALARY_HISTORY through trigger SAVE_SALARY_CHANGE",
            "EXECUTE on BUDGET_TOTAL fails: function BUDGET_TOTAL needs SELECT on DEPARTMENT",
            "UPDATE on EMPLOYEE fails: trigger SAVE_SALARY_CHANGE needs INSERT on SALARY_HISTORY",
            "SELECT on LEE_PROJECTS fails: view LEE_PROJECTS needs SELECT on PROJECT",
        }));
    EXPECT_EQ(words(Login::withoutRole("PIA")),
              (std::vector<std::string>{
                  "INSERT on AUDIT_LOG through procedure LOG_EVENT",
                  "USAGE on AUDIT_SEQ through procedure LOG_EVENT",
                  "SELECT on DEPARTMENT through view LEE_BUDGETS",
                  "SELECT on EMPLOYEE through view PHONE_LIST",
                  "INSERT on EMPLOYEE through view PHONE_LIST",
                  "UPDATE on EMPLOYEE through view PHONE_LIST",
                  "DELETE on EMPLOYEE through view PHONE_LIST",
                  "EXECUTE on LOG_EVENT through procedure ADD_PROJECT",
                  "INSERT on PROJECT through procedure ADD_PROJECT",
                  "INSERT on SALARY_HISTORY through trigger SAVE_SALARY_CHANGE",
              }));
    const std::vector<std::string> kim = words(Login::withAnyRole("KIM"));
    for (const char* line :
         {"SELECT on DEPARTMENT through package HR_PKG, with role HR_CLERK",
          "SELECT on EMPLOYEE through procedure GET_EMP_PHONE",
          "UPDATE on EMPLOYEE fails: trigger SAVE_SALARY_CHANGE needs INSERT on SALARY_HISTORY"})
        EXPECT_NE(std::find(kim.begin(), kim.end(), line), kim.end()) << line;

    // The reverse: who reaches SALARY_HISTORY, and through what.
    std::set<std::string> reachers;
    for (const Reacher& r : whoReaches(reach, {"SALARY_HISTORY", ObjectType::Relation}))
        reachers.insert(r.grantee + ": " + reachText(r.line));
    EXPECT_TRUE(
        reachers.count("PUBLIC: INSERT on SALARY_HISTORY through trigger SAVE_SALARY_CHANGE"));
    EXPECT_TRUE(reachers.count("TOM: INSERT on SALARY_HISTORY through trigger SAVE_SALARY_CHANGE"));
}

} // namespace
