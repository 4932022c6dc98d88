#include "store/catalogue.h"

namespace wdx::store {

void ObjectCatalogue::clear() {
    m_entries.clear();
    m_firstOfName.clear();
}

void ObjectCatalogue::append(std::string name, ObjectType type) {
    m_firstOfName.emplace(name, m_entries.size());
    m_entries.push_back({std::move(name), type});
}

const CatalogueEntry* ObjectCatalogue::find(std::string_view name) const {
    const auto first = m_firstOfName.find(name);
    return first != m_firstOfName.end() ? &m_entries[first->second] : nullptr;
}

} // namespace wdx::store
