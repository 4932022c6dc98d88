#pragma once

#include "aliases/alias_definition.h"

#include <QString>
#include <QStringList>

namespace wdx::aliases {

// The database aliases known to the program: those of the user's alias file,
// then those of the local Firebird server's databases.conf whose names the
// alias file does not use. Both files are read when the manager is made.
class AliasManager {
public:
    AliasManager();
    AliasManager(const QString& aliasFilePath, const QString& databasesConfPath);

    // All alias names, in the order given above.
    QStringList aliasNames() const;
    // The driver of the alias (case kept), empty for an unknown alias.
    QString driverName(const QString& alias) const;
    // The parameters of the alias as "NAME=value" lines; none for an unknown alias.
    QStringList aliasParams(const QString& alias) const;

private:
    AliasDefinitions m_aliases;
};

} // namespace wdx::aliases
