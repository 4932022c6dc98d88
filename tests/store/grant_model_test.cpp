// The writer's model of the privilege rows keeps each privilege's rows
// apart: rows read for one letter never stand in for another's.
#include "store/grant_model.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace wdx::store;

namespace {

using Row = GrantModel::Row;

GrantStatement revoke(const std::string& grantee, int slot, const std::string& grantedBy = {}) {
    GrantStatement s;
    s.action = GrantStatement::Action::Revoke;
    s.slot = slot;
    s.objectName = "T";
    s.grantee = grantee;
    s.grantedBy = grantedBy;
    return s;
}

TEST(GrantModel, KnowsEachPrivilegeOfAnObjectOnlyOnceItsRowsAreRead) {
    const Row aliceS{"ALICE", ObjectType::User, 'S', true, "SYSDBA", ""};
    const Row bobS{"BOB", ObjectType::User, 'S', false, "ALICE", ""};
    const Row aliceI{"ALICE", ObjectType::User, 'I', true, "SYSDBA", ""};
    const Row bobI{"BOB", ObjectType::User, 'I', false, "ALICE", ""};
    GrantModel model;
    // Rows of other letters than those read are left out.
    model.addRows("T", "S", {aliceS, bobS, aliceI});
    EXPECT_TRUE(model.knows("T", 'S'));
    EXPECT_FALSE(model.knows("T", 'I'));
    EXPECT_FALSE(model.knows("U", 'S'));
    EXPECT_TRUE(model.rowsOf("T", "ALICE", ObjectType::User, 'I').empty());
    EXPECT_THROW(model.apply(revoke("ALICE", static_cast<int>(SlotIndex::Insert)), "SYSDBA"),
                 std::logic_error);

    // Read again with another letter: the rows of the letter known stay as they were.
    model.addRows("T", "SI", {aliceS, bobS, aliceI, bobI});
    EXPECT_EQ(model.rowsOf("T", "ALICE", ObjectType::User, 'S').size(), 1u);
    EXPECT_EQ(model.rowsOf("T", "BOB", ObjectType::User, 'I').size(), 1u);

    // ALICE's select goes, and with it what she passed on of select only.
    const GrantModel::Effect effect =
        model.apply(revoke("ALICE", static_cast<int>(SlotIndex::Select)), "SYSDBA");
    ASSERT_EQ(effect.chained.size(), 1u);
    EXPECT_EQ(effect.chained[0].grantee, "BOB");
    EXPECT_EQ(effect.chained[0].letter, 'S');
    EXPECT_EQ(model.rowsOf("T", "BOB", ObjectType::User, 'I').size(), 1u);
    EXPECT_EQ(model.rowsOf("T", "ALICE", ObjectType::User, 'I').size(), 1u);
}

} // namespace
