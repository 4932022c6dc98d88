#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace wdx::common {

// Letter case and trimming of the names the server stores: only the letters
// a to z have a case here, every other character (bytes of UTF-8 sequences
// included) stays as it is.

constexpr char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string upperAscii(std::string_view text);
QString upperAscii(QString text);

// Without the characters of code 32 and below at both ends.
std::string_view trimText(std::string_view text);
QStringView trimText(QStringView text);
QString trimText(const QString& text);
// Without the blanks at the end: what a name read from a CHAR column of a
// system table loses (its padding), and nothing more.
std::string_view trimTrailingBlanks(std::string_view text);

// Compares with a to z taken as A to Z and every other byte by its unsigned
// code; of two texts where one is the other's beginning, the shorter comes first.
int compareIgnoringAsciiCase(std::string_view a, std::string_view b);
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);
bool equalIgnoringAsciiCase(const QString& a, const QString& b);

// Compares as people read names: each run of digits by the number it
// writes (U2 before U10, U007 equal to U7), every other byte by its
// unsigned code, a to z taken as A to Z when ignoringCase; of two texts
// where one is the other's beginning, the shorter comes first.
int compareNatural(std::string_view a, std::string_view b, bool ignoringCase);

// The order of the store's names: as compareNatural ignoring case, then the
// exact bytes. Names the server keeps apart (DAVE and "Dave") stay apart
// and sort next to each other; only equal bytes give 0.
int compareNames(std::string_view a, std::string_view b);

} // namespace wdx::common
