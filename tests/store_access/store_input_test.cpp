// The computation fed from the store, on the effective-privileges fixture:
// with nothing pending it answers as it does from the rows the loader reads
// (whose answers the server oracle checks), for the whole input and for the
// scope of one user, one object or one cell; after an edit, what holds now
// stays, and what will hold after saving changes as the save would.
#include "canonical.h"

#include "db/connection.h"
#include "db/transaction.h"
#include "effective/access_reader.h"
#include "effective/access_text.h"
#include "store/catalogue.h"
#include "store/load/load.h"
#include "store/privilege_list.h"
#include "store_access/store_input.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <memory>

using namespace wdx;
using namespace wdx::store_access;
using checks::canonical;
using effective::Login;
using effective::ObjectType;
using effective::PrivilegeKind;

namespace {

// PUBLIC is asked about like a user, and SYSDBA stands for the one who sees everything.
const std::vector<std::string> FixtureUsers{"OWEN", "ADA", "KIM",    "LEE",   "NIA",
                                            "PIA",  "TOM", "SYSDBA", "PUBLIC"};

store::ObjectRef storeRef(const effective::DbObject& o) {
    return {o.name, static_cast<store::ObjectType>(effective::typeCode(o.type))};
}

// The connection, the index built from the database's rows and the objects are read once and
// shared by the tests of a suite. The list is a plain member, and googletest makes a new fixture
// object for each test, so an edit in one test never reaches another.
class StoreInput : public ::testing::Test {
protected:
    // PendingEdit inherits this, so it runs once for each of the two suites and fills the pointers
    // again after the first suite has deleted its own.
    static void SetUpTestSuite() {
        s_connection = new db::Connection;
        wdx::test::openAsSysdba(*s_connection, wdx::test::serverDatabase("effective.fdb"));
        // The reference the tests compare with: it is built by the reader straight from the
        // database and never passes through the store's list.
        s_database = new effective::AccessIndex(effective::readAccessInput(*s_connection));
        s_objects = new effective::AccessInput(effective::readAccessObjects(*s_connection));
    }
    static void TearDownTestSuite() {
        delete s_objects;
        delete s_database;
        delete s_connection;
    }

    void SetUp() override { load(); }

    // The store as the window loads it.
    void load() {
        store::ObjectCatalogue catalogue;
        db::Transaction transaction(*s_connection);
        db::TransactionScope scope(transaction);
        store::loadContent(list, catalogue, *s_connection, transaction);
        scope.commit();
    }

    // The list is read anew at each call, so a test edits first and asks for the indexes
    // afterwards. SYSDBA is also the user the suite's connection is opened as.
    AccessIndexes indexes(const AccessScope& scope) const {
        return storeAccessIndexes(list, *s_objects, "SYSDBA", scope);
    }
    const effective::AccessIndex& database() const { return *s_database; }

    store::PrivList list;

