// Loading the catalogue and the privileges of the fixture database, through
// the server and through the embedded engine, checked against an
// independent read of RDB$USER_PRIVILEGES.
#include "attachment_probe.h"
#include "common/ascii_text.h"
#include "db/connection.h"
#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "privilege_rows.h"
#include "store/edit_rules.h"
#include "store/load/load.h"
#include "store/store_session.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>

using namespace wdx::store;
namespace db = wdx::db;
namespace test = wdx::test;

namespace {

// The defaults equal an empty slot of the store: not granted, no option, empty grantor. A pair
// without any row can therefore be compared with a default record.
struct ExpectedSlot {
    bool granted = false;
    bool grantOption = false;
    std::string grantor;
};
using ExpectedRecord = std::array<ExpectedSlot, KindCount>;

// What RDB$USER_PRIVILEGES holds, read row by row without the store: a
// record per grantee (name and kind) and object (name and type), names
// exactly as stored. Several rows of a slot give it the option if any has
// it, and the grantor first in name order among the rows of that option.
struct IndependentRead {
    // Both types belong to the key, since a user and a role, or two objects of different types,
    // may share a name.
    std::map<std::tuple<std::string, int, std::string, int>, ExpectedRecord> records;
    std::set<std::pair<std::string, int>> users;
    std::set<std::pair<std::string, ObjectType>> objects;
    // Counts every row, also those whose letter is unknown, so that a test can tell a real
    // comparison from one over an empty table.
    int rows = 0;

    explicit IndependentRead(const std::string& database) {
        for (const test::PrivilegeRow& row : test::readPrivilegeRows(database)) {
            ++rows;
            // Users and objects are noted before the privilege letter is looked at, so a row with
            // an unknown letter still makes its grantee and object expected in the store.
            users.insert({row.user, row.userType});
            objects.insert({row.object, static_cast<ObjectType>(row.objectType)});
            ExpectedRecord& record = records[{row.user, row.userType, row.object, row.objectType}];
            // The position of the letter is the index of the slot: S gives 0, X gives 5, O gives
            // 10. The order must match that of the store's kinds, because the matrix test compares
            // both sides by index. An empty privilege becomes a blank, which is not found and is
            // skipped.
            const auto slot =
                std::string("SIUDRXMGCLO").find(row.privilege.empty() ? ' ' : row.privilege[0]);
            if (slot == std::string::npos)
                continue;
            ExpectedSlot& s = record[slot];
            // 1 is the grant option and 2 the admin option of a membership; the store keeps both
            // as one flag.
            const bool option = row.grantOption == 1 || row.grantOption == 2;
            // A missing grantor reads as "-", which also takes part in the name order below.
            const std::string grantor = row.grantor.empty() ? "-" : row.grantor;
            // A row takes the slot if it is the first, if it brings the option the slot lacks, or
            // if it has the same option and an earlier grantor. With ALICE granting without the
            // option and BOB with it, BOB is kept whichever row comes first; if both give the
            // option, ALICE is.
            if (!s.granted || (option && !s.grantOption) ||
                (option == s.grantOption && wdx::common::compareNames(grantor, s.grantor) < 0))
                s = {true, option, grantor};
        }
    }
};

struct Source {
    const char* name;
    bool embedded;
};

// GoogleTest finds this through the namespace of Source and prints the name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const Source& s, std::ostream* os) {
    *os << s.name;
}

// Runs each test twice, once over the server and once over the embedded engine, with the same
// expectations for both.
class LoadTest : public testing::TestWithParam<Source> {
protected:
    void SetUp() override {
        // The embedded engine opens a copy named after the running test, while the server run uses
        // the shared fixture database. Tests here must therefore edit only the store and leave the
        // database as it is.
        database = GetParam().embedded ? copy.file() : test::serverDatabase("privs.fdb");
        test::openAsSysdba(connection, database);
        // Kept so that a test can later ask the server what this very connection still has open.
        attachment = test::attachmentId(connection);
    }

