// The password hash of the security database.
#include "accounts/password_hash.h"
#include "crypt_reference.h"

#include <gtest/gtest.h>

#include <string>

using namespace wdx::accounts;
using namespace wdx::accounts::test;

TEST(HashPassword, KnownAnswers) {
    // Computed once with the system's crypt(3) and salt "9z", outside this
    // program: the first pass, then the second over it without the salt.
    struct Case {
        const char* password;
        const char* firstPass;
        const char* hash;
    } const cases[] = {
        {"masterkey", "9zQP3LMZ/MJh.", "n2zpJI3qBh2"},
        {"", "9zretK2Kk/GLk", "XDDMwOtQPOw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        EXPECT_EQ(cryptWithSalt(c.password), c.firstPass);
        EXPECT_EQ(hashPassword(c.password), c.hash);
    }
}

TEST(HashPassword, IsCryptWithTheServersSaltTwiceWithoutTheSalt) {
    SystemCrypt reference;
    Random random;
    EXPECT_EQ(PasswordSalt, "9z");
    for (int i = 0; i < 2000; ++i) {
        const std::string password = random.key(12);
        const std::string first = reference(password, "9z");
        const std::string expected = reference(first.substr(2), "9z").substr(2);
        ASSERT_EQ(hashPassword(password), expected) << hex(password);
        ASSERT_EQ(cryptWithSalt(password), first) << hex(password);
    }
}

TEST(HashPassword, ElevenCharactersOfTheAlphabetWhateverThePassword) {
    const std::string passwords[] = {"", " ", "masterkey", "\xff\xfe\xfd", std::string(300, 'x')};
    for (const std::string& password : passwords) {
        const std::string hash = hashPassword(password);
        EXPECT_EQ(hash.size(), PasswordHashLength) << hex(password);
        EXPECT_TRUE(fromAlphabet(hash)) << hash;
    }
}

TEST(HashPassword, EqualForTheSameFirstEightCharactersAndForCodesOneHundredTwentyEightApart) {
    EXPECT_EQ(hashPassword("masterkey"), hashPassword("masterke"));
    EXPECT_EQ(hashPassword("abcdefgh1"), hashPassword("abcdefgh2"));
    EXPECT_NE(hashPassword("abcdefg1"), hashPassword("abcdefg2"));
    EXPECT_EQ(hashPassword("\xe1\xe2\xe3"), hashPassword("abc"));
    EXPECT_NE(hashPassword(""), hashPassword(" "));
}
