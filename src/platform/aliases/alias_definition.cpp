/*
 * Finds an alias by a linear search that returns the first match, as a pointer into the caller's
 * vector that growth of the vector can invalidate.
 */
#include "aliases/alias_definition.h"

#include <algorithm>

namespace wdx::aliases {

const AliasDefinition* findAlias(const AliasDefinitions& aliases, const QString& name) {
    const auto found =
        std::find_if(aliases.begin(), aliases.end(), [&name](const AliasDefinition& alias) {
            return alias.name.compare(name, Qt::CaseInsensitive) == 0;
        });
    return found == aliases.end() ? nullptr : &*found;
}

AliasDefinition* findAlias(AliasDefinitions& aliases, const QString& name) {
    // The cast to const picks the other overload; without it this one would call itself.
    return const_cast<AliasDefinition*>(
        findAlias(static_cast<const AliasDefinitions&>(aliases), name));
}

} // namespace wdx::aliases
