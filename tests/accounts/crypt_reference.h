// What the crypt tests share: the system's crypt(3) as the reference,
// random keys and salts, and a readable form of a key.
#pragma once

#include <crypt.h>

#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <string_view>

namespace wdx::accounts::test {

inline constexpr std::string_view Alphabet =
    "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The system's traditional crypt(3), as an independent reference.
class SystemCrypt {
public:
    std::string operator()(const std::string& key, const std::string& salt) {
        const char* result = crypt_r(key.c_str(), salt.c_str(), m_data.get());
        return result ? result : "";
    }

private:
    std::unique_ptr<crypt_data> m_data = std::make_unique<crypt_data>();
};

class Random {
public:
    // Characters of code 1 to 255: crypt(3) takes a C string.
    std::string key(std::size_t maxLength) {
        std::string text(std::uniform_int_distribution<std::size_t>(0, maxLength)(m_engine), ' ');
        for (char& c : text)
            c = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(m_engine));
        return text;
    }
    std::string salt() {
        std::uniform_int_distribution<std::size_t> pick(0, 63);
        return {Alphabet[pick(m_engine)], Alphabet[pick(m_engine)]};
    }

private:
    std::mt19937 m_engine{20240611};
};

inline bool fromAlphabet(std::string_view text) {
    return text.find_first_not_of(Alphabet) == std::string_view::npos;
}

inline std::string hex(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

} // namespace wdx::accounts::test
