#include "store/catalogue.h"

namespace wdx::store {

const CatalogueEntry* ObjectCatalogue::find(std::string_view name) const {
    for (const CatalogueEntry& entry : m_entries) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

} // namespace wdx::store
