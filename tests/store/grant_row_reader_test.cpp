// Reading the privilege rows of many objects at once, by lookups of their
// names and by one pass over the table, checked against an independent read
// of every row of the fixture database.
#include "db/connection.h"
#include "db/transaction.h"
#include "privilege_rows.h"
#include "store/load/grant_row_reader.h"
#include "store/load/name_batch_query.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace wdx::store;
namespace db = wdx::db;
namespace test = wdx::test;

namespace {

// A row as the reader gives it: grantee, kind, object, object type, letter,
// option, grantor, column.
using Key = std::tuple<std::string, int, std::string, int, char, int, std::string, std::string>;

class GrantRowReaderTest : public testing::Test {
protected:
    void SetUp() override { test::openAsSysdba(connection, database); }

    // The rows of the objects whose letter is one of letters (empty: all).
    std::multiset<Key> expected(const std::vector<std::string>& objects,
                                const std::string& letters) const {
        const std::set<std::string> wanted(objects.begin(), objects.end());
        std::multiset<Key> rows;
        for (const test::PrivilegeRow& r : all) {
            const char letter = r.privilege.empty() ? ' ' : r.privilege[0];
            if (wanted.count(r.object) &&
                (letters.empty() || letters.find(letter) != std::string::npos))
                rows.insert({r.user, r.userType, r.object, r.objectType, letter,
                             r.grantOption == 1 || r.grantOption == 2 ? r.grantOption : 0,
                             r.grantor, r.field});
        }
        return rows;
    }

    std::multiset<Key> read(std::size_t objectCount, const std::vector<std::string>& objects,
                            const std::string& letters) {
        db::TransactionScope scope(transaction);
        GrantRowReader reader(connection, transaction, objectCount);
        std::multiset<Key> rows;
        const auto take = [&rows](const GrantRow& r) {
            rows.insert({std::string(r.user), typeCode(r.userType), std::string(r.object),
                         typeCode(r.objectType), r.letter, r.grantOption, std::string(r.grantor),
                         std::string(r.field)});
        };
        if (letters.empty())
            reader.readAll(objects, take);
        else
            reader.readLetters(objects, letters, take);
        scope.commit();
        return rows;
    }

    std::string database = test::serverDatabase("privs.fdb");
    std::vector<test::PrivilegeRow> all = test::readPrivilegeRows(database);
    db::Connection connection;
    db::Transaction transaction{connection};
};

TEST_F(GrantRowReaderTest, LookupsAndThePassOverTheTableGiveTheRowsOfExactlyTheObjectsAsked) {
    std::set<std::string> held;
    for (const test::PrivilegeRow& r : all)
        held.insert(r.object);
    ASSERT_TRUE(held.count("T_ORDERS") && held.count(" lead") && held.count("O'Hara's") &&
                held.count("T_UNGRANTED"));
    std::vector<std::string> objects;
    for (const std::string& name : held) {
        if (name != "T_UNGRANTED" && name != "Order Lines")
            objects.push_back(name);
    }
    // Names the database holds no rows of, some close to names it does: no
    // row of another object comes with them. So many that the lookups run
    // in several batches, the last one filled up.
    for (const char* near : {"t_orders", "lead", "O''Hara's", "T_ORDERS2", "T_UNGRANTE"})
        objects.push_back(near);
    const std::size_t size = static_cast<std::size_t>(NameBatchQuery::BatchSize);
    for (std::size_t i = 0; objects.size() < 2 * size + size / 2; ++i)
        objects.push_back("NOT_THERE_" + std::to_string(i));

    const struct {
        const char* what;
        std::size_t objectCount;
    } ways[] = {{"by name", std::numeric_limits<std::size_t>::max() / 4}, {"one pass", 1}};
    for (const auto& way : ways) {
        for (const std::string letters : {"", "S", "XS", "SIUDRX", "MG", "SIUDRXMGCLO"}) {
            SCOPED_TRACE(std::string(way.what) + ", letters \"" + letters + "\"");
            const std::multiset<Key> rows = read(way.objectCount, objects, letters);
            EXPECT_EQ(rows, expected(objects, letters));
            EXPECT_FALSE(rows.empty());
        }
    }
    // One object alone, and none.
    EXPECT_EQ(read(held.size(), {" lead"}, ""), expected({" lead"}, ""));
    EXPECT_TRUE(read(held.size(), {}, "S").empty());
}

TEST_F(GrantRowReaderTest, LettersBeyondThoseOfTheKindsAreMisuse) {
    db::TransactionScope scope(transaction);
    GrantRowReader reader(connection, transaction, 1);
    const auto none = [](const GrantRow&) {};
    EXPECT_THROW(reader.readLetters({"T_ORDERS"}, "", none), std::invalid_argument);
    EXPECT_THROW(reader.readLetters({"T_ORDERS"}, "SIUDRXMGCLOS", none), std::invalid_argument);
}

} // namespace