    void load() { loadStore(store); }

    PrivSlot slot(const char* user, const char* object, PrivilegeKind kind,
                  ObjectType userType = ObjectType::User) const {
        // The catalogue supplies the object's type, so callers pass only a name. An unknown name
        // is reported as a failure and then looked up by name alone, which avoids a null pointer
        // and lets the test go on.
        const CatalogueEntry* entry = store.objectCatalogue.find(object);
        EXPECT_NE(entry, nullptr) << object;
        return store.privList.current({user, userType}, entry ? entry->ref() : ObjectRef{object},
                                      kind);
    }

    test::WritableDatabase copy{testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::string database;
    StoreSession store;
    // These references point into store and must stay declared after it, since members are
    // initialised in the order of declaration.
    db::Connection& connection = store.connection();
    db::Transaction& transaction = store.transaction();
    std::int64_t attachment = 0;
};

// Gives the runs the suffixes Server and Embedded instead of 0 and 1. GoogleTest requires such
// names to be unique and made of letters and digits.
std::string describe(const testing::TestParamInfo<Source>& info) {
    return info.param.name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Fixture, LoadTest,
                         testing::Values(Source{"Server", false}, Source{"Embedded", true}),
                         describe);

// Compares in both directions: whatever the rows hold must be in the store, and whatever the store
// holds must come from a row, a role or a metadata class.
TEST_P(LoadTest, MatrixEqualsWhatTheSystemTableHolds) {
    load();
    const IndependentRead expected(database);
    // Guards against passing on an empty or wrong database, where the loops below would compare
    // next to nothing.
    ASSERT_GT(expected.rows, 100);

    std::set<std::pair<std::string, ObjectType>> catalogue;
    int previousType = -1;
    for (const CatalogueEntry& e : store.objectCatalogue.entries()) {
        // insert() reports false for a pair already present, which is how a duplicate shows. The
        // same name under another type is allowed.
        EXPECT_TRUE(catalogue.insert({e.name, e.type}).second) << "listed twice: " << e.name;
        EXPECT_GE(typeCode(e.type), previousType) << "catalogue is ordered by type first";
        previousType = typeCode(e.type);
    }
    // Beside the objects of the rows: every role and every metadata class;
    // the engine's row on no name is no object.
    for (const auto& object : expected.objects)
        EXPECT_EQ(catalogue.count(object), object.first.empty() ? 0u : 1u) << object.first;
    for (const DdlClass& c : ddlClasses())
        EXPECT_EQ(catalogue.count({std::string(c.objectName), c.type}), 1u) << c.objectName;
    // The reverse check: an entry that no row names is accepted only as a role or a metadata
    // class.
    for (const auto& [name, type] : catalogue) {
        EXPECT_TRUE(expected.objects.count({name, type}) || type == ObjectType::Role ||
                    isDdlClass(type))
            << name;
    }

    // Equal sizes, together with each grantee being found below, rule out both missing and surplus
    // ones.
    ASSERT_EQ(store.privList.grantees().size(), expected.users.size());
    for (const Grantee& user : store.privList.grantees()) {
        SCOPED_TRACE(user.name + " of type " + std::to_string(typeCode(user.type)));
        EXPECT_EQ(expected.users.count({user.name, typeCode(user.type)}), 1u);
        // Every grantee is checked against every object, not only the pairs that have rows, so a
        // privilege that landed on the wrong pair is caught too.
        for (const CatalogueEntry& object : store.objectCatalogue.entries()) {
            const auto found = expected.records.find(std::make_tuple(
                user.name, typeCode(user.type), object.name, typeCode(object.type)));
            const ExpectedRecord none{};
            const ExpectedRecord& want = found == expected.records.end() ? none : found->second;
            const Privilege record = store.privList.record(user, object.ref());
            for (std::size_t i = 0; i < KindCount; ++i) {
                SCOPED_TRACE(object.name + " kind " + std::to_string(i));
                const PrivSlot& got = record.current[i];
                EXPECT_EQ(got.granted, want[i].granted);
                EXPECT_EQ(got.grantOption, want[i].grantOption);
                EXPECT_EQ(std::string(got.grantor), want[i].grantor);
                // Straight after a load the current and saved states must be equal, since their
                // difference is what counts as a change.
                EXPECT_EQ(got, record.saved[i]);
            }
        }
    }
    EXPECT_EQ(store.privList.changeCount(), 0);
}

TEST_P(LoadTest, FixtureCasesLoadAsStored) {
    load();
    const PrivList& list = store.privList;

    // Two grantors of one privilege: granted once; a column grant: the slot of the object.
    EXPECT_TRUE(slot("CAROL", "T_ORDERS", PrivilegeKind::Select).granted);
    EXPECT_TRUE(slot("CAROL", "T_ORDERS", PrivilegeKind::Insert).grantOption);
    // With several grantors of one privilege, the one whose row carries the option is shown.
    EXPECT_EQ(slot("CAROL", "T_ORDERS", PrivilegeKind::Insert).grantor, "BOB");
    const ObjectRef orders{"T_ORDERS"};
    EXPECT_TRUE(slot("ERIN", "T_ORDERS", PrivilegeKind::Update).granted);
    // Column grants are reported only where the privilege does not cover the whole object: ERIN's
    // update gives a list, CAROL's select below gives null. The slot itself says granted in both
    // cases.
    const ColumnGrants* columns = list.columnGrants({"ERIN"}, orders, PrivilegeKind::Update);
    ASSERT_NE(columns, nullptr) << "granted on two columns only";
    EXPECT_EQ(*columns, (ColumnGrants{{"NOTE", false}, {"QTY", false}}));
    EXPECT_EQ(list.columnGrants({"CAROL"}, orders, PrivilegeKind::Select), nullptr);
    // Grantees keep their kinds; a role's row shows the role's own grants.
    struct Kind {
        const char* name;
        ObjectType type;
    } const kinds[] = {{"P_ORDER_COUNT", ObjectType::Procedure},
                       {"P_READER", ObjectType::Procedure},
                       {"TRG_SRC", ObjectType::Trigger},
                       {"R_AUDIT", ObjectType::Role}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        // Asked by name alone, the store looks for a user; the same name is found on the next line
        // once its type is given.
        EXPECT_FALSE(list.hasGrantee({k.name})) << "no user of that name";
        EXPECT_TRUE(slot(k.name, "T_ORDERS", PrivilegeKind::Select, k.type).granted);
    }
    // Names differing only in case are two users; a leading blank stays.
    EXPECT_TRUE(slot("Dave", "T_ORDERS", PrivilegeKind::Select).granted);
    EXPECT_FALSE(slot("DAVE", "T_ORDERS", PrivilegeKind::Select).granted);
    EXPECT_FALSE(list.hasGrantee({"dave"}));
    EXPECT_TRUE(slot("DAVE", " lead", PrivilegeKind::Select).granted);
    // Asks the list directly, because slot() would report the name without its blank as missing
    // from the catalogue.
    EXPECT_FALSE(list.current({"DAVE"}, {"lead"}, PrivilegeKind::Select).granted);
    ASSERT_NE(store.objectCatalogue.find(" lead"), nullptr);
    // System grants without grantor.
    EXPECT_EQ(slot("PUBLIC", "RDB$DATABASE", PrivilegeKind::Select).grantor, "-");
    // Quotes, blanks, lower case and umlauts as stored; Ö and ö are two users.
    for (PrivilegeKind k : {PrivilegeKind::Select, PrivilegeKind::Insert, PrivilegeKind::Update,
                            PrivilegeKind::Delete, PrivilegeKind::Reference})
        EXPECT_TRUE(slot("o'neil", "Order Lines", k).granted);
    EXPECT_TRUE(slot("o'neil", "p_lower case", PrivilegeKind::Execute).grantOption);
    EXPECT_TRUE(slot("Mary Ann", "O'Hara's", PrivilegeKind::Select).grantOption);
    // The names are UTF-8 bytes. Each hex escape ends before R or r, which are no hex digits; a
    // letter from A to F there would be read as part of the escape.
    EXPECT_TRUE(slot("J\xC3\x96RG", "T_ORDERS", PrivilegeKind::Reference).granted);
    EXPECT_FALSE(slot("J\xC3\x96RG", "T_ORDERS", PrivilegeKind::Delete).granted);
    EXPECT_TRUE(slot("j\xC3\xB6rg", "T_ORDERS", PrivilegeKind::Delete).granted);
    // Names at the length limit.
    const std::string umlauts = "\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96"
                                "\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C";
    // The user's name has 31 characters. The object's has 15 umlauts of two bytes each, 30 bytes,
    // the most that whole two-byte letters can fill within 31.
    EXPECT_TRUE(
        slot("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", umlauts.c_str(), PrivilegeKind::Select).granted);
    // A role membership and a sequence's usage are privileges of their own kinds.
    EXPECT_TRUE(slot("DAVE", "R_CLERK", PrivilegeKind::Member).granted);
    EXPECT_TRUE(slot("DAVE", "G_ORDER_ID", PrivilegeKind::Usage).granted);
    // The membership must not show in another slot of the same pair.
    EXPECT_FALSE(slot("DAVE", "R_CLERK", PrivilegeKind::Select).granted);
    // Stops the test here if the role is missing, since its entry is dereferenced below.
    ASSERT_NE(store.objectCatalogue.find("R_CLERK"), nullptr);
    EXPECT_EQ(store.objectCatalogue.find("r_clerk"), nullptr) << "catalogue names are exact";
    EXPECT_EQ(store.objectCatalogue.find("R_CLERK")->type, ObjectType::Role);
    EXPECT_EQ(store.objectCatalogue.find("G_ORDER_ID")->type, ObjectType::Generator);
    EXPECT_EQ(store.objectCatalogue.find("P_ORDER_COUNT")->type, ObjectType::Procedure);
    EXPECT_EQ(store.objectCatalogue.find("V_ORDER_SUMMARY")->type, ObjectType::Relation);
    EXPECT_TRUE(store.objectCatalogue.find("V_ORDER_SUMMARY")->view);
    EXPECT_FALSE(store.objectCatalogue.find("T_ORDERS")->view);
    // Nobody was granted this table, yet the rows of its owner's own rights bring it into the
    // catalogue.
    EXPECT_EQ(store.objectCatalogue.find("T_UNGRANTED")->type, ObjectType::Relation)
        << "owner's rows";
    // Every user answers for objects nobody granted them, with empty slots.
    for (const PrivSlot& s : list.record({"DAVE"}, orders).current) {
        EXPECT_FALSE(s.granted);
        EXPECT_TRUE(s.grantor.empty());
    }
}

TEST_P(LoadTest, FillersCopyCatalogueAndUsersInOrder) {
    load();
    // The stale entry shows that the filler replaces the list rather than adding to it; if it
    // stayed, the sizes would differ.
    ItemList objects{{"stale", 1}};
    fillObjectList(store, objects);
    ASSERT_EQ(objects.size(), store.objectCatalogue.entries().size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i].text, store.objectCatalogue.entries()[i].name);
        EXPECT_EQ(objects[i].value, typeCode(store.objectCatalogue.entries()[i].type));
    }
    ItemList users{{"stale", 1}};
    fillUserList(store, users);
    const std::vector<Grantee>& grantees = store.privList.grantees();
    ASSERT_EQ(users.size(), grantees.size());
    for (std::size_t i = 0; i < users.size(); ++i) {
        EXPECT_EQ(users[i].text, grantees[i].name);
        EXPECT_EQ(users[i].value, typeCode(grantees[i].type));
    }
}

