// The load in two steps (store/load/staged_load.h) against the load in one,
// on every fixture database: the first view exact after step one, the whole
// store equal after step two, and the session as it was when a load ends
// before it finishes.
#include "attachment_probe.h"
#include "db/connection.h"
#include "db/errors.h"
#include "store/load/load.h"
#include "store/load/staged_load.h"
#include "store/store_session.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace wdx::store;
namespace db = wdx::db;
namespace test = wdx::test;

namespace {

// A record's slots, both copies, with their grantors' text.
using RecordContent = std::vector<std::tuple<bool, bool, std::string, bool>>;
// Puts both copies into one list, current before saved, each in its slot order. Two contents are
// therefore equal only if the slots agree position by position, pending edits included. The
// grantor goes in as a std::string, so the content owns its text.
RecordContent contentOf(const Privilege& record) {
    RecordContent content;
    for (const PrivSlots* copy : {&record.current, &record.saved}) {
        for (const PrivSlot& s : *copy)
            content.emplace_back(s.granted, s.grantOption, std::string(s.grantor), s.onColumns);
    }
    return content;
}

// Everything a list holds that a window or a save reads of it.
struct ListContent {
    std::vector<Grantee> grantees;
    std::map<std::pair<Grantee, ObjectRef>, RecordContent> records;
    std::map<std::tuple<Grantee, ObjectRef, int>, ColumnGrants> columns;
    std::map<std::tuple<Grantee, ObjectRef, int>, GrantorGrants> grantors;
    std::set<ObjectRef> objects;
    int changes = 0;
    // Compares the fields as declared: the order of the grantees counts, while the objects are a
    // set and their order does not. A field added here takes part without further code.
    bool operator==(const ListContent&) const = default;
};

ListContent contentOf(const PrivList& list) {
    ListContent content;
    content.grantees = list.grantees();
    // Column grants and grantors are asked only for pairs that have a record, so the content says
    // nothing of a pair that the walk does not visit.
    list.forEachRecord([&](const Grantee& grantee, const ObjectRef& object, const Privilege& p) {
        content.records[{grantee, object}] = contentOf(p);
        for (int k = 0; k < KindCount; ++k) {
            const auto kind = static_cast<PrivilegeKind>(k);
            // A null pointer means no column grants of this kind, and then no key is made. A list
            // that has the key and one that lacks it compare unequal.
            if (const ColumnGrants* columns = list.columnGrants(grantee, object, kind))
                content.columns[{grantee, object, k}] = *columns;
            const GrantorGrants grantors = list.grantorGrants(grantee, object, kind);
            if (!grantors.empty())
                content.grantors[{grantee, object, k}] = grantors;
        }
    });
    // Held in a local so that begin and end below come from the same container.
    const std::vector<ObjectRef> objects = list.objects();
    content.objects.insert(objects.begin(), objects.end());
    content.changes = list.changeCount();
    return content;
}

using CatalogueContent = std::vector<std::tuple<std::string, ObjectType, bool, bool>>;
// Keeps the entries in the catalogue's own order, so the same entries listed in another order
// count as different.
CatalogueContent contentOf(const ObjectCatalogue& catalogue) {
    CatalogueContent content;
    for (const CatalogueEntry& e : catalogue.entries())
        content.emplace_back(e.name, e.type, e.systemObject, e.view);
    return content;
}

// The parameter is the file name of a fixture database. Both sessions open the same database:
// whole is the reference, loaded in one step, and staged is only connected, ready for a test to
// start its own load.
class StagedLoadTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        database = test::serverDatabase(GetParam());
        test::openAsSysdba(staged.connection(), database);
        test::openAsSysdba(whole.connection(), database);
        loadStore(whole);
    }

    std::string database;
    StoreSession staged;
    StoreSession whole;
};

