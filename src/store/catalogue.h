#pragma once

#include "store/object_type.h"
#include "store/slot_key.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wdx::store {

struct CatalogueEntry {
    std::string name;
    ObjectType type = ObjectType::Relation;
    // One of the engine's own objects (RDB$SYSTEM_FLAG set).
    bool systemObject = false;
    // A relation that is a view (RDB$VIEW_BLR set).
    bool view = false;

    ObjectRef ref() const { return {name, type}; }
};

// What the object list leaves out when system objects are hidden: the
// engine's own objects (RDB$, MON$, SEC$ names, those it flags as its own),
// character sets, collations, and objects that hold no privilege that can
// be granted (domains). Sequences, exceptions, functions, packages, roles
// and the metadata classes of the DDL privileges stay.
bool isSystemObject(const CatalogueEntry& entry);

// The objects privileges are held on, with their type codes, ordered by type
// code and then by name: those of RDB$USER_PRIVILEGES, every role, and every
// metadata class of the DDL privileges. The same name may occur once per type.
class ObjectCatalogue {
public:
    const std::vector<CatalogueEntry>& entries() const { return m_entries; }
    int count() const { return static_cast<int>(m_entries.size()); }
    void clear();
    // Adds an entry unless one of that name and type is listed; the order is
    // restored by sort().
    void add(std::string name, ObjectType type);
    // Orders the entries by type code, then by name.
    void sort();
    // Flags the entries of the type whose names are listed; names are sorted.
    void markSystem(ObjectType type, const std::vector<std::string>& sortedNames);
    void markViews(const std::vector<std::string>& sortedNames);

    const CatalogueEntry* find(const ObjectRef& object) const;
    // The first entry of exactly that name (the one of the smallest type
    // code); null if none. Names that differ in case are different objects.
    const CatalogueEntry* find(std::string_view name) const;

private:
    void reindex();

    std::vector<CatalogueEntry> m_entries;
    std::map<std::pair<std::string, ObjectType>, std::size_t, std::less<>> m_index;
    std::map<std::string, std::size_t, std::less<>> m_firstOfName;
};

} // namespace wdx::store
