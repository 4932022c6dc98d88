// The writer's model of the privilege rows keeps each kind's rows apart:
// rows read for one letter never stand in for another's.
#include "store/write/grant_model.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace wdx::store;

namespace {

using Row = GrantModel::Row;

const ObjectRef T{"T"};
const ObjectRef R1{"R1", ObjectType::Role};

Row row(const char* grantee, const ObjectRef& object, PrivilegeKind kind, bool option,
        const char* grantor) {
    return {{{grantee}, object, kind, {}}, option, grantor};
}

GrantStatement revoke(const char* grantee, const ObjectRef& object, PrivilegeKind kind,
                      GrantStatement::Action action = GrantStatement::Action::Revoke) {
    GrantStatement s;
    s.action = action;
    s.slot = {{grantee}, object, kind, {}};
    return s;
}

TEST(GrantModel, KnowsEachKindOfAnObjectOnlyOnceItsRowsAreRead) {
    const Row aliceS = row("ALICE", T, PrivilegeKind::Select, true, "SYSDBA");
    const Row bobS = row("BOB", T, PrivilegeKind::Select, false, "ALICE");
    const Row aliceI = row("ALICE", T, PrivilegeKind::Insert, true, "SYSDBA");
    const Row bobI = row("BOB", T, PrivilegeKind::Insert, false, "ALICE");
    GrantModel model;
    // Rows of other letters than those read are left out.
    model.addRows(T, "S", {aliceS, bobS, aliceI});
    EXPECT_TRUE(model.knows(T, PrivilegeKind::Select));
    EXPECT_FALSE(model.knows(T, PrivilegeKind::Insert));
    EXPECT_FALSE(model.knows({"U"}, PrivilegeKind::Select));
    EXPECT_FALSE(model.knows({"T", ObjectType::Role}, PrivilegeKind::Select))
        << "another object of the same name";
    EXPECT_TRUE(model.rowsOf(T, {"ALICE"}, PrivilegeKind::Insert).empty());
    EXPECT_THROW(model.apply(revoke("ALICE", T, PrivilegeKind::Insert), "SYSDBA"),
                 std::logic_error);

    // Read again with another letter: the rows of the letter known stay as they were.
    model.addRows(T, "SI", {aliceS, bobS, aliceI, bobI});
    EXPECT_EQ(model.rowsOf(T, {"ALICE"}, PrivilegeKind::Select).size(), 1u);
    EXPECT_EQ(model.rowsOf(T, {"BOB"}, PrivilegeKind::Insert).size(), 1u);

    // ALICE's select goes, and with it what she passed on of select only.
    const GrantModel::Effect effect =
        model.apply(revoke("ALICE", T, PrivilegeKind::Select), "SYSDBA");
    ASSERT_EQ(effect.chained.size(), 1u);
    EXPECT_EQ(effect.chained[0], bobS);
    EXPECT_EQ(model.rowsOf(T, {"BOB"}, PrivilegeKind::Insert).size(), 1u);
    EXPECT_EQ(model.rowsOf(T, {"ALICE"}, PrivilegeKind::Insert).size(), 1u);
}

TEST(GrantModel, AMembershipsAdminOptionTakesTheMembershipsItGaveAlong) {
    // As measured: KIM holds R1 with admin option and made ALICE a member.
    const Row kim = row("KIM", R1, PrivilegeKind::Member, true, "SYSDBA");
    const Row alice = row("ALICE", R1, PrivilegeKind::Member, false, "KIM");
    for (const auto action :
         {GrantStatement::Action::Revoke, GrantStatement::Action::RevokeOption}) {
        GrantModel model;
        model.addRows(R1, "M", {kim, alice});
        const GrantModel::Effect effect =
            model.apply(revoke("KIM", R1, PrivilegeKind::Member, action), "SYSDBA");
        ASSERT_EQ(effect.chained.size(), 1u);
        EXPECT_EQ(effect.chained[0], alice);
        const auto left = model.rowsOf(R1, {"KIM"}, PrivilegeKind::Member);
        if (action == GrantStatement::Action::RevokeOption) {
            ASSERT_EQ(left.size(), 1u);
            EXPECT_FALSE(left[0].grantOption) << "the membership stays, without the option";
        } else {
            EXPECT_TRUE(left.empty());
        }
    }
}

} // namespace
