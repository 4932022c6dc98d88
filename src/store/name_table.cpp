/*
 * Gives each distinct name a number, its position in a deque, and finds it again through a map
 * whose keys are views of the deque's strings.
 */
#include "store/name_table.h"

namespace wdx::store {

NameTable::NameTable() {
    clear();
}

void NameTable::clear() {
    m_ids.clear();
    m_names.clear();
    m_names.emplace_back();
    m_ids.emplace(m_names.back(), EmptyName);
}

NameId NameTable::intern(std::string_view name) {
    if (const auto found = m_ids.find(name); found != m_ids.end())
        return found->second;
    const auto id = static_cast<NameId>(m_names.size());
    m_names.emplace_back(name);
    // The key views the stored copy, as the caller's text may not last.
    m_ids.emplace(m_names.back(), id);
    return id;
}

std::optional<NameId> NameTable::find(std::string_view name) const {
    if (const auto found = m_ids.find(name); found != m_ids.end())
        return found->second;
    return std::nullopt;
}

} // namespace wdx::store
