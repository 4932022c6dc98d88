// Firebird's vocabulary as the store and the effective computation share it:
// the kinds each type of object holds, the letters and words of the kinds,
// the metadata classes and who counts as an administrator.
#include "firebird/identities.h"
#include "firebird/login.h"
#include "firebird/privilege_kind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace wdx::firebird;

namespace {

using K = PrivilegeKind;
using T = ObjectType;

} // namespace

// Holds kindsOn against two sources: kindAppliesTo, kind by kind for every code from 0 to 255, and
// then a table written out by hand, which still shows a mistake that the two functions have in
// common.
TEST(Vocabulary, TheKindsOnATypeAreThoseThatApplyInKindOrder) {
    // Every code a row can carry, those the program does not name included.
    for (int code = 0; code <= 255; ++code) {
        const auto type = static_cast<ObjectType>(code);
        const auto kinds = kindsOn(type);
        EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end())) << code;
        // Checked both ways: a kind that applies but is not listed fails, and so does one that is
        // listed but does not apply.
        for (int i = 0; i < KindCount; ++i) {
            const bool listed = std::find(kinds.begin(), kinds.end(), kindAt(i)) != kinds.end();
            EXPECT_EQ(listed, kindAppliesTo(kindAt(i), type))
                << code << " " << kindInfo(kindAt(i)).letter;
        }
        EXPECT_EQ(holdsAnyKind(type), !kinds.empty()) << code;
    }
    const struct {
        T type;
        std::string letters;
    } cases[] = {
        {T::Relation, "SIUDR"}, {T::Procedure, "X"},    {T::Function, "X"},  {T::Package, "X"},
        {T::Role, "M"},         {T::Generator, "G"},    {T::Exception, "G"}, {T::DdlTables, "CLO"},
        {T::DdlFilters, "CLO"}, {T::DdlDatabase, "LO"}, {T::Domain, ""},     {T::CharacterSet, ""},
        {T::Collation, ""},     {T::Filter, ""},        {T::User, ""},       {T::UserMarker, ""},
    };
    for (const auto& c : cases) {
        // The letters are joined in the order kindsOn gives them, so order counts as well as
        // membership: a relation must give SIUDR, and DdlDatabase gives LO without the C of
        // DdlTables.
        std::string letters;
        for (const PrivilegeKind k : kindsOn(c.type))
            letters += kindInfo(k).letter;
        EXPECT_EQ(letters, c.letters) << typeCode(c.type);
    }
}

// Goes the full round from index to kind, to letter and back. Two kinds sharing a letter would
// fail, since kindOfLetter can answer it with only one of them.
TEST(Vocabulary, EveryKindHasItsOwnLetterAndNothingElseIsAKind) {
    std::string letters;
    for (int i = 0; i < KindCount; ++i) {
        const KindInfo& info = kindInfo(kindAt(i));
        EXPECT_EQ(info.kind, kindAt(i));
        EXPECT_EQ(kindIndex(info.kind), i);
        EXPECT_EQ(kindOfLetter(info.letter), info.kind) << info.letter;
        letters += info.letter;
    }
    // Fixes the place of each letter: S has index 0 and O index 10. Adding, removing or moving a
    // kind changes this string.
    EXPECT_EQ(letters, "SIUDRXMGCLO");
    for (const char c : {' ', 's', 'x', 'A', 'Z', '\0'})
        EXPECT_FALSE(kindOfLetter(c)) << int(c);
}

// The words come from the pair, not from the kind alone: AlterAny gives ALTER ANY TABLE on tables
// but ALTER DATABASE, without ANY, on the database.
TEST(Vocabulary, TheWordsOfAKindOnAnObjectAreThoseOfItsStatements) {
    const struct {
        K kind;
        T type;
        const char* words;
    } cases[] = {
        {K::Select, T::Relation, "SELECT"},
        {K::Reference, T::Relation, "REFERENCES"},
        {K::Execute, T::Package, "EXECUTE"},
        {K::Usage, T::Generator, "USAGE"},
        {K::Member, T::Role, "MEMBER"},
        {K::Create, T::DdlTables, "CREATE TABLE"},
        {K::AlterAny, T::DdlTables, "ALTER ANY TABLE"},
        {K::DropAny, T::DdlGenerators, "DROP ANY SEQUENCE"},
        {K::Create, T::DdlCharacterSets, "CREATE CHARACTER SET"},
        {K::AlterAny, T::DdlDatabase, "ALTER DATABASE"},
        {K::DropAny, T::DdlDatabase, "DROP DATABASE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sqlWords(c.kind, c.type), c.words) << c.words;
}

TEST(Vocabulary, EveryDdlTypeIsOneMetadataClassAndNoOtherTypeIs) {
    int classes = 0;
    for (int code = 0; code <= 255; ++code) {
        const auto type = static_cast<ObjectType>(code);
        const DdlClass* c = ddlClassOf(type);
        EXPECT_EQ(c != nullptr, isDdlClass(type)) << code;
        if (!c)
            continue;
        // Counts the codes that have a class. Each class found carries the code's own type, so a
        // total equal to the size of ddlClasses() means that none of its entries is out of reach
        // of the lookup.
        ++classes;
        EXPECT_EQ(c->type, type);
        EXPECT_EQ(c->objectName.substr(0, 4), "SQL$") << code;
    }
    EXPECT_EQ(classes, static_cast<int>(ddlClasses().size()));
    EXPECT_EQ(ddlClassOf(T::DdlTables)->objectName, "SQL$TABLES");
    EXPECT_EQ(ddlClassOf(T::DdlGenerators)->sqlWord, "SEQUENCE");
}

// Either the user name or the role of the login is enough, so SYSDBA stays an administrator under
// the role CLERK. A login with any role does not count as one with the admin role.
TEST(Vocabulary, AnAdministratorIsSysdbaOrWhoeverLoggedInWithTheAdminRole) {
    const struct {
        Login login;
        bool administrator;
    } cases[] = {
        {Login::withoutRole(std::string(SysdbaName)), true},
        {Login::withRole(std::string(SysdbaName), "CLERK"), true},
        {Login::withRole("ALICE", std::string(AdminRoleName)), true},
        {Login::withoutRole("ALICE"), false},
        {Login::withRole("ALICE", "CLERK"), false},
        // Names are the server's, exactly: a quoted lower-case name is another user.
        {Login::withoutRole("sysdba"), false},
        {Login::withAnyRole("ALICE"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.login.isAdministrator(), c.administrator)
            << c.login.user << " " << c.login.role;
}
