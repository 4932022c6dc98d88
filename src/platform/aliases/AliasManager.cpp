/*
 * Merges the two alias sources into one list when constructed and answers the lookups from that
 * copy, so later changes to the files do not show. Lookups by name go through find, which ignores
 * letter case.
 */
#include "platform/aliases/AliasManager.h"

#include "platform/aliases/AliasFile.h"
#include "platform/aliases/DatabasesConf.h"

namespace wdx::platform {

AliasManager::AliasManager()
    : AliasManager(AliasFile::DefaultPath(), DatabasesConf::DefaultPath()) {}

AliasManager::AliasManager(const QString& aliasFilePath, const QString& databasesConfPath)
    : aliases_(AliasFile::Read(aliasFilePath)) {
    for (AliasDefinition& alias : DatabasesConf::Read(databasesConfPath)) {
        // Searches the entries added by this loop as well, so the alias file wins over
        // databases.conf and the first of equal names is kept.
        if (!find(alias.Name))
            aliases_.push_back(std::move(alias));
    }
}

QStringList AliasManager::AliasNames() const {
    QStringList names;
    names.reserve(static_cast<qsizetype>(aliases_.size()));
    for (const AliasDefinition& alias : aliases_)
        names.append(alias.Name);
    return names;
}

QString AliasManager::DriverName(const QString& alias) const {
    const AliasDefinition* found = find(alias);
    return found ? found->Driver : QString();
}

QStringList AliasManager::AliasParams(const QString& alias) const {
    const AliasDefinition* found = find(alias);
    return found ? found->Params : QStringList();
}

// The pointer leads into aliases_ and holds only until that vector changes.
const AliasDefinition* AliasManager::find(const QString& alias) const {
    for (const AliasDefinition& known : aliases_) {
        if (known.Name.compare(alias, Qt::CaseInsensitive) == 0)
            return &known;
    }
    return nullptr;
}

} // namespace wdx::platform
