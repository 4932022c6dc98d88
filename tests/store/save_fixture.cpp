#include "save_fixture.h"

#include "attachment_probe.h"
#include "db/statement.h"
#include "store/load.h"

#include <array>
#include <map>
#include <sstream>

namespace wdx::test {

using namespace wdx::store;

namespace {

// A row as the chain names it: grantee, kind, object, privilege, grantor, column.
using ChainKey = std::tuple<std::string, int, std::string, std::string, std::string, std::string>;
// A grantee's privilege on an object.
using SlotKey = std::tuple<std::string, int, std::string, std::string>;

std::string testName() {
    return testing::UnitTest::GetInstance()->current_test_info()->name();
}

// Every record that holds anything, slot by slot, with its columns: what a
// load gives, and what a saved copy must equal.
std::vector<std::string> describeSaved(const PrivList& list, bool current) {
    std::vector<std::string> lines;
    for (const UserPriv* user : list) {
        for (const Privilege* record : *user) {
            const PrivSlots& copy = current ? record->current : record->saved;
            for (int i = 0; i < SlotCount; ++i) {
                const PrivSlot& s = copy[static_cast<std::size_t>(i)];
                if (!s.granted)
                    continue;
                std::ostringstream line;
                line << user->userName << " (" << typeCode(user->userType) << ") "
                     << record->objectName << " " << PrivilegeLetters[static_cast<std::size_t>(i)]
                     << (s.grantOption ? " with option" : "") << " by " << s.grantor.view();
                if (const ColumnGrants* columns = list.columnGrants(*record, i)) {
                    line << " on";
                    for (const ColumnGrant& c : *columns)
                        line << " " << c.column << (c.grantOption ? "*" : "");
                }
                lines.push_back(line.str());
            }
        }
    }
    return lines;
}

} // namespace

int RecordingBar::highest() const {
    int previous = 0;
    int top = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const int p = positions[i];
        const bool last = i + 1 == positions.size();
        if (p == previous + 1 || (p == 0 && (i == 0 || last))) {
            top = std::max(top, p);
            previous = p;
            continue;
        }
        ADD_FAILURE() << "the bar moves from " << previous << " to " << p;
        previous = p;
    }
    if (!positions.empty() && positions.back() != 0)
        ADD_FAILURE() << "the bar ends at " << positions.back();
    return top;
}

SaveTest::SaveTest(const std::string& templateFile)
    : copy(testName(), templateFile) {}

void SaveTest::SetUp() {
    openAs("SYSDBA");
    store.defaultDatabase = &connection;
    store.defaultTransaction = &transaction;
    dialect = connection.databaseSqlDialect();
    load();
}

void SaveTest::openAs(const std::string& user) {
    connection.setDatabaseName(database);
    connection.setLoginPrompt(loginAs(user, sysdbaPassword()));
    connection.open();
    store.connectedUser = user;
    attachment = attachmentId(connection);
}

void SaveTest::reopen() {
    connection.close();
    openAs(store.connectedUser);
}

void SaveTest::useEmbeddedEngine() {
    connection.close();
    database = copy.file();
    openAs(store.connectedUser);
}

void SaveTest::load() {
    loadObjectCatalogue();
    loadPrivileges();
    completeMatrix();
}

void SaveTest::set(const std::string& user, const std::string& object, SlotIndex slot, bool granted,
                   bool grantOption, ObjectType userType) {
    Privilege* record = store.privList.findPrivilege(user, object, userType);
    ASSERT_NE(record, nullptr) << user << " / " << object;
    PrivSlot& s = record->current[slot];
    s.granted = granted;
    s.grantOption = grantOption;
    s.grantor.assign(store.connectedUser);
}

