/*
 * Keeps the catalogue's entries in one vector with two indexes of positions into it, by name and
 * type and by name alone. Entries are added in any order, then sort orders them and rebuilds both
 * indexes, since the positions have changed. The finds return pointers into the vector, which hold
 * only until the next add, sort or clear.
 */
#include "store/catalogue.h"

#include "common/ascii_text.h"
#include "store/privilege_kind.h"

#include <algorithm>

namespace wdx::store {

namespace {

bool hasSystemPrefix(std::string_view name) {
    for (const std::string_view prefix : {"RDB$", "MON$", "SEC$"}) {
        if (name.substr(0, prefix.size()) == prefix)
            return true;
    }
    return false;
}

} // namespace

bool isSystemObject(const CatalogueEntry& entry) {
    if (entry.systemObject || hasSystemPrefix(entry.name))
        return true;
    // Decided before the tests below, so a DDL class with an empty name does not count as a system
    // object.
    if (isDdlClass(entry.type))
        return false;
    return entry.name.empty() || entry.type == ObjectType::CharacterSet ||
           entry.type == ObjectType::Collation || !holdsAnyKind(entry.type);
}

void ObjectCatalogue::clear() {
    m_entries.clear();
    m_index.clear();
    m_firstOfName.clear();
}

void ObjectCatalogue::add(std::string name, ObjectType type) {
    auto key = std::make_pair(name, type);
    if (m_index.count(key))
        return;
    m_index.emplace(std::move(key), m_entries.size());
    const auto first = m_firstOfName.find(name);
    // Keeps the smallest type code for a name even before sort has run: adding a name with type
    // code 5, then 0, moves the index to the second entry.
    if (first == m_firstOfName.end() || m_entries[first->second].type > type)
        m_firstOfName[name] = m_entries.size();
    m_entries.push_back({std::move(name), type});
}

void ObjectCatalogue::sort() {
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const CatalogueEntry& a, const CatalogueEntry& b) {
                         if (a.type != b.type)
                             return a.type < b.type;
                         // As people read them (T2 before T10), then the bytes.
                         if (const int r = common::compareNatural(a.name, b.name, false); r != 0)
                             return r < 0;
                         // Settles names that the natural order takes as equal, so their order
                         // does not depend on which was added first.
                         return a.name < b.name;
                     });
    reindex();
}

void ObjectCatalogue::reindex() {
    m_index.clear();
    m_firstOfName.clear();
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        m_index.emplace(std::make_pair(m_entries[i].name, m_entries[i].type), i);
        // emplace leaves an existing key alone, so after a sort the entry of the smallest type
        // code stays.
        m_firstOfName.emplace(m_entries[i].name, i);
    }
}

// Only sets flags, never clears them. The names must be in the byte order of std::string, or the
// binary search misses some.
void ObjectCatalogue::markSystem(ObjectType type, const std::vector<std::string>& sortedNames) {
    for (CatalogueEntry& entry : m_entries) {
        if (entry.type == type &&
            std::binary_search(sortedNames.begin(), sortedNames.end(), entry.name))
            entry.systemObject = true;
    }
}

void ObjectCatalogue::markViews(const std::vector<std::string>& sortedNames) {
    for (CatalogueEntry& entry : m_entries) {
        // Unlike markSystem, this assigns the flag on every entry, so a second call replaces the
        // first one's result.
        entry.view = entry.type == ObjectType::Relation &&
                     std::binary_search(sortedNames.begin(), sortedNames.end(), entry.name);
    }
}

const CatalogueEntry* ObjectCatalogue::find(const ObjectRef& object) const {
    const auto found = m_index.find(std::make_pair(object.name, object.type));
    return found != m_index.end() ? &m_entries[found->second] : nullptr;
}

const CatalogueEntry* ObjectCatalogue::find(std::string_view name) const {
    const auto first = m_firstOfName.find(name);
    return first != m_firstOfName.end() ? &m_entries[first->second] : nullptr;
}

} // namespace wdx::store
