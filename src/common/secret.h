#pragma once

#include <QString>

#include <cstddef>
#include <string_view>

namespace wdx::common {

// Overwrites bytes in a way the compiler keeps (explicit_bzero).
void wipe(void* bytes, std::size_t size) noexcept;
// Wipes the text's characters, unless another text shares them, then empties it.
void wipe(QString& text) noexcept;
void wipe(QByteArray& bytes) noexcept;

// The bytes of the text in UTF-8, measured without making a copy of it.
std::size_t utf8Size(QStringView text) noexcept;

// A password, or a text that carries one (a statement with a PASSWORD
// clause, a connection's parameter buffer): the only copy of its bytes.
// Every buffer it lets go (when it grows, is cleared, assigned or destroyed)
// is wiped first; a copy is a Secret of its own, wiped likewise.
class Secret {
public:
    Secret() = default;
    explicit Secret(std::string_view text);
    // The text's UTF-8; the conversion's own buffer is wiped.
    static Secret fromQString(QStringView text);
    ~Secret();
    Secret(const Secret& other);
    Secret& operator=(const Secret& other);
    Secret(Secret&& other) noexcept;
    Secret& operator=(Secret&& other) noexcept;

    Secret& append(std::string_view text);
    Secret& append(char c) { return append(std::string_view(&c, 1)); }
    void clear() noexcept;

    std::string_view view() const { return {m_data, m_size}; }
    // NUL-terminated.
    const char* data() const { return m_data ? m_data : ""; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    friend bool operator==(const Secret& a, const Secret& b) { return a.view() == b.view(); }

private:
    void release() noexcept;
    void reserve(std::size_t capacity);

    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0; // bytes of m_data, the terminating NUL included
};

} // namespace wdx::common
