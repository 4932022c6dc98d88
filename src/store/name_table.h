#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace wdx::store {

// A name held once however many records name it.
using NameId = std::uint32_t;
// The empty name.
inline constexpr NameId EmptyName = 0;

class NameTable {
public:
    NameTable();

    NameId intern(std::string_view name);
    std::optional<NameId> find(std::string_view name) const;
    // Lives as long as the table's content.
    std::string_view view(NameId id) const { return m_names[id]; }
    std::size_t size() const { return m_names.size(); }
    void clear();

private:
    // A deque never moves its elements, so the views stay valid.
    std::deque<std::string> m_names;
    std::unordered_map<std::string_view, NameId> m_ids;
};

} // namespace wdx::store
