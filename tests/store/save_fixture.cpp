/*
 * Drives a store session against a private database copy and checks each save from two sides: the
 * privilege rows in the database and the store's own current and saved slots. SetUp connects,
 * reads the dialect and loads; a test then edits with set() and calls save(), which plans, applies
 * and compares. The order inside save() matters: the old rows, the revoked slots and the change
 * count have to be taken before applyChanges alters them. At its end the store is loaded afresh
 * and the pending edits are put back, so a test can go on editing and save again.
 */
#include "save_fixture.h"

#include "attachment_probe.h"
#include "db/statement.h"
#include "store/load/load.h"

#include <algorithm>
#include <array>
#include <map>
#include <sstream>

namespace wdx::test {

using namespace wdx::store;

namespace {

// A row as the chain names it: grantee, kind, object, privilege, grantor, column.
using ChainKey = std::tuple<std::string, int, std::string, std::string, std::string, std::string>;
// A grantee's privilege on an object.
using SlotTuple = std::tuple<std::string, int, std::string, std::string>;

// The fixture's constructor can call this because GoogleTest sets the current test before it
// builds the fixture. Outside a running test current_test_info() is null.
std::string testName() {
    return testing::UnitTest::GetInstance()->current_test_info()->name();
}

// Every slot granted, with its columns: what a load gives, and what a saved
// copy must equal.
std::vector<std::string> describeSaved(const PrivList& list, bool current) {
    std::vector<std::string> lines;
    list.forEachRecord([&](const Grantee& grantee, const ObjectRef& object, const Privilege& r) {
        const PrivSlots& copy = current ? r.current : r.saved;
        for (int i = 0; i < KindCount; ++i) {
            const PrivSlot& s = copy[static_cast<std::size_t>(i)];
            if (!s.granted)
                continue;
            std::ostringstream line;
            line << grantee.name << " (" << typeCode(grantee.type) << ") " << object.name << " ("
                 << typeCode(object.type) << ") " << kindInfo(kindAt(i)).letter
                 << (s.grantOption ? " with option" : "") << " by " << s.grantor;
            // Column grants are added to the slot's line, a star marking a column with the grant
            // option, as in "KIM (8) T (0) U by SYSDBA on QTY*". A null list leaves the line
            // without "on".
            if (const ColumnGrants* columns = list.columnGrants(grantee, object, kindAt(i))) {
                line << " on";
                for (const ColumnGrant& c : *columns)
                    line << " " << c.column << (c.grantOption ? "*" : "");
            }
            lines.push_back(line.str());
        }
    });
    // Sorted because the lists are compared element by element, and the order in which the store
    // visits its records should not count.
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace

int RecordingBar::highest() const {
    int previous = 0;
    int top = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const int p = positions[i];
        const bool last = i + 1 == positions.size();
        // A 0 is accepted as the first or the last position and nowhere between. So 0, 1, 2, 0
        // passes and gives 2, while 0, 1, 3, 0 reports the jump to 3 and gives 1.
        if (p == previous + 1 || (p == 0 && (i == 0 || last))) {
            top = std::max(top, p);
            previous = p;
            continue;
        }
        ADD_FAILURE() << "the bar moves from " << previous << " to " << p;
        // Going on from the reported position keeps one jump from being reported again at each
        // later step.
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
    dialect = connection.databaseSqlDialect();
    load();
}

void SaveTest::openAs(const std::string& user) {
    connection.setDatabaseName(database);
    connection.setLoginPrompt(loginAs(user, sysdbaPassword()));
    connection.open();
    // reopen() passes store.login.user itself as user, and this assignment overwrites it, so user
    // is not to be read below this line.
    store.login = readLogin(connection);
    attachment = attachmentId(connection);
}

void SaveTest::reopen() {
    connection.close();
    openAs(store.login.user);
}

void SaveTest::useEmbeddedEngine() {
    connection.close();
    // From here on the database is named by its file, also for runAsSysdba(), allRows() and
    // expectNothingOpen(), which all use this member.
    database = copy.file();
    openAs(store.login.user);
}

void SaveTest::load() {
    loadStore(store);
}

ObjectRef SaveTest::objectNamed(const std::string& object) const {
    const CatalogueEntry* entry = store.objectCatalogue.find(object);
    // A name the catalogue does not have still gives a reference, with the name alone and the
    // default type of ObjectRef.
    return entry ? entry->ref() : ObjectRef{object};
}

void SaveTest::set(const std::string& user, const std::string& object, PrivilegeKind kind,
                   bool granted, bool grantOption, ObjectType userType) {
    set(Grantee{user, userType}, objectNamed(object), kind, granted, grantOption);
}

void SaveTest::set(const Grantee& grantee, const ObjectRef& object, PrivilegeKind kind,
                   bool granted, bool grantOption) {
    // The grantor is whoever the connection was last opened as, so edits made after openAs() carry
    // the new user's name.
    store.privList.setCurrent(grantee, object, kind, {granted, grantOption, store.login.user});
}

SlotFailures SaveTest::save() {
    m_plan = planChanges(store);
    const std::vector<PrivilegeRow> before = allRows();
    std::set<SlotTuple> revoked;
    // Collected before the save, because a slot that is saved is no longer among the changed ones.
    for (const SlotKey& slot : store.privList.changedSlots()) {
        // A slot asked on chosen columns has its other rows taken as asked.
        const PrivSlot asked = store.privList.current(slot.grantee, slot.object, slot.kind);
        if (!asked.granted || asked.onColumns)
            revoked.insert({slot.grantee.name, typeCode(slot.grantee.type), slot.object.name,
                            std::string(1, slot.letter())});
    }
    const int changes = store.privList.changeCount();
    // The bar lives as long as the test, so positions left from an earlier save would make
    // highest() fail. A maximum of -1 shows a save that does not set one.
    bar.positions.clear();
    bar.maximum = -1;

    const SlotFailures failures = applyChanges(store, bar, m_plan);

    // What the server took beyond the slots revoked is the chain shown.
    std::multiset<ChainKey> taken;
    for (const PrivilegeRow& r : before)
        taken.insert({r.user, r.userType, r.object, r.privilege, r.grantor, r.field});
    // Each row still there cancels one equal row from before, erased by iterator so that
    // duplicates cancel one by one. The grant option is not in the key: a row that lost just its
    // option counts as kept.
    for (const PrivilegeRow& r : allRows()) {
        const auto kept =
            taken.find({r.user, r.userType, r.object, r.privilege, r.grantor, r.field});
        if (kept != taken.end())
            taken.erase(kept);
    }
    for (auto it = taken.begin(); it != taken.end();) {
        // The slot leaves out grantor and column, so a revoked slot accounts for its rows from
        // every grantor and on every column.
        const SlotTuple slot{std::get<0>(*it), std::get<1>(*it), std::get<2>(*it),
                             std::get<3>(*it)};
        it = revoked.count(slot) ? taken.erase(it) : std::next(it);
    }
    std::multiset<ChainKey> shown;
    for (const ChainRemoval& r : m_plan.chain)
        shown.insert({r.slot.grantee.name, typeCode(r.slot.grantee.type), r.slot.object.name,
                      std::string(1, r.slot.letter()), r.grantor, r.slot.column});
    EXPECT_EQ(taken, shown) << "the grants the server took down the chain are those shown";

    EXPECT_EQ(bar.maximum, changes);
    EXPECT_EQ(bar.highest(), changes) << "one step per changed slot, never back";
    EXPECT_EQ(bar.position(), 0);
    EXPECT_FALSE(transaction.isActive());
    expectNothingOpen();
    EXPECT_EQ(store.privList.changeCount(), static_cast<int>(failures.size()))
        << "every slot not reported is saved, every reported one pending";
    for (const SlotFailure& f : failures) {
        const SlotKey& k = f.slot;
        EXPECT_TRUE(store.privList.current(k.grantee, k.object, k.kind)
                        .differsFrom(store.privList.saved(k.grantee, k.object, k.kind)))
            << k.grantee.name << " / " << k.object.name << " / " << k.letter() << ": " << f.message;
    }
    // Comes last because it replaces the store's contents with a fresh load.
    expectReloadEqualsSaved();
    return failures;
}

void SaveTest::runAsSysdba(std::initializer_list<std::string> statements) {
    db::Connection other;
    openAsSysdba(other, database);
    db::Transaction t(other);
    db::TransactionScope scope(t);
    // A warning fails the test but the statements go on; an exception leaves before the commit
    // below.
    for (const std::string& sql : statements) {
        const db::ServerWarnings warned = db::Statement::executeImmediate(t, sql, dialect);
        EXPECT_TRUE(warned.empty()) << sql << ": " << warned.message;
    }
    scope.commit();
}

std::set<Row> SaveTest::rows(const std::string& user, const std::string& object) {
    std::set<Row> result;
    for (const PrivilegeRow& r : allRows()) {
        // Names alone decide, so a user and a role of the same name both come back; the user type
        // in the Row tells them apart.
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
        SlotKey slot;
        PrivSlot current;
        std::string grantor;
    };
    std::vector<Pending> pending;
    for (const SlotKey& slot : store.privList.changedSlots()) {
        const PrivSlot current = store.privList.current(slot.grantee, slot.object, slot.kind);
        // The grantor's text is copied out because load() replaces the contents it was read from;
        // the slot is given this copy again before it is put back.
        pending.push_back({slot, current, std::string(current.grantor)});
    }
    const std::vector<std::string> saved = describeSaved(store.privList, false);
    load();
    // Compared before the pending edits return, since they would show up in the current copy.
    EXPECT_EQ(describeSaved(store.privList, true), saved) << "a reload gives the saved copy";
    for (Pending& p : pending) {
        p.current.grantor = p.grantor;
        store.privList.setCurrent(p.slot.grantee, p.slot.object, p.slot.kind, p.current);
    }
}

} // namespace wdx::test