SlotFailures SaveTest::save() {
    m_plan = planChanges(store.privList);
    const std::vector<PrivilegeRow> before = allRows();
    std::set<SlotKey> revoked;
    for (const UserPriv* user : store.privList) {
        for (const Privilege* record : *user) {
            for (int i = 0; i < SlotCount; ++i) {
                const PrivSlot& s = record->current[static_cast<std::size_t>(i)];
                if (!s.granted && s.differsFrom(record->saved[static_cast<std::size_t>(i)]))
                    revoked.insert({user->userName, typeCode(user->userType), record->objectName,
                                    std::string(privilegeLetter(i))});
            }
        }
    }
    const int changes = store.privList.changeCount();
    bar.positions.clear();
    bar.maximum = -1;

    const SlotFailures failures = applyChanges(store.privList, bar, m_plan);

    // What the server took beyond the slots revoked is the chain shown.
    std::multiset<ChainKey> taken;
    for (const PrivilegeRow& r : before)
        taken.insert({r.user, r.userType, r.object, r.privilege, r.grantor, r.field});
    for (const PrivilegeRow& r : allRows()) {
        const auto kept =
            taken.find({r.user, r.userType, r.object, r.privilege, r.grantor, r.field});
        if (kept != taken.end())
            taken.erase(kept);
    }
    for (auto it = taken.begin(); it != taken.end();) {
        const SlotKey slot{std::get<0>(*it), std::get<1>(*it), std::get<2>(*it), std::get<3>(*it)};
        it = revoked.count(slot) ? taken.erase(it) : std::next(it);
    }
    std::multiset<ChainKey> shown;
    for (const ChainRemoval& r : m_plan.chain)
        shown.insert({r.grantee, typeCode(r.granteeType), r.objectName, std::string(1, r.letter),
                      r.grantor, r.column});
    EXPECT_EQ(taken, shown) << "the grants the server took down the chain are those shown";

    EXPECT_EQ(bar.maximum, changes);
    EXPECT_EQ(bar.highest(), changes) << "one step per changed slot, never back";
    EXPECT_EQ(bar.position(), 0);
    EXPECT_FALSE(transaction.isActive());
    expectNothingOpen();
    EXPECT_EQ(store.privList.changeCount(), static_cast<int>(failures.size()))
        << "every slot not reported is saved, every reported one pending";
    for (const SlotFailure& f : failures) {
        const Privilege* record =
            store.privList.findPrivilege(f.userName, f.objectName, f.userType);
        EXPECT_NE(record, nullptr) << f.userName << " / " << f.objectName;
        if (!record)
            continue;
        const auto i = static_cast<std::size_t>(slotOfLetter(f.letter));
        EXPECT_TRUE(record->current[i].differsFrom(record->saved[i]))
            << f.userName << " / " << f.objectName << " / " << f.letter << ": " << f.message;
    }
    expectReloadEqualsSaved();
    return failures;
}

void SaveTest::runAsSysdba(std::initializer_list<std::string> statements) {
    db::Connection other;
    openAsSysdba(other, database);
    db::Transaction t(other);
    db::TransactionScope scope(t);
    for (const std::string& sql : statements) {
        const db::ServerWarnings warned = db::Statement::executeImmediate(t, sql, dialect);
        EXPECT_TRUE(warned.empty()) << sql << ": " << warned.message;
    }
    scope.commit();
}

std::set<Row> SaveTest::rows(const std::string& user, const std::string& object) {
    std::set<Row> result;
    for (const PrivilegeRow& r : allRows()) {
        if (r.user == user && r.object == object)
            result.insert(
                {r.privilege, r.grantor, r.grantOption, r.field, r.userType, r.objectType});
    }
    return result;
}

std::vector<PrivilegeRow> SaveTest::allRows() {
    return readPrivilegeRows(database);
}

void SaveTest::expectNothingOpen() {
    EXPECT_EQ(openOnServer(database, attachment), OpenOnServer{});
}

void SaveTest::expectReloadEqualsSaved() {
    struct Pending {
        std::string user;
        ObjectType userType;
        std::string object;
        std::size_t slot;
        PrivSlot current;
    };
    std::vector<Pending> pending;
    for (const UserPriv* user : store.privList) {
        for (const Privilege* record : *user) {
            for (std::size_t i = 0; i < SlotCount; ++i) {
                if (record->current[i].differsFrom(record->saved[i]))
                    pending.push_back({user->userName, user->userType, record->objectName, i,
                                       record->current[i]});
            }
        }
    }
    const std::vector<std::string> saved = describeSaved(store.privList, false);
    load();
    EXPECT_EQ(describeSaved(store.privList, true), saved) << "a reload gives the saved copy";
    // An object gone from the database has no record after the load: an
    // empty one takes its pending edit.
    for (const Pending& p : pending) {
        UserPriv& user = store.privList.ensureUser(p.user, p.userType);
        Privilege* record = user.findObject(p.object);
        if (!record)
            record = &user.putPrivilege(p.object, NoPrivilegeLetter, false, {});
        record->current[p.slot] = p.current;
    }
    completeMatrix();
}

} // namespace wdx::test
