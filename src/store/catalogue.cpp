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

const CatalogueEntry* ObjectCatalogue::find(std::string_view name) const {
    for (const CatalogueEntry& entry : m_entries) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

void ObjectCatalogue::markSystemRelations(const std::vector<std::string>& sortedNames) {
    for (CatalogueEntry& entry : m_entries) {
        entry.systemRelation =
            entry.type == ObjectType::Relation &&
            std::binary_search(sortedNames.begin(), sortedNames.end(), entry.name);
    }
}

} // namespace wdx::store
