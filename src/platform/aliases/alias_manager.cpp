/*
 * Builds one alias list from the alias file and databases.conf at construction; the getters read
 * only that list, by name through findAlias and so without regard to letter case.
 */
#include "aliases/alias_manager.h"

#include "aliases/alias_file.h"
#include "aliases/databases_conf.h"

namespace wdx::aliases {

AliasManager::AliasManager()
    : AliasManager(AliasFile::defaultPath(), DatabasesConf::defaultPath()) {}

AliasManager::AliasManager(const QString& aliasFilePath, const QString& databasesConfPath)
    : m_aliases(AliasFile::read(aliasFilePath)) {
    for (AliasDefinition& alias : DatabasesConf::read(databasesConfPath)) {
        // The alias file's entry wins: if it has "employee", an "EMPLOYEE" from databases.conf is
        // left out. The check must come before the move, which takes the name out of alias.
        if (!findAlias(m_aliases, alias.name))
            m_aliases.push_back(std::move(alias));
    }
}

QStringList AliasManager::aliasNames() const {
    QStringList names;
    names.reserve(static_cast<qsizetype>(m_aliases.size()));
    for (const AliasDefinition& alias : m_aliases)
        names.append(alias.name);
    return names;
}

QString AliasManager::driverName(const QString& alias) const {
    const AliasDefinition* found = findAlias(m_aliases, alias);
    return found ? found->driver : QString();
}

QStringList AliasManager::aliasParams(const QString& alias) const {
    const AliasDefinition* found = findAlias(m_aliases, alias);
    return found ? found->params : QStringList();
}

} // namespace wdx::aliases
