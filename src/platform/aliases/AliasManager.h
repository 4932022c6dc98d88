#pragma once

#include "platform/aliases/AliasDefinition.h"

#include <QString>
#include <QStringList>

namespace wdx::platform {

// The database aliases known to the program: those of the user's alias file,
// then those of the local Firebird server's databases.conf whose names the
// alias file does not use. Both files are read when the manager is made.
class AliasManager {
public:
    AliasManager();
    AliasManager(const QString& aliasFilePath, const QString& databasesConfPath);

    // All alias names, in the order given above.
    QStringList AliasNames() const;
    // The driver of the alias (case kept), empty for an unknown alias.
    QString DriverName(const QString& alias) const;
    // The parameters of the alias as "NAME=value" lines; none for an unknown alias.
    QStringList AliasParams(const QString& alias) const;

private:
    const AliasDefinition* find(const QString& alias) const;

    AliasDefinitions aliases_;
};

} // namespace wdx::platform