TEST_P(LoadTest, HiddenSystemObjectsLeaveTheUsersObjectsOfEveryKind) {
    load();
    // Pairs the name with the type code, so that objects of one name but different types stay
    // distinct.
    const auto names = [](const ItemList& items) {
        std::set<std::pair<std::string, int>> set;
        for (const ListItem& item : items)
            set.insert({item.text, item.value});
        return set;
    };
    ItemList all;
    fillObjectList(store, all);
    ItemList shown{{"stale", 1}};
    fillObjectList(store, shown, SystemObjects::Hidden);
    const auto allNames = names(all);
    const auto shownNames = names(shown);

    // The engine's tables, character sets and collations are in the full list only.
    EXPECT_TRUE(allNames.count({"RDB$ROLES", typeCode(ObjectType::Relation)}));
    EXPECT_TRUE(allNames.count({"UTF8", typeCode(ObjectType::CharacterSet)}));
    EXPECT_FALSE(shownNames.count({"UTF8", typeCode(ObjectType::CharacterSet)}));
    // Only the first element spells out the pair type, and the braces after it take that type. The
    // plain codes are 0 for a relation, which includes views, and 5 for a procedure.
    for (const auto& entry : {std::pair<std::string, int>{"T_ORDERS", 0},
                              {"Order Lines", 0},
                              {"V_ORDER_SUMMARY", 0},
                              {" lead", 0},
                              {"P_ORDER_COUNT", 5},
                              {"p_lower case", 5},
                              {"G_ORDER_ID", typeCode(ObjectType::Generator)},
                              {"R_CLERK", typeCode(ObjectType::Role)},
                              {"SQL$TABLES", typeCode(ObjectType::DdlTables)},
                              {"SQL$DATABASE", typeCode(ObjectType::DdlDatabase)}})
        EXPECT_TRUE(shownNames.count(entry)) << entry.first;
    for (const auto& [name, type] : shownNames) {
        EXPECT_NE(type, typeCode(ObjectType::CharacterSet)) << name;
        EXPECT_NE(type, typeCode(ObjectType::Collation)) << name;
        // rfind() from position 0 can match only at the very start, so any result but 0, npos
        // included, means the name lacks the prefix.
        EXPECT_NE(name.rfind("RDB$", 0), 0U) << name;
        EXPECT_NE(name.rfind("MON$", 0), 0U) << name;
        EXPECT_NE(name.rfind("SEC$", 0), 0U) << name;
    }
    // What is shown keeps the catalogue's order.
    std::size_t at = 0;
    for (const ListItem& item : shown) {
        // The position only moves forward through the full list. With A, B, C in full and C, A
        // shown, C is found at 2, then A is sought from there, the end is reached and the check
        // fails.
        while (at < all.size() && (all[at].text != item.text || all[at].value != item.value))
            ++at;
        ASSERT_LT(at, all.size()) << item.text << " out of order";
    }
}

