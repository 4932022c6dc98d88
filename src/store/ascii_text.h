#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace wdx::store {

// Letter case and trimming of the names the server stores: only the letters
// a to z have a case here, every other character (bytes of UTF-8 sequences
// included) stays as it is.

constexpr char upperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string upperAscii(std::string_view text);
QString upperAscii(QString text);

// Without the characters of code 32 and below at both ends, as texts read
// from the database are taken.
std::string_view trimText(std::string_view text);

// Compares with a to z taken as A to Z and every other byte by its unsigned
// code; of two texts where one is the other's beginning, the shorter comes first.
int compareIgnoringAsciiCase(std::string_view a, std::string_view b);
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

} // namespace wdx::store