    static db::Connection* s_connection;
    static effective::AccessIndex* s_database;
    static effective::AccessInput* s_objects;
};

db::Connection* StoreInput::s_connection = nullptr;
effective::AccessIndex* StoreInput::s_database = nullptr;
effective::AccessInput* StoreInput::s_objects = nullptr;

// The rows from the database give the expected answer once, and both the full input and the narrow
// scope are held against it, so a failure tells whether the store's rows or the scope is at fault.
TEST_F(StoreInput, WithNothingPendingEveryScopeAnswersAsTheDatabasesRows) {
    const AccessIndexes all = indexes(AccessScope::all());
    EXPECT_FALSE(all.pending());
    for (const std::string& user : FixtureUsers) {
        const AccessIndexes scoped = indexes(AccessScope::ofUser(user));
        for (const Login& login : checks::loginsOf(database(), user)) {
            const auto expected = canonical(effective::effectivePrivileges(database(), login));
            const std::string what = user + " role " + login.role + (login.anyRole ? " any" : "");
            EXPECT_EQ(canonical(effective::effectivePrivileges(*all.now, login)), expected) << what;
            EXPECT_EQ(canonical(effective::effectivePrivileges(*scoped.now, login)), expected)
                << what;
        }
    }
    for (const effective::DbObject& o : database().objects()) {
        const effective::NameKey key{o.name, o.type};
        const auto expected = canonical(effective::whoMay(database(), key));
        EXPECT_EQ(canonical(effective::whoMay(*all.now, key)), expected) << o.name;
        // The indexes are a temporary that lives until the end of the full expression; canonical
        // returns strings of its own, so nothing points into them afterwards.
        EXPECT_EQ(
            canonical(effective::whoMay(*indexes(AccessScope::ofObject(storeRef(o))).now, key)),
            expected)
            << o.name;
    }
}

// Walks the cells the database index reports as held and explains each from a scope built for that
// one cell. Rights nobody holds are not asked about here.
TEST_F(StoreInput, TheChainOfEveryHeldCellIsTheSameFromTheStore) {
    for (const std::string& user : FixtureUsers) {
        const Login login = Login::withAnyRole(user);
        const effective::UserPrivileges view = effective::effectivePrivileges(database(), login);
        // Relations and roles are compared for every fixture user, other types only for KIM and
        // LEE: a procedure held by TOM would be skipped, the same one held by KIM compared.
        for (const effective::Holding& h : view.holdings) {
            // The administrators hold everything; their chains are one step.
            if (h.objectType != ObjectType::Relation && h.objectType != ObjectType::Role &&
                user != "KIM" && user != "LEE")
                continue;
            const effective::NameKey key{h.object, h.objectType};
            const store::ObjectRef ref{h.object,
                                       static_cast<store::ObjectType>(typeCode(h.objectType))};
            const AccessIndexes cell = indexes(AccessScope::ofCell(user, ref));
            EXPECT_EQ(canonical(effective::explain(*cell.now, login, key, h.privilege, h.column)),
                      canonical(effective::explain(database(), login, key, h.privilege, h.column)))
                << user << " " << h.object << " " << kindInfo(h.privilege).letter << " "
                << h.column;
        }
    }
}

// One edit of the store's current copy and what it changes for one login.
struct PendingCase {
    // Becomes the last part of the test's name.
    const char* name;
    // A plain function pointer: a lambda converts to it only without captures, so an edit works
    // with its argument and with constants such as Orders.
    void (*edit)(store::PrivList&);
    Login login;
    const char* object;
    PrivilegeKind privilege;
    // Empty for the relation as a whole.
    const char* column;
    // Has to agree with the grants in the fixture database, whatever the edit does; only heldAfter
    // depends on the edit.
    bool heldNow;
    bool heldAfter;
};

// googletest finds this by the argument's namespace and prints the name in place of the bytes of
// the struct, so it must stay beside PendingCase.
void PrintTo(const PendingCase& c, std::ostream* os) {
    *os << c.name;
}

const store::ObjectRef Orders{"ORDERS"};
const store::ObjectRef Shipments{"SHIPMENTS"};

// StoreInput is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class PendingEdit : public StoreInput, public ::testing::WithParamInterface<PendingCase> {};

// One edit is checked through three scopes, the full input, the user and the cell, and each must
// give the same two answers.
TEST_P(PendingEdit, NowStaysAsLoadedAndAfterSavingFollowsTheSave) {
    const PendingCase& c = GetParam();
    c.edit(list);
    // An edit that matched what is already saved would change nothing and prove nothing.
    ASSERT_GT(list.changeCount(), 0);
    for (const AccessScope& scope :
         {AccessScope::all(), AccessScope::ofUser(c.login.user),
          AccessScope::ofCell(c.login.user, {c.object, store::ObjectType::Relation})}) {
        const AccessIndexes both = indexes(scope);
        ASSERT_TRUE(both.pending());
        // The user's whole view is compared, not just the edited cell, so even the cell scope has
        // to keep all that the user holds now.
        EXPECT_EQ(canonical(effective::effectivePrivileges(*both.now, c.login)),
                  canonical(effective::effectivePrivileges(database(), c.login)));
        // Puts the case's question to either index, so the two checks below differ only in the
        // state they ask.
        const auto heldIn = [&](const effective::AccessIndex& index) {
            return effective::effectivePrivileges(index, c.login)
                .holds(c.object, ObjectType::Relation, c.privilege, c.column);
        };
        EXPECT_EQ(heldIn(*both.now), c.heldNow);
        EXPECT_EQ(heldIn(*both.afterSaving), c.heldAfter);
    }
}

// The SELECT cases rest on one chain in the fixture: NIA granted PIA, and PIA granted TOM. Several
// cases share an edit and look at it from another login or column.
const PendingCase pendingCases[] = {
    {"Revoked",
     [](store::PrivList& l) {
         // The braces read granted, grant option, grantor. Without a role PIA has no other source,
         // so the right is gone after saving.
         l.setCurrent({"PIA"}, Orders, store::PrivilegeKind::Select, {false, false, "SYSDBA"});
     },
     Login::withoutRole("PIA"), "ORDERS", PrivilegeKind::Select, "", true, false},
    {"RevokedStillThroughHerRole",
     [](store::PrivList& l) {
         // The same revoke, but the login may use any role, and one of PIA's roles still gives
         // SELECT.
         l.setCurrent({"PIA"}, Orders, store::PrivilegeKind::Select, {false, false, "SYSDBA"});
     },
     Login::withAnyRole("PIA"), "ORDERS", PrivilegeKind::Select, "", true, true},
    {"RevokedDownTheChain",
     [](store::PrivList& l) {
         // Nothing of TOM's is edited: he loses SELECT because PIA, who granted it to him, no
         // longer has it to give.
         l.setCurrent({"PIA"}, Orders, store::PrivilegeKind::Select, {false, false, "SYSDBA"});
     },
     Login::withoutRole("TOM"), "ORDERS", PrivilegeKind::Select, "", true, false},
    {"GrantOptionTakenDownTheChain",
     [](store::PrivList& l) {
         // NIA keeps SELECT and loses only the option, yet that takes PIA's right and, one step
         // further, TOM's.
         l.setCurrent({"NIA"}, Orders, store::PrivilegeKind::Select, {true, false, "SYSDBA"});
     },
     Login::withoutRole("TOM"), "ORDERS", PrivilegeKind::Select, "", true, false},
    {"GrantOptionTakenKeepsThePrivilege",
     [](store::PrivList& l) {
         // The same edit seen from NIA herself: still granted, so still held.
         l.setCurrent({"NIA"}, Orders, store::PrivilegeKind::Select, {true, false, "SYSDBA"});
     },
     Login::withoutRole("NIA"), "ORDERS", PrivilegeKind::Select, "", true, true},
    {"Granted",
     [](store::PrivList& l) {
         // The one case of a right on the whole relation that starts out missing: false now, true
         // after saving.
         l.setCurrent({"TOM"}, Shipments, store::PrivilegeKind::Insert, {true, false, "SYSDBA"});
     },
     Login::withoutRole("TOM"), "SHIPMENTS", PrivilegeKind::Insert, "", false, true},
    {"ColumnsAsked",
     [](store::PrivList& l) {
         // KIM already has QTY, so CODE is the column that changes, from not held to held.
         l.setCurrentColumns({"KIM"}, Orders, store::PrivilegeKind::Update,
                             {{"CODE", false}, {"QTY", false}}, "SYSDBA");
     },
     Login::withoutRole("KIM"), "ORDERS", PrivilegeKind::Update, "CODE", false, true},
    {"ColumnsAskedKeepTheOneHeld",
     [](store::PrivList& l) {
         // Naming a column that is held already must not take it away.
         l.setCurrentColumns({"KIM"}, Orders, store::PrivilegeKind::Update,
                             {{"CODE", false}, {"QTY", false}}, "SYSDBA");
     },
     Login::withoutRole("KIM"), "ORDERS", PrivilegeKind::Update, "QTY", true, true},
    {"MembershipRevoked",
     [](store::PrivList& l) {
         // KIM's INSERT on ORDERS comes through CLERK. Ending the membership ends the right,
         // though no row about ORDERS is touched.
         l.setCurrent({"KIM"}, {"CLERK", store::ObjectType::Role}, store::PrivilegeKind::Member,
                      {false, false, "SYSDBA"});
     },
     Login::withAnyRole("KIM"), "ORDERS", PrivilegeKind::Insert, "", true, false},
};

// googletest accepts only letters, digits and underscores here, and each name may occur once, so
// the names in the table have to follow that.
std::string caseName(const ::testing::TestParamInfo<PendingCase>& c) {
    return c.param.name;
}

INSTANTIATE_TEST_SUITE_P(Edits, PendingEdit, ::testing::ValuesIn(pendingCases), caseName);

// Follows one new grant through to the wording a user reads: the source names its grantor and
// option, and the sentence for the current state still denies what the later one allows.
TEST_F(StoreInput, AGrantAfterSavingIsTheConnectedUsersAndTheSentenceSaysSo) {
    list.setCurrent({"TOM"}, Shipments, store::PrivilegeKind::Insert, {true, true, "SYSDBA"});
    const AccessIndexes both = indexes(AccessScope::ofUser("TOM"));
    const Login tom = Login::withoutRole("TOM");
    // Kept in a local because the pointer from find is used in several checks below.
    const auto after = effective::effectivePrivileges(*both.afterSaving, tom);
    const effective::Holding* insert =
        after.find("SHIPMENTS", ObjectType::Relation, PrivilegeKind::Insert);
    // Both assertions guard the lines after them: a null pointer or an empty list of sources would
    // otherwise be dereferenced.
    ASSERT_TRUE(insert);
    ASSERT_EQ(insert->sources.size(), 1u);
    EXPECT_EQ(effective::sourceText(insert->sources.front()),
              "granted by SYSDBA with grant option");
    EXPECT_TRUE(insert->grantable);
    // From the state before saving, where adding rows is still among the things TOM cannot do;
    // afterwards it moves to the front of the sentence.
    EXPECT_EQ(effective::accessSentence(effective::effectivePrivileges(*both.now, tom), "SHIPMENTS",
                                        ObjectType::Relation),
              "TOM cannot read, add rows to, change, delete rows of or refer to SHIPMENTS");
    EXPECT_EQ(effective::accessSentence(after, "SHIPMENTS", ObjectType::Relation),
              "TOM can add rows to SHIPMENTS; TOM cannot read, change, delete rows of or refer to "
              "it");
}

TEST_F(StoreInput, WhatTheSaveTakesDownTheChainIsNamed) {
    // NIA loses her grant option: PIA's SELECT, which NIA granted her with
    // it, goes, and with it TOM's, which PIA granted him.
    list.setCurrent({"NIA"}, Orders, store::PrivilegeKind::Select, {true, false, "SYSDBA"});
    // The objects are copied into the shared pointer, since the suite deletes s_objects itself and
    // must stay its only owner.
    const StoreRows rows(list, std::make_shared<const effective::AccessInput>(*s_objects), "SYSDBA",
                         AccessScope::ofUser("TOM"));
    ASSERT_TRUE(rows.pending());
    // Writes each row as "grantee by grantor", so the checks also pin down whose grant is lost.
    const auto chained = [&](const char* grantee) {
        std::vector<std::string> found;
        for (const store::PrivilegeRow& r :
             rows.chainedOf({grantee}, Orders, store::PrivilegeKind::Select))
            found.push_back(r.slot.grantee.name + " by " + r.grantor);
        return found;
    };
    // The scope is TOM's, yet it must also hold the rows of PIA and NIA above him, or the loss
    // could not be followed down to him.
    EXPECT_EQ(chained("PIA"), std::vector<std::string>{"PIA by NIA"});
    EXPECT_EQ(chained("TOM"), std::vector<std::string>{"TOM by PIA"});
    EXPECT_TRUE(chained("NIA").empty()) << "asked for, not taken down the chain";
}

// Pending means a difference from what is saved, not that an edit was once made.
TEST_F(StoreInput, CancellingTheEditsLeavesNothingPending) {
    list.setCurrent({"TOM"}, Shipments, store::PrivilegeKind::Insert, {true, false, "SYSDBA"});
    list.restoreSaved();
    EXPECT_FALSE(indexes(AccessScope::ofUser("TOM")).pending());
}

} // namespace
