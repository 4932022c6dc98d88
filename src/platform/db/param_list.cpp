/*
 * Keeps parameters as whole "NAME=value" lines and splits them at the first "=" on access. Reading
 * and writing both find their line through indexOf, so with a repeated name they agree on the
 * first match.
 */
#include "db/param_list.h"

#include <algorithm>
#include <cctype>

namespace wdx::db {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

std::string_view namePart(std::string_view line) {
    const auto eq = line.find('=');
    return eq == std::string_view::npos ? line : line.substr(0, eq);
}

} // namespace

int ParamList::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (sameName(namePart(m_lines[i]), name))
            return static_cast<int>(i);
    }
    return -1;
}

std::string ParamList::value(std::string_view name) const {
    const int i = indexOf(name);
    if (i < 0)
        return {};
    const std::string& line = m_lines[static_cast<std::size_t>(i)];
    const auto eq = line.find('=');
    // Later "=" signs belong to the value: "A=b=c" gives "b=c". A line without "=" reads as empty,
    // just like an unknown name.
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

void ParamList::setValue(std::string_view name, std::string_view value) {
    std::string line;
    line.reserve(name.size() + 1 + value.size());
    // The new line is complete before the old one is replaced, and it carries the name in the
    // caller's letter case.
    line.append(name).append("=").append(value);
    const int i = indexOf(name);
    if (i < 0)
        m_lines.push_back(std::move(line));
    else
        m_lines[static_cast<std::size_t>(i)] = std::move(line);
}

} // namespace wdx::db
