#pragma once

#include "store/object_type.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wdx::store {

struct CatalogueEntry {
    std::string name;
    ObjectType type = ObjectType::Relation;
    // A relation whose RDB$SYSTEM_FLAG is set: one of the engine's own tables.
    bool systemRelation = false;
};

// What the object list leaves out when system objects are hidden: relations
// of the engine and objects of the types the grid shows no privileges of
// (domains, character sets, collations, generators, ...).
bool isSystemObject(const CatalogueEntry& entry);

// The objects of RDB$USER_PRIVILEGES with their type codes, in the order of
// the catalogue query. The same name may occur once per type code.
class ObjectCatalogue {
public:
    const std::vector<CatalogueEntry>& entries() const { return m_entries; }
    int count() const { return static_cast<int>(m_entries.size()); }
    void clear();
    void append(std::string name, ObjectType type);
    // Flags the relation entries whose names are listed; names are sorted.
    void markSystemRelations(const std::vector<std::string>& sortedNames);

    // The first entry of exactly that name (the one of the smallest type
    // code); null if none. Names that differ in case are different objects.
    const CatalogueEntry* find(std::string_view name) const;

private:
    std::vector<CatalogueEntry> m_entries;
    // The index of the first entry of each name: a save looks its objects
    // up once per changed slot.
    std::map<std::string, std::size_t, std::less<>> m_firstOfName;
};

} // namespace wdx::store
