/*
 * Keeps secret text in a heap buffer that is overwritten before it is freed, and offers the same
 * wiping for raw memory and Qt strings. Text enters through append, which grows the buffer with
 * reserve; reserve copies into a new block and hands the old one to release. Both clear and
 * release wipe the whole capacity rather than the current size, so the tail of a longer earlier
 * text goes too.
 */
#include "common/secret.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <string.h>
#include <utility>

namespace wdx::common {

void wipe(void* bytes, std::size_t size) noexcept {
    if (bytes && size > 0)
        explicit_bzero(bytes, size);
}

// Characters that another text shares are left alone: wiping them would change it.
void wipe(QString& text) noexcept {
    if (text.isDetached())
        wipe(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    text.clear();
}

void wipe(QByteArray& bytes) noexcept {
    if (bytes.isDetached())
        wipe(bytes.data(), static_cast<std::size_t>(bytes.size()));
    bytes.clear();
}

// For "a", a euro sign and an emoji stored as a surrogate pair the sum is 1 + 3 + 4 = 8 bytes.
std::size_t utf8Size(QStringView text) noexcept {
    std::size_t size = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            size += 1;
        else if (c < 0x800)
            size += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                 QChar::isLowSurrogate(text[i + 1].unicode())) {
            size += 4;
            // The low surrogate is already part of the four bytes, so it is stepped over.
            ++i;
        } else if (QChar::isSurrogate(c))
            size += 1; // Qt writes a lone surrogate as "?"
        else
            size += 3;
    }
    return size;
}

Secret::Secret(std::string_view text) {
    append(text);
}

Secret Secret::fromQString(QStringView text) {
    QByteArray utf8 = text.toUtf8();
    Secret secret(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    wipe(utf8);
    return secret;
}

Secret::~Secret() {
    release();
}

Secret::Secret(const Secret& other)
    : Secret(other.view()) {}

Secret& Secret::operator=(const Secret& other) {
    if (this != &other) {
        // The wiped buffer is kept, so append allocates only when the new text does not fit.
        clear();
        append(other.view());
    }
    return *this;
}

// The source is left with a null buffer and zero sizes; its destructor then has nothing to wipe or
// free.
Secret::Secret(Secret&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_capacity(std::exchange(other.m_capacity, 0)) {}

Secret& Secret::operator=(Secret&& other) noexcept {
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
    }
    return *this;
}

Secret& Secret::append(std::string_view text) {
    if (text.empty())
        return *this;
    // The extra byte is for the NUL. Ten bytes into an empty Secret allocate 11; five more need
    // 16, so the buffer doubles to 22.
    if (m_size + text.size() + 1 > m_capacity)
        reserve(std::max(2 * m_capacity, m_size + text.size() + 1));
    std::memcpy(m_data + m_size, text.data(), text.size());
    m_size += text.size();
    m_data[m_size] = '\0';
    return *this;
}

void Secret::clear() noexcept {
    wipe(m_data, m_capacity);
    m_size = 0;
}

void Secret::release() noexcept {
    wipe(m_data, m_capacity);
    delete[] m_data;
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
}

void Secret::reserve(std::size_t capacity) {
    // Allocated before anything changes, so a failed allocation leaves the Secret as it was.
    char* grown = new char[capacity];
    if (m_size > 0)
        std::memcpy(grown, m_data, m_size);
    // release sets m_size to zero, so the size has to be saved first.
    const std::size_t size = m_size;
    release();
    m_data = grown;
    m_size = size;
    m_capacity = capacity;
}

} // namespace wdx::common
