#include "common/ascii_text.h"

#include <cstdint>
#include <cstring>

namespace wdx::common {

namespace {

constexpr bool isTrimmed(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

} // namespace

std::string upperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = upperAscii(c);
    return result;
}

QString upperAscii(QString text) {
    for (QChar& c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return text;
}

std::string_view trimText(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isTrimmed(text[first]))
        ++first;
    while (last > first && isTrimmed(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

QStringView trimText(QStringView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

QString trimText(const QString& text) {
    return trimText(QStringView(text)).toString();
}

std::string_view trimTrailingBlanks(std::string_view text) {
    // Names come padded to the full width of their CHAR column, in UTF-8 up
    // to four bytes a letter: the blanks go eight at a time first.
    constexpr std::uint64_t EightBlanks = 0x2020202020202020u;
    std::size_t last = text.size();
    while (last >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + last - 8, sizeof word);
        if (word != EightBlanks)
            break;
        last -= 8;
    }
    while (last > 0 && text[last - 1] == ' ')
        --last;
    return text.substr(0, last);
}

int compareIgnoringAsciiCase(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(upperAscii(a[i]));
        const auto y = static_cast<unsigned char>(upperAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compareIgnoringAsciiCase(a, b) == 0;
}

int compareNames(std::string_view a, std::string_view b) {
    if (const int r = compareIgnoringAsciiCase(a, b); r != 0)
        return r;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

bool equalIgnoringAsciiCase(const QString& a, const QString& b) {
    return a.size() == b.size() && upperAscii(a) == upperAscii(b);
}

} // namespace wdx::common