TEST_P(LoadTest, ReloadGivesTheSameStoreAndDropsEdits) {
    load();
    const std::size_t users = store.privList.grantees().size();
    const Grantee carol{"CAROL"};
    const ObjectRef orders{"T_ORDERS"};
    store.privList.setCurrent(carol, orders, PrivilegeKind::Delete, {true, false, "SYSDBA"});
    // A grantee added without any privilege is no change, so the count stays at 1 for the edit
    // above.
    store.privList.ensureGrantee({"NEWCOMER"});
    EXPECT_EQ(store.privList.changeCount(), 1);

    load();
    EXPECT_EQ(store.privList.grantees().size(), users);
    EXPECT_FALSE(store.privList.hasGrantee({"NEWCOMER"}));
    EXPECT_FALSE(store.privList.current(carol, orders, PrivilegeKind::Delete).granted);
    EXPECT_EQ(store.privList.changeCount(), 0);
    EXPECT_FALSE(transaction.isActive());
    // Asks the server itself about this connection, as the client's own flag on the line above
    // could not show a statement left open.
    EXPECT_EQ(test::openOnServer(database, attachment), test::OpenOnServer{})
        << "a load leaves no transaction or statement on the server";
}

// The load needs a transaction of its own and refuses with a logic_error when one is already
// running, before it replaces anything in the store.
TEST_P(LoadTest, ActiveTransactionMakesTheLoadFailWithoutTouchingIt) {
    load();
    const std::size_t users = store.privList.grantees().size();
    const int objects = store.objectCatalogue.count();
    transaction.start();
    EXPECT_THROW(loadStore(store), std::logic_error);
    EXPECT_TRUE(transaction.isActive()) << "the caller's transaction is left alone";
    EXPECT_EQ(store.privList.grantees().size(), users);
    EXPECT_EQ(store.objectCatalogue.count(), objects);
    // The caller has to end its transaction before a load can work again.
    transaction.rollback();
    load();
    EXPECT_EQ(store.privList.grantees().size(), users);
}

