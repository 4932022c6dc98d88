#include "store/privilege.h"

namespace wdx::store {

namespace {

bool isUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

int slotOfLetter(char letter) {
    const auto pos = PrivilegeLetters.find(letter);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

void GrantorName::assign(std::string_view name) {
    std::size_t n = name.size();
    if (n > Capacity) {
        n = Capacity;
        // A name cut inside a multi-byte character would no longer decode.
        while (n > 0 && isUtf8Continuation(name[n]))
            --n;
    }
    for (std::size_t i = 0; i < n; ++i)
        m_data[i] = name[i];
    m_size = static_cast<std::uint8_t>(n);
}

} // namespace wdx::store
