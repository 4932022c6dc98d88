// The DES-based crypt against the system's crypt(3).
#include "accounts/unix_pass.h"
#include "crypt_reference.h"

#include <gtest/gtest.h>

#include <string>

using namespace wdx::accounts;
using namespace wdx::accounts::test;

TEST(UnixCrypt, EqualsTheSystemCryptForEverySalt) {
    SystemCrypt reference;
    Random random;
    ASSERT_EQ(reference("x", "ab").size(), CryptResultLength) << "no traditional DES crypt(3)";
    const std::string fixedKeys[] = {"", "masterkey", "\xff\x80\xc3\xa4\x7f"};
    for (char a : Alphabet) {
        for (char b : Alphabet) {
            const std::string salt = {a, b};
            for (const std::string& key :
                 {fixedKeys[0], fixedKeys[1], fixedKeys[2], random.key(12)})
                ASSERT_EQ(unixCrypt(key, salt), reference(key, salt))
                    << "key " << hex(key) << " salt " << salt;
        }
    }
}

TEST(UnixCrypt, EqualsTheSystemCryptForManyRandomKeys) {
    SystemCrypt reference;
    Random random;
    for (int i = 0; i < 50000; ++i) {
        const std::string key = random.key(20); // up to 20 characters, any byte but NUL
        const std::string salt = random.salt();
        ASSERT_EQ(unixCrypt(key, salt), reference(key, salt))
            << "key " << hex(key) << " salt " << salt;
    }
}

TEST(UnixCrypt, OnlyTheFirstEightSevenBitCharactersUpToANulCount) {
    SystemCrypt reference;
    struct Case {
        std::string key;
        std::string same;
    } const cases[] = {
        {"password", "password and then some"}, // after the eighth character
        {"\xf0\xe1\xf3\xf3", "pass"},           // bit 7 ignored
        {"\x80", std::string()},                // code 128 is code 0, that is no character
        {std::string("ab\0cd", 5), "ab"},       // a NUL ends the key
        {"\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f", "C$C6C<C\x1f"}, // UTF-8 bytes, each one on its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hex(c.key));
        EXPECT_EQ(unixCrypt(c.key, "9z"), unixCrypt(c.same, "9z"));
        EXPECT_EQ(unixCrypt(c.key, "9z"), reference(c.key, "9z")); // crypt(3) also stops at NUL
    }
    EXPECT_NE(unixCrypt("password", "9z"), unixCrypt("passwore", "9z"));
}

TEST(UnixCrypt, GivesTheSaltThenElevenCharactersOfTheAlphabet) {
    Random random;
    for (int i = 0; i < 200; ++i) {
        const std::string salt = random.salt();
        const std::string result = unixCrypt(random.key(16), salt);
        ASSERT_EQ(result.size(), CryptResultLength);
        EXPECT_EQ(result.substr(0, 2), salt);
        EXPECT_TRUE(fromAlphabet(result)) << result;
        // The last character carries four bits and two zero bits.
        EXPECT_EQ(Alphabet.find(result.back()) % 4, 0u) << result;
    }
}
