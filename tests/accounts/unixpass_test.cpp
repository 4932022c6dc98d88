// The DES-based crypt against the system's crypt(3), and the password hash
// of the security database.
#include "accounts/UnixPass.h"
#include "accounts/fe_user_hash.h"

#include <gtest/gtest.h>

#include <crypt.h>

#include <memory>
#include <random>
#include <string>

using namespace wdx;

namespace {

// Compares UnixCrypt with the system's crypt_r over all salts and many random keys, then builds on
// that to check HashPassword and CryptWithSalt. SystemCrypt supplies the expected results, Random
// the keys and salts, and hex makes unprintable keys readable in failure messages. A traditional
// result is two salt characters followed by eleven of hash, and the tests cut the salt off with
// substr(2).
constexpr std::string_view Alphabet =
    "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The system's traditional crypt(3), as an independent reference.
class SystemCrypt {
public:
    std::string operator()(const std::string& key, const std::string& salt) {
        // The result points into data_, which the next call overwrites, so it is returned as a
        // string of its own.
        const char* result = crypt_r(key.c_str(), salt.c_str(), data_.get());
        // A failed crypt_r gives an empty string, which the size check of the first test catches.
        return result ? result : "";
    }

private:
    // make_unique zeroes the structure, as crypt_r needs before its first use.
    std::unique_ptr<crypt_data> data_ = std::make_unique<crypt_data>();
};

class Random {
public:
    // Characters of code 1 to 255: crypt(3) takes a C string.
    std::string key(std::size_t maxLength) {
        std::string text(std::uniform_int_distribution<std::size_t>(0, maxLength)(engine_), ' ');
        for (char& c : text)
            c = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(engine_));
        return text;
    }
    std::string salt() {
        std::uniform_int_distribution<std::size_t> pick(0, 63);
        return {Alphabet[pick(engine_)], Alphabet[pick(engine_)]};
    }

private:
    // The fixed seed gives the same keys and salts on each run, so a failure can be repeated.
    std::mt19937 engine_{20240611};
};

bool fromAlphabet(std::string_view text) {
    return text.find_first_not_of(Alphabet) == std::string_view::npos;
}

std::string hex(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // Unsigned, because a negative char would index before the start of digits.
    for (unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

} // namespace

TEST(UnixCrypt, EqualsTheSystemCryptForEverySalt) {
    SystemCrypt reference;
    Random random;
    ASSERT_EQ(reference("x", "ab").size(), CryptResultLength) << "no traditional DES crypt(3)";
    const std::string fixedKeys[] = {"", "masterkey", "\xff\x80\xc3\xa4\x7f"};
    for (char a : Alphabet) {
        for (char b : Alphabet) {
            const std::string salt = {a, b};
            // 64 times 64 salts with four keys each make 16384 comparisons.
            for (const std::string& key :
                 {fixedKeys[0], fixedKeys[1], fixedKeys[2], random.key(12)})
                ASSERT_EQ(UnixCrypt(key, salt), reference(key, salt))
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
        ASSERT_EQ(UnixCrypt(key, salt), reference(key, salt))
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
        EXPECT_EQ(UnixCrypt(c.key, "9z"), UnixCrypt(c.same, "9z"));
        EXPECT_EQ(UnixCrypt(c.key, "9z"), reference(c.key, "9z")); // crypt(3) also stops at NUL
    }
    // These differ in the eighth character only, which shows that it still counts.
    EXPECT_NE(UnixCrypt("password", "9z"), UnixCrypt("passwore", "9z"));
}

TEST(UnixCrypt, GivesTheSaltThenElevenCharactersOfTheAlphabet) {
    Random random;
    for (int i = 0; i < 200; ++i) {
        const std::string salt = random.salt();
        const std::string result = UnixCrypt(random.key(16), salt);
        ASSERT_EQ(result.size(), CryptResultLength);
        EXPECT_EQ(result.substr(0, 2), salt);
        EXPECT_TRUE(fromAlphabet(result)) << result;
        // The last character carries four bits and two zero bits.
        EXPECT_EQ(Alphabet.find(result.back()) % 4, 0u) << result;
    }
}

// Hashes the password, drops the two salt characters, and hashes the remaining eleven again with
// the same salt. As crypt reads eight characters, the last three of the first hash have no
// influence on the result.
TEST(HashPassword, IsCryptWithTheServersSaltTwiceWithoutTheSalt) {
    SystemCrypt reference;
    Random random;
    EXPECT_EQ(PasswordSalt, "9z");
    for (int i = 0; i < 2000; ++i) {
        const std::string password = random.key(12);
        const std::string first = reference(password, "9z");
        const std::string expected = reference(first.substr(2), "9z").substr(2);
        ASSERT_EQ(HashPassword(password), expected) << hex(password);
        ASSERT_EQ(CryptWithSalt(password), first) << hex(password);
    }
}

TEST(HashPassword, ElevenCharactersOfTheAlphabetWhateverThePassword) {
    // The empty password and one of 300 characters must give the same length as the others.
    const std::string passwords[] = {"", " ", "masterkey", "\xff\xfe\xfd", std::string(300, 'x')};
    for (const std::string& password : passwords) {
        const std::string hash = HashPassword(password);
        EXPECT_EQ(hash.size(), PasswordHashLength) << hex(password);
        EXPECT_TRUE(fromAlphabet(hash)) << hash;
    }
}

TEST(HashPassword, EqualForTheSameFirstEightCharactersAndForCodesOneHundredTwentyEightApart) {
    // masterkey has nine characters, so its y is not read.
    EXPECT_EQ(HashPassword("masterkey"), HashPassword("masterke"));
    EXPECT_EQ(HashPassword("abcdefgh1"), HashPassword("abcdefgh2"));
    // Here the differing digit is the eighth character and must change the hash.
    EXPECT_NE(HashPassword("abcdefg1"), HashPassword("abcdefg2"));
    // Without bit 7, 0xe1 is 0x61, the letter a.
    EXPECT_EQ(HashPassword("\xe1\xe2\xe3"), HashPassword("abc"));
    EXPECT_NE(HashPassword(""), HashPassword(" "));
}