std::string describe(const testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    for (char& c : name) {
        // Test names may hold only letters, digits and underscores, so "privs-dialect1.fdb"
        // becomes "privs_dialect1_fdb". The cast is needed because isalnum is undefined for a
        // negative char.
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Fixtures, StagedLoadTest,
                         testing::Values("privs.fdb", "privs-dialect1.fdb", "kinds.fdb",
                                         "effective.fdb", "reach.fdb"),
                         describe);

TEST_P(StagedLoadTest, OutlineListsEveryGranteeAndTheObjectsOfTheRows) {
    // Constructing the load is step one, and the outline is in the session's lists from here on.
    // The object has to stay alive while they are looked at, because an unfinished load gives the
    // session back its earlier content when it is destroyed.
    const StagedLoad load(staged);
    std::set<std::string> outlineGrantees;
    for (const Grantee& g : staged.privList.grantees())
        outlineGrantees.insert(g.name);
    std::set<std::string> wholeGrantees;
    for (const Grantee& g : whole.privList.grantees())
        wholeGrantees.insert(g.name);
    EXPECT_EQ(outlineGrantees, wholeGrantees) << "every grantee name, once";
    EXPECT_EQ(staged.privList.recordCount(), 0u);

    std::set<std::string> outlineNames;
    for (const CatalogueEntry& e : staged.objectCatalogue.entries()) {
        outlineNames.insert(e.name);
        const CatalogueEntry* found = whole.objectCatalogue.find(e.ref());
        // An ASSERT, since the lines below dereference the pointer.
        ASSERT_NE(found, nullptr) << e.name << " is no object of the whole load";
        EXPECT_EQ(found->systemObject, e.systemObject) << e.name;
        EXPECT_EQ(found->view, e.view) << e.name;
    }
    std::set<std::string> wholeNames;
    for (const CatalogueEntry& e : whole.objectCatalogue.entries())
        wholeNames.insert(e.name);
    EXPECT_EQ(outlineNames, wholeNames) << "every object name, once";
    EXPECT_EQ(staged.login, whole.login);
}

// Runs the whole sequence once for each first view: outline, the rows of one name, the rest,
// finish. The list below calls front() and back() on the reference, so a fixture added to the
// suite needs at least one grantee and one object.
TEST_P(StagedLoadTest, FirstViewIsExactAndTheWholeLoadEqualsOneLoad) {
    // The first grantee and object listed, a role, a name of small letters
    // and one that the rows give no privilege kind of (a name with a blank
    // where the fixture has one).
    std::vector<std::pair<bool, std::string>> firsts = {
        {true, whole.privList.grantees().front().name},
        {true, whole.privList.grantees().back().name},
        {false, whole.objectCatalogue.entries().front().name},
        {false, whole.objectCatalogue.entries().back().name},
        {true, "PUBLIC"},
        {true, "Dave"},
        {false, "Order Lines"},
        {true, "NOBODY OF THAT NAME"},
    };
    for (const auto& [byGrantee, name] : firsts) {
        SCOPED_TRACE((byGrantee ? "grantee " : "object ") + name);
        // A new session each time, as a finished load leaves it full. It is declared before the
        // load that refers to it, and so outlives it.
        StoreSession session;
        test::openAsSysdba(session.connection(), database);
        StagedLoad load(session);
        if (byGrantee)
            load.readRowsOfGrantee(name);
        else
            load.readRowsOnObject(name);
        // What the first view shows is what one load holds there.
        session.privList.forEachRecord(
            [&](const Grantee& grantee, const ObjectRef& object, const Privilege& record) {
                EXPECT_EQ(byGrantee ? grantee.name : object.name, name);
                EXPECT_EQ(contentOf(record), contentOf(whole.privList.record(grantee, object)))
                    << grantee.name << " on " << object.name;
            });
        // The walk above finds records that are wrong or belong to another name; this one goes the
        // other way and finds records that the first view left out.
        whole.privList.forEachRecord([&](const Grantee& grantee, const ObjectRef& object,
                                         const Privilege& record) {
            if ((byGrantee ? grantee.name : object.name) == name) {
                EXPECT_EQ(contentOf(session.privList.record(grantee, object)), contentOf(record))
                    << grantee.name << " on " << object.name << " is missing";
            }
        });

        std::size_t told = 0;
        // Each report overwrites the last one, so told ends as the final count, which must match
        // rowsRead().
        load.readRest([&told](std::size_t rows) { told = rows; });
        // The reading transaction is already over before finish(), which therefore needs none to
        // put the result in place.
        EXPECT_FALSE(session.transaction().isActive());
        load.finish();
        EXPECT_EQ(told, load.rowsRead());
        EXPECT_TRUE(contentOf(session.privList) == contentOf(whole.privList));
        EXPECT_EQ(contentOf(session.objectCatalogue), contentOf(whole.objectCatalogue));
        EXPECT_EQ(session.login, whole.login);
    }
}

TEST(StagedLoad, ALoadThatDoesNotFinishLeavesTheSessionAsItWas) {
    const std::string database = test::serverDatabase("privs.fdb");
    StoreSession session;
    test::openAsSysdba(session.connection(), database);
    loadStore(session);
    // Leaves one pending edit in the store, so that the checks below can tell a session given back
    // from one merely loaded again: a fresh load would have a change count of 0.
    session.privList.setCurrent({"CAROL"}, {"T_ORDERS"}, PrivilegeKind::Delete,
                                {true, false, "SYSDBA"});
    const ListContent before = contentOf(session.privList);
    const CatalogueContent catalogueBefore = contentOf(session.objectCatalogue);
    {
        // Only the first view is read; the end of this block destroys the load without readRest()
        // or finish().
        StagedLoad load(session);
        load.readRowsOfGrantee("CAROL");
        EXPECT_EQ(session.privList.changeCount(), 0) << "the first view shows the load";
    }
    EXPECT_TRUE(contentOf(session.privList) == before) << "given back, its edit pending";
    EXPECT_EQ(contentOf(session.objectCatalogue), catalogueBefore);
    EXPECT_FALSE(session.transaction().isActive());

    // A lost connection while the rest is read: the same, and the error says so.
    {
        StagedLoad load(session);
        load.readRowsOfGrantee("CAROL");
        // Cuts off the session's own attachment between the two reads. The checks after this block
        // look only at the lists in memory, which need no connection.
        test::killAttachment(database, test::attachmentId(session.connection()));
        EXPECT_THROW(load.readRest(), db::ServerError);
        EXPECT_FALSE(session.transaction().isActive());
        EXPECT_THROW(load.finish(), std::logic_error) << "nothing half-read is taken";
    }
    EXPECT_TRUE(contentOf(session.privList) == before);
    EXPECT_EQ(session.privList.changeCount(), 1);
}

TEST(StagedLoad, AnActiveTransactionIsRefusedBeforeAnythingChanges) {
    StoreSession session;
    test::openAsSysdba(session.connection(), test::serverDatabase("privs.fdb"));
    session.transaction().start();
    // The braces matter: with parentheses the statement would declare a variable named session
    // instead of building a load from the existing one.
    EXPECT_THROW(StagedLoad{session}, std::logic_error);
    // The load must leave a transaction it did not start alone, so the test ends it itself.
    EXPECT_TRUE(session.transaction().isActive());
    session.transaction().rollback();
}
