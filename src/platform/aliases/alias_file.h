#pragma once

#include "aliases/alias_definition.h"

#include <QString>

namespace wdx::aliases {

// The user's alias definitions: an INI-like file with one section per alias,
// its lines the alias's parameters, the parameter TYPE naming the driver:
//
//   [EMPLOYEE]
//   TYPE = INTRBASE
//   SERVER NAME = localhost:/var/lib/firebird/3.0/data/employee.fdb
//
// Values are taken literally (no escapes), so Windows-style paths survive.
class AliasFile {
public:
    // The alias file beside the settings file.
    static QString defaultPath();

    // The aliases of the file at path in file order; a missing or unreadable
    // file gives none. Lines that make no sense are skipped; a repeated
    // section adds to the first one of that name.
    static AliasDefinitions read(const QString& path);
    static AliasDefinitions parse(const QString& text);
};

} // namespace wdx::aliases
