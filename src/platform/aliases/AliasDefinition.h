#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace wdx::platform {

// One database alias: its name, its driver and its parameters as lines of a
// name, an equals sign and a value.
struct AliasDefinition {
    QString Name;
    QString Driver;
    QStringList Params;
};

using AliasDefinitions = std::vector<AliasDefinition>;

// Driver name of the aliases that lead to an InterBase or Firebird database.
inline constexpr auto IntrbaseDriver = "INTRBASE";
// Parameter that holds an InterBase alias's database path.
inline constexpr auto ServerNameParam = "SERVER NAME";

} // namespace wdx::platform
