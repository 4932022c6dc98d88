#include "store/catalogue.h"

#include <algorithm>

namespace wdx::store {

bool isSystemObject(const CatalogueEntry& entry) {
    switch (entry.type) {
    case ObjectType::Relation:
        return entry.systemRelation;
    case ObjectType::Procedure:
        return false;
    default:
        return true;
    }
}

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

void ObjectCatalogue::markSystemRelations(const std::vector<std::string>& sortedNames) {
    for (CatalogueEntry& entry : m_entries) {
        entry.systemRelation =
            entry.type == ObjectType::Relation &&
            std::binary_search(sortedNames.begin(), sortedNames.end(), entry.name);
    }
}

} // namespace wdx::store
