// Loading the catalogue and the privileges of the fixture database, through
// the server and through the embedded engine, checked against an
// independent read of RDB$USER_PRIVILEGES.
#include "db/connection.h"
#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "store/u_wdx_load.h"
#include "store/u_wdx_state.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include <unistd.h>

using namespace wdx;

namespace {

std::string upperAscii(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

std::string trimmed(const std::string& s) {
    return std::string(TrimName(s));
}

struct ExpectedSlot {
    bool granted = false;
    bool grantOption = false;
    std::string grantor;
};
using ExpectedRecord = std::array<ExpectedSlot, 6>;

// What RDB$USER_PRIVILEGES holds, read row by row without the store.
struct IndependentRead {
    std::map<std::pair<std::string, std::string>, ExpectedRecord> records;
    std::set<std::string> users;
    std::set<std::string> objects;
    std::set<std::pair<std::string, int>> catalogue;
    int rows = 0;

    explicit IndependentRead(const std::string& database) {
        db::Connection c;
        test::openAsSysdba(c, database);
        db::Transaction t(c);
        db::TransactionScope scope(t);
        db::Statement s(c, t);
        s.addSql("select RDB$USER, RDB$RELATION_NAME, RDB$PRIVILEGE, RDB$GRANT_OPTION,");
        s.addSql("  RDB$GRANTOR, RDB$OBJECT_TYPE from RDB$USER_PRIVILEGES");
        for (s.execute(); !s.eof(); s.next()) {
            ++rows;
            const std::string user = upperAscii(trimmed(s.fieldAsText(0)));
            const std::string object = upperAscii(trimmed(s.fieldAsText(1)));
            users.insert(user);
            objects.insert(object);
            catalogue.insert({trimmed(s.fieldAsText(1)), static_cast<int>(s.fieldAsInt(5))});
            ExpectedRecord& record = records[{user, object}];
            const std::string letter = s.fieldAsText(2);
            const auto slot = std::string("SIUDRX").find(letter.empty() ? ' ' : letter[0]);
            if (slot == std::string::npos)
                continue;
            std::string grantor = trimmed(s.fieldAsText(4));
            record[slot] = {true, s.fieldAsText(3) == "1", grantor.empty() ? "-" : grantor};
        }
        scope.commit();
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
        store.DefaultDatabase = &connection;
        store.DefaultTransaction = &transaction;
    }

    void load() {
        LoadObjectCatalogue();
        LoadPrivileges();
        CompleteMatrix();
    }

    test::WritableDatabase copy{testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::string database;
    StoreModule store;
    db::Connection connection;
    db::Transaction transaction{connection};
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

    std::set<std::pair<std::string, int>> catalogue;
    int previousType = -1;
    for (const TCatalogueEntry& e : store.ObjectCatalogue.Entries()) {
        EXPECT_TRUE(catalogue.insert({e.Name, e.Type}).second) << "listed twice: " << e.Name;
        EXPECT_GE(e.Type, previousType) << "catalogue is ordered by type first";
        previousType = e.Type;
    }
    EXPECT_EQ(catalogue, expected.catalogue);

    ASSERT_EQ(store.PrivList.Count(), static_cast<int>(expected.users.size()));
    for (const TUserPriv* user : store.PrivList) {
        SCOPED_TRACE(user->UserName);
        EXPECT_EQ(expected.users.count(upperAscii(user->UserName)), 1u);
        ASSERT_EQ(user->Count(), static_cast<int>(expected.objects.size()))
            << "one record per distinct catalogue name";
        for (const TPrivilege* record : *user) {
            const auto key =
                std::make_pair(upperAscii(user->UserName), upperAscii(record->ObjectName));
            const auto found = expected.records.find(key);
            const ExpectedRecord none{};
            const ExpectedRecord& want = found == expected.records.end() ? none : found->second;
            for (std::size_t i = 0; i < 6; ++i) {
                SCOPED_TRACE(record->ObjectName + " slot " + std::to_string(i));
                const TPrivSlot& got = record->Current[i];
                EXPECT_EQ(got.Granted, want[i].granted);
                EXPECT_EQ(got.GrantOption, want[i].grantOption);
                EXPECT_EQ(std::string(got.Grantor.View()), want[i].grantor);
            }
        }
    }
    EXPECT_EQ(store.PrivList.ChangeCount(), 0);
}

TEST_P(LoadTest, FixtureCasesLoadAsStored) {
    load();
    TPrivList& list = store.PrivList;

    // Two grantors of one privilege: granted once; a column grant: the slot of the object.
    const TPrivilege* carol = list.FindPrivilege("CAROL", "T_ORDERS");
    ASSERT_NE(carol, nullptr);
    EXPECT_TRUE(carol->Current[si_Select].Granted);
    EXPECT_TRUE(carol->Current[si_Insert].GrantOption);
    EXPECT_EQ(carol->Current[si_Insert].Grantor.View(), "BOB");
    EXPECT_TRUE(list.FindPrivilege("erin", "t_orders")->Current[si_Update].Granted);
    // A procedure as grantee is a name like any user.
    EXPECT_TRUE(list.FindPrivilege("P_ORDER_COUNT", "T_ORDERS")->Current[si_Select].Granted);
    // System grants without grantor.
    EXPECT_EQ(list.FindPrivilege("PUBLIC", "RDB$DATABASE")->Current[si_Select].Grantor.View(), "-");
    // Quotes, blanks, lower case and umlauts as stored; Ö and ö are two users.
    const TPrivilege* oneil = list.FindPrivilege("o'neil", "Order Lines");
    ASSERT_NE(oneil, nullptr);
    for (int i : {si_Select, si_Insert, si_Update, si_Delete, si_Reference})
        EXPECT_TRUE(oneil->Current[i].Granted);
    EXPECT_TRUE(list.FindPrivilege("o'neil", "p_lower case")->Current[si_Execute].GrantOption);
    EXPECT_TRUE(list.FindPrivilege("Mary Ann", "O'Hara's")->Current[si_Select].GrantOption);
    EXPECT_TRUE(list.FindPrivilege("J\xC3\x96RG", "T_ORDERS")->Current[si_Reference].Granted);
    EXPECT_FALSE(list.FindPrivilege("J\xC3\x96RG", "T_ORDERS")->Current[si_Delete].Granted);
    EXPECT_TRUE(list.FindPrivilege("j\xC3\xB6rg", "T_ORDERS")->Current[si_Delete].Granted);
    // Names at the length limit.
    const std::string umlauts = "\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96"
                                "\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C";
    EXPECT_TRUE(
        list.FindPrivilege("ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", umlauts)->Current[si_Select].Granted);
    // A role membership and a sequence's usage: records without a granted slot,
    // listed in the catalogue with their own type codes.
    for (const char* object : {"R_CLERK", "G_ORDER_ID"}) {
        const TPrivilege* dave = list.FindPrivilege("DAVE", object);
        ASSERT_NE(dave, nullptr) << object;
        for (const TPrivSlot& s : dave->Current)
            EXPECT_FALSE(s.Granted) << object;
    }
    ASSERT_NE(store.ObjectCatalogue.Find("r_clerk"), nullptr);
    EXPECT_EQ(store.ObjectCatalogue.Find("r_clerk")->Type, 13);
    EXPECT_EQ(store.ObjectCatalogue.Find("G_ORDER_ID")->Type, 14);
    EXPECT_EQ(store.ObjectCatalogue.Find("P_ORDER_COUNT")->Type, ot_Procedure);
    EXPECT_EQ(store.ObjectCatalogue.Find("v_order_summary")->Type, ot_Relation);
    EXPECT_EQ(store.ObjectCatalogue.Find("T_UNGRANTED")->Type, ot_Relation) << "owner's rows";
    // Every user has an empty record for objects nobody granted them.
    const TPrivilege* daveOrders = list.FindPrivilege("DAVE", "T_ORDERS");
    ASSERT_NE(daveOrders, nullptr);
    for (const TPrivSlot& s : daveOrders->Current) {
        EXPECT_FALSE(s.Granted);
        EXPECT_TRUE(s.Grantor.Empty());
    }
}

TEST_P(LoadTest, FillersCopyCatalogueAndUsersInOrder) {
    load();
    TItemList objects{{"stale", 1}};
    FillObjectList(objects);
    ASSERT_EQ(objects.size(), store.ObjectCatalogue.Entries().size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i].Text, store.ObjectCatalogue.Entries()[i].Name);
        EXPECT_EQ(objects[i].Value, store.ObjectCatalogue.Entries()[i].Type);
    }
    TItemList users{{"stale", 1}};
    FillUserList(users);
    ASSERT_EQ(static_cast<int>(users.size()), store.PrivList.Count());
    for (std::size_t i = 0; i < users.size(); ++i) {
        EXPECT_EQ(users[i].Text, store.PrivList.Item(static_cast<int>(i))->UserName);
        EXPECT_EQ(users[i].Value, ot_UserMarker);
    }
}

TEST_P(LoadTest, ReloadGivesTheSameStoreAndDropsEdits) {
    load();
    const int users = store.PrivList.Count();
    TPrivilege* carol = store.PrivList.FindPrivilege("CAROL", "T_ORDERS");
    carol->Current[si_Delete].Granted = true;
    store.PrivList.EnsureUser("NEWCOMER");
    EXPECT_EQ(store.PrivList.ChangeCount(), 1);

    CompleteMatrix(); // keeps pending edits, gives the new user its records
    EXPECT_EQ(store.PrivList.ChangeCount(), 1);
    EXPECT_EQ(store.PrivList.FindUser("NEWCOMER")->Count(),
              store.PrivList.FindUser("CAROL")->Count());

    load();
    EXPECT_EQ(store.PrivList.Count(), users);
    EXPECT_EQ(store.PrivList.FindUser("NEWCOMER"), nullptr);
    EXPECT_FALSE(store.PrivList.FindPrivilege("CAROL", "T_ORDERS")->Current[si_Delete].Granted);
    EXPECT_EQ(store.PrivList.ChangeCount(), 0);
    EXPECT_FALSE(transaction.isActive());
}

TEST_P(LoadTest, ActiveTransactionMakesTheLoadFailWithoutTouchingIt) {
    transaction.start();
    EXPECT_THROW(LoadPrivileges(), db::UsageError);
    EXPECT_TRUE(transaction.isActive()) << "the caller's transaction is left alone";
    transaction.rollback();
    load();
    EXPECT_GT(store.PrivList.Count(), 0);
}

TEST(LoadFailure, LostConnectionEndsTheLoadAndALaterLoadWorks) {
    StoreModule store;
    db::Connection connection;
    db::Transaction transaction{connection};
    test::openAsSysdba(connection, test::serverDatabase("privs.fdb"));
    store.DefaultDatabase = &connection;
    store.DefaultTransaction = &transaction;
    LoadObjectCatalogue();
    LoadPrivileges();
    const int users = store.PrivList.Count();

    {
        // Another attachment cuts this one off, as a server shutdown would.
        db::Connection admin;
        test::openAsSysdba(admin, test::serverDatabase("privs.fdb"));
        db::Transaction t(admin);
        db::TransactionScope scope(t);
        db::Statement s(admin, t);
        s.addSql("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
        s.addSql("and MON$USER = 'SYSDBA' and MON$REMOTE_PID = ?");
        s.setParamInt(0, static_cast<std::int64_t>(getpid()));
        s.execute();
        scope.commit();
    }

    EXPECT_THROW(LoadPrivileges(), db::ServerError);
    EXPECT_FALSE(transaction.isActive());
    EXPECT_EQ(store.PrivList.Count(), 0) << "emptied before the read";

    // A failed open leaves the store as it is.
    connection.close();
    connection.setLoginPrompt(test::loginAs("SYSDBA", "wrong"));
    EXPECT_THROW(connection.open(), db::ServerError);
    EXPECT_EQ(store.PrivList.Count(), 0);

    connection.setLoginPrompt(test::sysdbaLogin());
    connection.open();
    LoadObjectCatalogue();
    LoadPrivileges();
    CompleteMatrix();
    EXPECT_EQ(store.PrivList.Count(), users);
}
