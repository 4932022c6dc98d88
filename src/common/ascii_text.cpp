/*
 * Changes case, trims and compares names, treating only the letters a to z as having case, so
 * results do not depend on the locale. Byte strings and Qt strings get parallel versions of the
 * first two. The view-returning trims allocate nothing and point into the caller's text, which
 * must outlive them. Comparisons return -1, 0 or 1 and build up in steps: compareNames asks
 * compareNatural first and breaks its ties by exact bytes.
 */
#include "common/ascii_text.h"

#include <cstdint>
#include <cstring>

namespace wdx::common {

namespace {

constexpr bool isTrimmed(char c) {
    // The cast matters where char is signed: bytes of UTF-8 letters would be negative there and
    // would be trimmed as if they were control characters.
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
        // Tested by range on the QChar itself, so letters such as ä stay as they are, which
        // QString::toUpper would change.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return text;
}

std::string_view trimText(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    // The bound on last keeps a text of nothing but blanks within range; it ends as an empty view.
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
        // Copied with memcpy because the address need not be aligned for a 64-bit read. All eight
        // bytes of the pattern are equal, so byte order does not matter. For "AB" and 17 blanks,
        // two rounds take 16 and the loop below takes the last one.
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
        // Compared as unsigned, so bytes above 127 sort after the ASCII letters on every platform.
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

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The end of the run of digits that starts at `at`.
std::size_t digitsEnd(std::string_view text, std::size_t at) {
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at;
}

// The number the digits from `at` to `end` write, without its leading zeros
// (one zero stays for a zero).
std::string_view numberOf(std::string_view text, std::size_t at, std::size_t end) {
    // Stops one short of the end, so "007" gives "7" and "000" gives "0", never an empty text.
    while (at + 1 < end && text[at] == '0')
        ++at;
    return text.substr(at, end - at);
}

} // namespace

int compareNatural(std::string_view a, std::string_view b, bool ignoringCase) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        // Only when both sides are at a digit are whole runs compared; a digit against another
        // character falls through to the byte comparison.
        if (isDigit(a[i]) && isDigit(b[j])) {
            const std::size_t endA = digitsEnd(a, i);
            const std::size_t endB = digitsEnd(b, j);
            const std::string_view x = numberOf(a, i, endA);
            const std::string_view y = numberOf(b, j, endB);
            // Without leading zeros the longer run is the larger number: "2" against "10" is
            // decided by length, 1 below 2. Runs of equal length compare as text. Nothing is
            // converted to an integer, so no run is too long.
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
            if (const int r = x.compare(y); r != 0)
                return r < 0 ? -1 : 1;
            // Equal numbers may differ in length, as in U007 and U7, so each side moves to its own
            // end.
            i = endA;
            j = endB;
            continue;
        }
        const auto x = static_cast<unsigned char>(ignoringCase ? upperAscii(a[i]) : a[i]);
        const auto y = static_cast<unsigned char>(ignoringCase ? upperAscii(b[j]) : b[j]);
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    const bool aLeft = i < a.size();
    const bool bLeft = j < b.size();
    if (aLeft == bLeft)
        return 0;
    return aLeft ? 1 : -1;
}

int compareNames(std::string_view a, std::string_view b) {
    // Ties such as DAVE and Dave, or U007 and U7, go on to the byte comparison, which puts DAVE
    // and U007 first. Without it a sorted container would take such names for one.
    if (const int r = compareNatural(a, b, true); r != 0)
        return r;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

bool equalIgnoringAsciiCase(const QString& a, const QString& b) {
    // The sizes are compared first, which spares the two upper-case copies when they differ.
    return a.size() == b.size() && upperAscii(a) == upperAscii(b);
}

} // namespace wdx::common
