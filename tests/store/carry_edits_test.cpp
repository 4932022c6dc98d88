// The pending edits carried onto a fresh load of the same database.
#include "store/catalogue.h"
#include "store/load/carry_edits.h"
#include "store/privilege_list.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace wdx::store;

namespace {

GrantRow rowOf(std::string_view user, std::string_view object, char letter, int option,
               std::string_view grantor, ObjectType userType = ObjectType::User) {
    GrantRow r;
    r.user = user;
    r.userType = userType;
    r.object = object;
    r.letter = letter;
    r.grantOption = option;
    r.grantor = grantor;
    return r;
}

// What the database holds in both loads, and what it holds in each.
void putCommonRows(PrivList& list) {
    list.put(rowOf("CAROL", "T_ORDERS", 'S', 0, "BOB"));
    list.put(rowOf("R_CLERK", "T_ORDERS", 'S', 0, "SYSDBA", ObjectType::Role));
}

ObjectCatalogue catalogueOf(std::initializer_list<ObjectRef> objects) {
    ObjectCatalogue catalogue;
    for (const ObjectRef& o : objects)
        catalogue.add(o.name, o.type);
    catalogue.sort();
    return catalogue;
}

const ObjectRef Orders{"T_ORDERS"};
const ObjectRef Gone{"T_GONE"};
const ObjectRef Items{"T_ITEMS"};

} // namespace

TEST(CarryEdits, KeepsWhatTheFreshLoadStillAllowsAndSaysWhyTheRestWent) {
    const Login bob{"BOB", ""};
    PrivList before;
    putCommonRows(before);
    before.put(rowOf("DAVE", "T_ITEMS", 'S', 0, "BOB"));
    before.put(rowOf("R_OLD", "T_ORDERS", 'S', 0, "BOB", ObjectType::Role));
    // The edits, as BOB makes them.
    before.setCurrent({"DAVE"}, Orders, PrivilegeKind::Insert, {true, true, "BOB"});
    before.setCurrent({"NEWBIE"}, Orders, PrivilegeKind::Select, {true, false, "BOB"});
    before.setCurrent({"DAVE"}, Gone, PrivilegeKind::Delete, {true, false, "BOB"});
    before.setCurrent({"R_OLD", ObjectType::Role}, Orders, PrivilegeKind::Select,
                      {false, false, "BOB"});
    before.setCurrent({"CAROL"}, Orders, PrivilegeKind::Select, {false, false, "BOB"});
    before.setCurrent({"DAVE"}, Items, PrivilegeKind::Select, {false, false, "BOB"});
    before.setCurrent({"ERIN"}, Orders, PrivilegeKind::Update, {true, false, "BOB"});
    before.setCurrentColumns({"ERIN"}, Items, PrivilegeKind::Update, {{"QTY", false}}, "BOB");
    ASSERT_EQ(before.changeCount(), 8);

    // Meanwhile T_GONE and the role R_OLD were dropped, ALICE granted
    // CAROL's select anew (so BOB may no longer revoke it), someone revoked
    // DAVE's select on T_ITEMS and granted ERIN's update on T_ORDERS.
    PrivList fresh;
    putCommonRows(fresh);
    fresh.put(rowOf("CAROL", "T_ORDERS", 'S', 1, "ALICE"));
    fresh.put(rowOf("ERIN", "T_ORDERS", 'U', 0, "SYSDBA"));
    const ObjectCatalogue catalogue = catalogueOf({Orders, Items, {"R_CLERK", ObjectType::Role}});

    const SlotFailures dropped = carryEdits(before, fresh, catalogue, bob);
    std::map<std::string, std::string> why;
    for (const SlotFailure& f : dropped)
        why[f.slot.grantee.name + " " + f.slot.object.name + " " + f.slot.letter()] = f.message;
    EXPECT_EQ(why, (std::map<std::string, std::string>{
                       {"DAVE T_GONE D", "the relation T_GONE is no longer in the database"},
                       {"R_OLD T_ORDERS S", "the role R_OLD is no longer in the database"},
                       {"CAROL T_ORDERS S", "granted by ALICE: only ALICE, SYSDBA or a login with "
                                            "the role RDB$ADMIN can change it"},
                   }));

    // Kept: pending against what the database holds now, by the login.
    EXPECT_EQ(fresh.current({"DAVE"}, Orders, PrivilegeKind::Insert),
              (PrivSlot{true, true, "BOB"}));
    EXPECT_EQ(fresh.current({"NEWBIE"}, Orders, PrivilegeKind::Select),
              (PrivSlot{true, false, "BOB"}))
        << "a user exists whether the database grants it anything or not";
    EXPECT_FALSE(fresh.saved({"NEWBIE"}, Orders, PrivilegeKind::Select).granted);
    const ColumnGrants* columns = fresh.askedColumns({"ERIN"}, Items, PrivilegeKind::Update);
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(*columns, (ColumnGrants{{"QTY", false}}));
    // What the database already holds is no edit any more.
    EXPECT_EQ(fresh.changeCount(), 3);
    EXPECT_TRUE(fresh.current({"ERIN"}, Orders, PrivilegeKind::Update).granted);
    EXPECT_FALSE(fresh.current({"DAVE"}, Items, PrivilegeKind::Select).granted);
    // The edits dropped leave the fresh slots as loaded.
    EXPECT_EQ(fresh.current({"CAROL"}, Orders, PrivilegeKind::Select),
              (PrivSlot{true, true, "ALICE"}));
    EXPECT_TRUE(
        fresh.current({"R_CLERK", ObjectType::Role}, Orders, PrivilegeKind::Select).granted);
}

TEST(CarryEdits, TheRulesAreThoseOfTheNewLogin) {
    PrivList before;
    putCommonRows(before);
    before.setCurrent({"CAROL"}, Orders, PrivilegeKind::Select, {false, false, "SYSDBA"});
    before.setCurrent({"BOB"}, Orders, PrivilegeKind::Insert, {true, false, "SYSDBA"});
    const ObjectCatalogue catalogue = catalogueOf({Orders});

    // Logged in again as BOB: his own privileges are not his to change;
    // CAROL's select is his grant.
    PrivList fresh;
    putCommonRows(fresh);
    const SlotFailures dropped = carryEdits(before, fresh, catalogue, {"BOB", ""});
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].slot.grantee.name, "BOB");
    EXPECT_EQ(fresh.current({"CAROL"}, Orders, PrivilegeKind::Select),
              (PrivSlot{false, false, "BOB"}));
    EXPECT_EQ(fresh.changeCount(), 1);

    // Nothing pending, nothing carried.
    PrivList again;
    putCommonRows(again);
    PrivList none;
    EXPECT_TRUE(carryEdits(none, again, catalogue, {"SYSDBA", ""}).empty());
    EXPECT_EQ(again.changeCount(), 0);
}
