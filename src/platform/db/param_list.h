#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wdx::db {

// Connection parameters as "NAME=value" lines. Names are matched without
// regard to case, as the client library's parameter names are.
class ParamList {
public:
    // The text after the first "=" of the first line whose name matches; empty if none.
    std::string value(std::string_view name) const;
    // Replaces the value of the first matching line, or appends "name=value".
    void setValue(std::string_view name, std::string_view value);

private:
    int indexOf(std::string_view name) const;

    std::vector<std::string> m_lines;
};

} // namespace wdx::db
