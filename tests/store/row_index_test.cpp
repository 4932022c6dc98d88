// The rows of one side of a diff, each key (slot and grantor) once.
#include "store/script/row_index.h"

#include <gtest/gtest.h>

#include <string>

using namespace wdx::store;

namespace {

// An empty column means the whole table. The option is carried along but is no part of the key,
// which is the slot and the grantor.
PrivilegeRow row(const char* grantee, const char* object, PrivilegeKind kind, bool option,
                 const char* grantor, const char* column = "") {
    return {{{grantee, ObjectType::User}, {object, ObjectType::Relation}, kind, column},
            option,
            grantor};
}

TEST(RowIndex, EachKeyOnceTheLastRowOfAKeyStandingForItAndDroppedKeysGone) {
    const PrivilegeRows rows = {
        row("KIM", "T", PrivilegeKind::Select, false, "SYSDBA"),
        row("KIM", "T", PrivilegeKind::Select, true, "SYSDBA"), // the same key: it stands
        row("KIM", "T", PrivilegeKind::Select, false, "BOB"),   // another grantor
        row("KIM", "T", PrivilegeKind::Update, false, "SYSDBA", "QTY"),
        row("KIM", "T", PrivilegeKind::Update, false, "SYSDBA"), // the whole table
        row("LEE", "T", PrivilegeKind::Select, false, "SYSDBA"), // not compared
    };
    // One flag per row, in the order of rows: the last is false, so LEE's row is left out. Rows 0
    // and 1 share a key, so 1 stands and 0 is gone.
    RowIndex index(rows, {true, true, true, true, true, false});
    const struct {
        PrivilegeRow asked;
        std::size_t found;
    } cases[] = {
        {row("KIM", "T", PrivilegeKind::Select, false, "SYSDBA"), 1},
        {row("KIM", "T", PrivilegeKind::Select, true, "BOB"), 2},
        {row("KIM", "T", PrivilegeKind::Update, false, "SYSDBA", "QTY"), 3},
        {row("KIM", "T", PrivilegeKind::Update, true, "SYSDBA"), 4},
        {row("LEE", "T", PrivilegeKind::Select, false, "SYSDBA"), RowIndex::None},
        {row("KIM", "T2", PrivilegeKind::Select, false, "SYSDBA"), RowIndex::None},
        {row("kim", "T", PrivilegeKind::Select, false, "SYSDBA"), RowIndex::None},
    };
    // The first case asks without the option and still finds row 1, which has it. Case counts in
    // names here, so kim is not KIM.
    for (const auto& c : cases)
        EXPECT_EQ(index.find(c.asked), c.found)
            << c.asked.slot.grantee.name << " " << c.asked.slot.letter() << c.asked.slot.column
            << " by " << c.asked.grantor;
    std::vector<std::size_t> standing;
    // Turning each visited row back into its position shows both which rows are visited and that
    // they come in the order of the input.
    index.forEach([&](const PrivilegeRow& r) { standing.push_back(index.find(r)); });
    EXPECT_EQ(standing, (std::vector<std::size_t>{1, 2, 3, 4}));
    EXPECT_TRUE(index.at(1).grantOption);

    // rows[1] and rows[2] share a slot and differ in the grantor, so dropping by the slot alone
    // would lose both.
    index.drop(row("KIM", "T", PrivilegeKind::Select, false, "BOB"));
    EXPECT_FALSE(index.contains(rows[2]));
    EXPECT_TRUE(index.contains(rows[1])) << "another key of the same slot stays";
    standing.clear();
    index.forEach([&](const PrivilegeRow& r) { standing.push_back(index.find(r)); });
    EXPECT_EQ(standing, (std::vector<std::size_t>{1, 3, 4}));
}

TEST(RowIndex, ManyRowsFindThemselves) {
    PrivilegeRows rows;
    // The pair of i % 97 and i / 97 is different for each i, so no key repeats: row 100 is U3 on
    // T1, row 197 is U3 on T2.
    for (int i = 0; i < 5000; ++i)
        rows.push_back(row(("U" + std::to_string(i % 97)).c_str(),
                           ("T" + std::to_string(i / 97)).c_str(), PrivilegeKind::Select, false,
                           "SYSDBA"));
    const RowIndex index(rows, std::vector<bool>(rows.size(), true));
    for (std::size_t i = 0; i < rows.size(); ++i)
        ASSERT_EQ(index.find(rows[i]), i);
}

} // namespace
