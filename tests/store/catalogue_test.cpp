// The object catalogue and the list fillers, on a store filled by hand.
#include "store/catalogue.h"
#include "store/load/load.h"
#include "store/store_session.h"

#include <gtest/gtest.h>

using namespace wdx::store;

// Seven adds leave six entries, since the second T_A relation is a duplicate of name and type. The
// procedure T_A stays, because the type is part of an object's identity.
TEST(ObjectCatalogue, ObjectsByTypeThenNameEachNameAndTypeOnce) {
    ObjectCatalogue catalogue;
    catalogue.add("T_B", ObjectType::Relation);
    catalogue.add("R_A", ObjectType::Role);
    catalogue.add("T_A", ObjectType::Procedure);
    catalogue.add("T_A", ObjectType::Relation);
    catalogue.add("T_A", ObjectType::Relation);
    catalogue.add("abc", ObjectType::Relation);
    catalogue.add("ABC", ObjectType::Relation);
    catalogue.sort();
    std::vector<std::pair<std::string, ObjectType>> listed;
    for (const CatalogueEntry& e : catalogue.entries())
        listed.emplace_back(e.name, e.type);
    // Type decides before name: relations, then procedures, then roles. Within the relations names
    // compare case-sensitively with capitals first, so abc follows T_B and is not merged with ABC.
    const std::vector<std::pair<std::string, ObjectType>> expected = {
        {"ABC", ObjectType::Relation},  {"T_A", ObjectType::Relation},
        {"T_B", ObjectType::Relation},  {"abc", ObjectType::Relation},
        {"T_A", ObjectType::Procedure}, {"R_A", ObjectType::Role},
    };
    EXPECT_EQ(listed, expected);
    ASSERT_NE(catalogue.find(ObjectRef{"T_A", ObjectType::Procedure}), nullptr);
    EXPECT_EQ(catalogue.find(ObjectRef{"T_A", ObjectType::Role}), nullptr);
    // Two entries are called T_A. A lookup without a type must settle on the same one each time,
    // here the relation, whose type sorts ahead of the procedure's.
    EXPECT_EQ(catalogue.find("T_A")->type, ObjectType::Relation)
        << "a name alone: the smallest code";
    EXPECT_EQ(catalogue.find("t_a"), nullptr);
}

// Neither the flag nor the name settles the answer alone: MON$STATEMENTS is a system object
// without the flag, while SQL$TABLES is not one despite its prefix, because its type is DdlTables.
// Character sets, collations and domains count as system whatever they are called. An empty name
// is accepted for DdlDatabase but makes a relation a system object.
TEST(ObjectCatalogue, SystemObjectsAreTheEnginesAndThoseThatHoldNothingGrantable) {
    struct Case {
        const char* name;
        ObjectType type;
        bool flagged;
        bool system;
    } const cases[] = {
        {"T_ORDERS", ObjectType::Relation, false, false},
        {"RDB$RELATIONS", ObjectType::Relation, true, true},
        {"MON$STATEMENTS", ObjectType::Relation, false, true},
        {"SEC$USERS", ObjectType::Relation, false, true},
        {"P_SHIP", ObjectType::Procedure, false, false},
        {"SEQ_ORDERS", ObjectType::Generator, false, false},
        {"SQL$DEFAULT", ObjectType::Generator, true, true},
        {"E_STOCK", ObjectType::Exception, false, false},
        {"F_TAX", ObjectType::Function, false, false},
        {"PK_BILLING", ObjectType::Package, false, false},
        {"R_CLERK", ObjectType::Role, false, false},
        {"RDB$ADMIN", ObjectType::Role, false, true},
        {"SQL$TABLES", ObjectType::DdlTables, false, false},
        {"SQL$DATABASE", ObjectType::DdlDatabase, false, false},
        {"UTF8", ObjectType::CharacterSet, false, true},
        {"UNICODE_CI", ObjectType::Collation, false, true},
        {"D_MONEY", ObjectType::Domain, false, true}, // no privilege of a domain can be granted
        {"", ObjectType::DdlDatabase, false, false},
        {"", ObjectType::Relation, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CatalogueEntry entry{c.name, c.type, c.flagged, false};
        EXPECT_EQ(isSystemObject(entry), c.system);
    }
}

TEST(Fillers, ObjectsInCatalogueOrderAndGranteesWithTheirKinds) {
    StoreSession store;
    // Both lists start with a stale item, so the checks for emptiness prove that a filler replaces
    // what the list held.
    ItemList objects{{"x", 1}};
    ItemList users{{"y", 2}};
    fillObjectList(store, objects);
    fillUserList(store, users);
    EXPECT_TRUE(objects.empty()) << "an empty store gives empty lists";
    EXPECT_TRUE(users.empty());

    store.objectCatalogue.add("T_A", ObjectType::Relation);
    store.objectCatalogue.add("RDB$PAGES", ObjectType::Relation);
    store.objectCatalogue.add("R1", ObjectType::Role);
    store.objectCatalogue.sort();
    // A grantee given by name alone is a user, so this call and the next make two grantees called
    // KIM.
    store.privList.ensureGrantee({"KIM"});
    store.privList.ensureGrantee({"KIM", ObjectType::Role});
    fillObjectList(store, objects);
    // Without a third argument system objects are listed too: T_A, RDB$PAGES and R1.
    EXPECT_EQ(objects.size(), 3u);
    // Filling the same list again must not append: hiding RDB$PAGES brings it from three items to
    // two.
    fillObjectList(store, objects, SystemObjects::Hidden);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].text, "T_A");
    EXPECT_EQ(objects[1].value, typeCode(ObjectType::Role));
    fillUserList(store, users);
    ASSERT_EQ(users.size(), 2u);
    // The item's value carries the type code, which is what tells the two KIM entries apart; the
    // user comes before the role.
    EXPECT_EQ(users[0].value, typeCode(ObjectType::User));
    EXPECT_EQ(users[1].value, typeCode(ObjectType::Role));
}
