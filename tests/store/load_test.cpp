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
#include "store/load.h"
#include "store/store_module.h"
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

struct ExpectedSlot {
    bool granted = false;
    bool grantOption = false;
    std::string grantor;
};
using ExpectedRecord = std::array<ExpectedSlot, 6>;

// What RDB$USER_PRIVILEGES holds, read row by row without the store: a
// record per grantee (name and kind) and object, names exactly as stored.
// Several rows of a slot give it the grant option if any has it, and the
// grantor first in name order among the rows of that option.
struct IndependentRead {
    using Grantee = std::pair<std::string, int>;
    std::map<std::tuple<std::string, int, std::string>, ExpectedRecord> records;
    std::set<Grantee> users;
    std::set<std::string> objects;
    std::set<std::pair<std::string, ObjectType>> catalogue;
    int rows = 0;

    explicit IndependentRead(const std::string& database) {
        for (const test::PrivilegeRow& row : test::readPrivilegeRows(database)) {
            ++rows;
            users.insert({row.user, row.userType});
            objects.insert(row.object);
            catalogue.insert({row.object, static_cast<ObjectType>(row.objectType)});
            ExpectedRecord& record = records[{row.user, row.userType, row.object}];
            const auto slot =
                std::string("SIUDRX").find(row.privilege.empty() ? ' ' : row.privilege[0]);
            if (slot == std::string::npos)
                continue;
            ExpectedSlot& s = record[slot];
            const bool option = row.grantOption == 1;
            const std::string grantor = row.grantor.empty() ? "-" : row.grantor;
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

void PrintTo(const Source& s, std::ostream* os) {
    *os << s.name;
}

class LoadTest : public testing::TestWithParam<Source> {
protected:
    void SetUp() override {
        database = GetParam().embedded ? copy.file() : test::serverDatabase("privs.fdb");
        test::openAsSysdba(connection, database);
        store.defaultDatabase = &connection;
        store.defaultTransaction = &transaction;
        attachment = test::attachmentId(connection);
    }

    void load() {
        loadObjectCatalogue();
        loadPrivileges();
        completeMatrix();
    }

    test::WritableDatabase copy{testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::string database;
    StoreModule store;
    db::Connection connection;
    db::Transaction transaction{connection};
    std::int64_t attachment = 0;
};

std::string describe(const testing::TestParamInfo<Source>& info) {
    return info.param.name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Fixture, LoadTest,
                         testing::Values(Source{"Server", false}, Source{"Embedded", true}),
                         describe);

TEST_P(LoadTest, MatrixEqualsWhatTheSystemTableHolds) {
    load();
    const IndependentRead expected(database);
    ASSERT_GT(expected.rows, 100);

    std::set<std::pair<std::string, ObjectType>> catalogue;
    int previousType = -1;
    for (const CatalogueEntry& e : store.objectCatalogue.entries()) {
        EXPECT_TRUE(catalogue.insert({e.name, e.type}).second) << "listed twice: " << e.name;
        EXPECT_GE(typeCode(e.type), previousType) << "catalogue is ordered by type first";
        previousType = typeCode(e.type);
    }
    EXPECT_EQ(catalogue, expected.catalogue);

    ASSERT_EQ(store.privList.count(), static_cast<int>(expected.users.size()));
    for (const UserPriv* user : store.privList) {
        SCOPED_TRACE(user->userName + " of type " + std::to_string(typeCode(user->userType)));
        EXPECT_EQ(expected.users.count({user->userName, typeCode(user->userType)}), 1u);
        ASSERT_EQ(user->count(), static_cast<int>(expected.objects.size()))
            << "one record per distinct catalogue name";
        for (const Privilege* record : *user) {
            const auto key =
                std::make_tuple(user->userName, typeCode(user->userType), record->objectName);
            const auto found = expected.records.find(key);
            const ExpectedRecord none{};
            const ExpectedRecord& want = found == expected.records.end() ? none : found->second;
            for (std::size_t i = 0; i < 6; ++i) {
                SCOPED_TRACE(record->objectName + " slot " + std::to_string(i));
                const PrivSlot& got = record->current[i];
                EXPECT_EQ(got.granted, want[i].granted);
                EXPECT_EQ(got.grantOption, want[i].grantOption);
                EXPECT_EQ(std::string(got.grantor.view()), want[i].grantor);
            }
        }
    }
    EXPECT_EQ(store.privList.changeCount(), 0);
}

TEST_P(LoadTest, FixtureCasesLoadAsStored) {
    load();
    PrivList& list = store.privList;

    // Two grantors of one privilege: granted once; a column grant: the slot of the object.
    const Privilege* carol = list.findPrivilege("CAROL", "T_ORDERS");
    ASSERT_NE(carol, nullptr);
    EXPECT_TRUE(carol->current[SlotIndex::Select].granted);
    EXPECT_TRUE(carol->current[SlotIndex::Insert].grantOption);
    EXPECT_EQ(carol->current[SlotIndex::Insert].grantor.view(), "BOB");
    const Privilege* erin = list.findPrivilege("ERIN", "T_ORDERS");
    EXPECT_TRUE(erin->current[SlotIndex::Update].granted);
    const ColumnGrants* columns = list.columnGrants(*erin, static_cast<int>(SlotIndex::Update));
    ASSERT_NE(columns, nullptr) << "granted on two columns only";
    EXPECT_EQ(*columns, (ColumnGrants{{"NOTE", false}, {"QTY", false}}));
    EXPECT_EQ(list.columnGrants(*carol, static_cast<int>(SlotIndex::Select)), nullptr);
    // Grantees keep their kinds.
    struct Kind {
        const char* name;
        ObjectType type;
    } const kinds[] = {{"P_ORDER_COUNT", ObjectType::Procedure},
                       {"P_READER", ObjectType::Procedure},
                       {"TRG_SRC", ObjectType::Trigger},
                       {"R_AUDIT", ObjectType::Role}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(list.findUser(k.name), nullptr) << "no user of that name";
        const Privilege* record = list.findPrivilege(k.name, "T_ORDERS", k.type);
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(record->current[SlotIndex::Select].granted);
    }
    // Names differing only in case are two users; a leading blank stays.
    EXPECT_TRUE(list.findPrivilege("Dave", "T_ORDERS")->current[SlotIndex::Select].granted);
    EXPECT_FALSE(list.findPrivilege("DAVE", "T_ORDERS")->current[SlotIndex::Select].granted);
    EXPECT_EQ(list.findUser("dave"), nullptr);
    ASSERT_NE(list.findPrivilege("DAVE", " lead"), nullptr);
    EXPECT_TRUE(list.findPrivilege("DAVE", " lead")->current[SlotIndex::Select].granted);
    EXPECT_EQ(list.findPrivilege("DAVE", "lead"), nullptr);
    ASSERT_NE(store.objectCatalogue.find(" lead"), nullptr);
    // System grants without grantor.
    EXPECT_EQ(
        list.findPrivilege("PUBLIC", "RDB$DATABASE")->current[SlotIndex::Select].grantor.view(),
        "-");
    // Quotes, blanks, lower case and umlauts as stored; Ö and ö are two users.
    const Privilege* oneil = list.findPrivilege("o'neil", "Order Lines");
    ASSERT_NE(oneil, nullptr);
    for (SlotIndex i : {SlotIndex::Select, SlotIndex::Insert, SlotIndex::Update, SlotIndex::Delete,
                        SlotIndex::Reference})
        EXPECT_TRUE(oneil->current[i].granted);
    EXPECT_TRUE(
        list.findPrivilege("o'neil", "p_lower case")->current[SlotIndex::Execute].grantOption);
    EXPECT_TRUE(list.findPrivilege("Mary Ann", "O'Hara's")->current[SlotIndex::Select].grantOption);
    EXPECT_TRUE(
        list.findPrivilege("J\xC3\x96RG", "T_ORDERS")->current[SlotIndex::Reference].granted);
    EXPECT_FALSE(list.findPrivilege("J\xC3\x96RG", "T_ORDERS")->current[SlotIndex::Delete].granted);
    EXPECT_TRUE(list.findPrivilege("j\xC3\xB6rg", "T_ORDERS")->current[SlotIndex::Delete].granted);
    // Names at the length limit.
    const std::string umlauts = "\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96"
                                "\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C";
    EXPECT_TRUE(list.findPrivilege("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", umlauts)
                    ->current[SlotIndex::Select]
                    .granted);
    // A role membership and a sequence's usage: records without a granted slot,
    // listed in the catalogue with their own type codes.
    for (const char* object : {"R_CLERK", "G_ORDER_ID"}) {
        const Privilege* dave = list.findPrivilege("DAVE", object);
        ASSERT_NE(dave, nullptr) << object;
        for (const PrivSlot& s : dave->current)
            EXPECT_FALSE(s.granted) << object;
    }
    ASSERT_NE(store.objectCatalogue.find("R_CLERK"), nullptr);
    EXPECT_EQ(store.objectCatalogue.find("r_clerk"), nullptr) << "catalogue names are exact";
    EXPECT_EQ(store.objectCatalogue.find("R_CLERK")->type, ObjectType::Role);
    EXPECT_EQ(store.objectCatalogue.find("G_ORDER_ID")->type, ObjectType::Generator);
    EXPECT_EQ(store.objectCatalogue.find("P_ORDER_COUNT")->type, ObjectType::Procedure);
    EXPECT_EQ(store.objectCatalogue.find("V_ORDER_SUMMARY")->type, ObjectType::Relation);
    EXPECT_EQ(store.objectCatalogue.find("T_UNGRANTED")->type, ObjectType::Relation)
        << "owner's rows";
    // Every user has an empty record for objects nobody granted them.
    const Privilege* daveOrders = list.findPrivilege("DAVE", "T_ORDERS");
    ASSERT_NE(daveOrders, nullptr);
    for (const PrivSlot& s : daveOrders->current) {
        EXPECT_FALSE(s.granted);
        EXPECT_TRUE(s.grantor.isEmpty());
    }
}

TEST_P(LoadTest, FillersCopyCatalogueAndUsersInOrder) {
    load();
    ItemList objects{{"stale", 1}};
    fillObjectList(objects);
    ASSERT_EQ(objects.size(), store.objectCatalogue.entries().size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i].text, store.objectCatalogue.entries()[i].name);
        EXPECT_EQ(objects[i].value, typeCode(store.objectCatalogue.entries()[i].type));
    }
    ItemList users{{"stale", 1}};
    fillUserList(users);
    ASSERT_EQ(static_cast<int>(users.size()), store.privList.count());
    for (std::size_t i = 0; i < users.size(); ++i) {
        EXPECT_EQ(users[i].text, store.privList.item(static_cast<int>(i))->userName);
        EXPECT_EQ(users[i].value, typeCode(ObjectType::UserMarker));
    }
}

TEST_P(LoadTest, HiddenSystemObjectsLeaveOnlyUserRelationsAndProcedures) {
    load();
    const auto names = [](const ItemList& items) {
        std::set<std::pair<std::string, int>> set;
        for (const ListItem& item : items)
            set.insert({item.text, item.value});
        return set;
    };
    ItemList all;
    fillObjectList(all);
    ItemList shown{{"stale", 1}};
    fillObjectList(shown, SystemObjects::Hidden);
    const auto allNames = names(all);
    const auto shownNames = names(shown);

    // The engine's tables and the grants of other kinds are in the full list.
    EXPECT_TRUE(allNames.count({"RDB$ROLES", typeCode(ObjectType::Relation)}));
    EXPECT_TRUE(allNames.count({"G_ORDER_ID", typeCode(ObjectType::Generator)}));
    for (const auto& entry : {std::pair<std::string, int>{"T_ORDERS", 0},
                              {"Order Lines", 0},
                              {"V_ORDER_SUMMARY", 0},
                              {" lead", 0},
                              {"P_ORDER_COUNT", 5},
                              {"p_lower case", 5}})
        EXPECT_TRUE(shownNames.count(entry)) << entry.first;
    for (const auto& [name, type] : shownNames) {
        EXPECT_TRUE(type == 0 || type == 5) << name << " of type " << type;
        EXPECT_NE(name.rfind("RDB$", 0), 0U) << name;
        EXPECT_NE(name.rfind("MON$", 0), 0U) << name;
        EXPECT_NE(name.rfind("SEC$", 0), 0U) << name;
    }
    // What is shown keeps the catalogue's order.
    std::size_t at = 0;
    for (const ListItem& item : shown) {
        while (at < all.size() && (all[at].text != item.text || all[at].value != item.value))
            ++at;
        ASSERT_LT(at, all.size()) << item.text << " out of order";
    }
}

TEST_P(LoadTest, ReloadGivesTheSameStoreAndDropsEdits) {
    load();
    const int users = store.privList.count();
    Privilege* carol = store.privList.findPrivilege("CAROL", "T_ORDERS");
    carol->current[SlotIndex::Delete].granted = true;
    store.privList.ensureUser("NEWCOMER");
    EXPECT_EQ(store.privList.changeCount(), 1);

    completeMatrix(); // keeps pending edits, gives the new user its records
    EXPECT_EQ(store.privList.changeCount(), 1);
    EXPECT_EQ(store.privList.findUser("NEWCOMER")->count(),
              store.privList.findUser("CAROL")->count());

    load();
    EXPECT_EQ(store.privList.count(), users);
    EXPECT_EQ(store.privList.findUser("NEWCOMER"), nullptr);
    EXPECT_FALSE(
        store.privList.findPrivilege("CAROL", "T_ORDERS")->current[SlotIndex::Delete].granted);
    EXPECT_EQ(store.privList.changeCount(), 0);
    EXPECT_FALSE(transaction.isActive());
    EXPECT_EQ(test::openOnServer(database, attachment), test::OpenOnServer{})
        << "a load leaves no transaction or statement on the server";
}

TEST_P(LoadTest, ActiveTransactionMakesTheLoadFailWithoutTouchingIt) {
    load();
    const int users = store.privList.count();
    const int objects = store.objectCatalogue.count();
    transaction.start();
    EXPECT_THROW(loadPrivileges(), std::logic_error);
    EXPECT_THROW(loadObjectCatalogue(), std::logic_error);
    EXPECT_TRUE(transaction.isActive()) << "the caller's transaction is left alone";
    EXPECT_EQ(store.privList.count(), users);
    EXPECT_EQ(store.objectCatalogue.count(), objects);
    transaction.rollback();
    load();
    EXPECT_EQ(store.privList.count(), users);
}

TEST(LoadFailure, LostConnectionEndsTheLoadAndALaterLoadWorks) {
    StoreModule store;
    db::Connection connection;
    db::Transaction transaction{connection};
    test::openAsSysdba(connection, test::serverDatabase("privs.fdb"));
    store.defaultDatabase = &connection;
    store.defaultTransaction = &transaction;
    loadObjectCatalogue();
    loadPrivileges();
    const int users = store.privList.count();

    test::killAttachment(test::serverDatabase("privs.fdb"), test::attachmentId(connection));

    EXPECT_THROW(loadPrivileges(), db::ServerError);
    EXPECT_FALSE(transaction.isActive());
    EXPECT_EQ(store.privList.count(), 0) << "emptied before the read";

    // A failed open leaves the store as it is.
    connection.close();
    connection.setLoginPrompt(test::loginAs("SYSDBA", "wrong"));
    EXPECT_THROW(connection.open(), db::ServerError);
    EXPECT_EQ(store.privList.count(), 0);

    connection.setLoginPrompt(test::sysdbaLogin());
    connection.open();
    loadObjectCatalogue();
    loadPrivileges();
    completeMatrix();
    EXPECT_EQ(store.privList.count(), users);
}
