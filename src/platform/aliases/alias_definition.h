#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace wdx::aliases {

// One database alias: its name, its driver and its parameters as lines of a
// name, an equals sign and a value.
struct AliasDefinition {
    QString name;
    QString driver;
    QStringList params;
};

using AliasDefinitions = std::vector<AliasDefinition>;

// Driver name of the aliases that lead to an InterBase or Firebird database.
inline constexpr auto IntrbaseDriver = "INTRBASE";
// Parameter that holds an InterBase alias's database path.
inline constexpr auto ServerNameParam = "SERVER NAME";

// The alias of that name, letter case aside, as every alias source compares
// names; null when there is none.
const AliasDefinition* findAlias(const AliasDefinitions& aliases, const QString& name);
AliasDefinition* findAlias(AliasDefinitions& aliases, const QString& name);

} // namespace wdx::aliases