TEST(LoadFailure, ALostConnectionLeavesTheStoreAsItWasAndALaterLoadWorks) {
    StoreSession store;
    db::Connection& connection = store.connection();
    db::Transaction& transaction = store.transaction();
    test::openAsSysdba(connection, test::serverDatabase("privs.fdb"));
    loadStore(store);
    const std::size_t users = store.privList.grantees().size();
    const int objects = store.objectCatalogue.count();
    // A pending edit, by which the checks below can tell a store left alone from one that was
    // reloaded.
    store.privList.setCurrent({"CAROL"}, {"T_ORDERS"}, PrivilegeKind::Delete,
                              {true, false, "SYSDBA"});

    // The attachment is ended on the server while the client still believes it is open, so the
    // loss comes to light only inside the next load.
    test::killAttachment(test::serverDatabase("privs.fdb"), test::attachmentId(connection));

    EXPECT_THROW(loadStore(store), db::ServerError);
    EXPECT_FALSE(transaction.isActive());
    EXPECT_EQ(store.privList.grantees().size(), users) << "nothing half-loaded replaces the store";
    EXPECT_EQ(store.objectCatalogue.count(), objects);
    EXPECT_EQ(store.privList.changeCount(), 1) << "pending edits are not lost";

    // The dead connection has to be closed before it can be opened again, and closing it must not
    // throw.
    connection.close();
    connection.setLoginPrompt(test::loginAs("SYSDBA", "wrong"));
    EXPECT_THROW(connection.open(), db::ServerError);
    // A refused login leaves the loaded contents in place as well; the store does not depend on an
    // open connection.
    EXPECT_EQ(store.privList.grantees().size(), users);

    connection.setLoginPrompt(test::sysdbaLogin());
    connection.open();
    loadStore(store);
    EXPECT_EQ(store.privList.grantees().size(), users);
    // Only the load that succeeds drops the pending edit.
    EXPECT_EQ(store.privList.changeCount(), 0);
}

// The name is typed as alice, and the server folds a name without quotes to ALICE. The login is
// read back over the connection, so it matches the grantee names in the store, which are compared
// exactly.
TEST(ReadLogin, IsTheServersCurrentUserWhateverTheCaseTyped) {
    db::Connection connection;
    connection.setDatabaseName(test::serverDatabase("privs.fdb"));
    connection.setLoginPrompt(test::loginAs("alice", test::sysdbaPassword()));
    connection.open();
    const Login login = readLogin(connection);
    EXPECT_EQ(login.user, "ALICE");
    EXPECT_EQ(login.role, "") << "no role named at login";
    EXPECT_FALSE(login.isAdministrator());
}
