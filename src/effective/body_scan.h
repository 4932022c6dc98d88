#pragma once

#include "effective/access_input.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wdx::effective {

// How a PSQL body uses each name that may be a relation: INSERT INTO R,
// UPDATE R, DELETE FROM R, UPDATE OR INSERT INTO R and MERGE INTO R change
// it; every other mention reads it (SELECT). An UPDATE or DELETE with a
// WHERE reads it too (measured: "UPDATE T SET C = 1 WHERE ID = 2" needs
// SELECT on T). Comments, string literals, parameters (:NAME) and
// qualifiers (NAME.COLUMN, NEW.C) are no mentions. Names are upper-cased
// unless in double quotes. The caller keeps only the names that the
// server's dependencies list as relations.
using BodyUses = std::map<std::string, std::vector<PrivilegeKind>, std::less<>>;
BodyUses scanBody(std::string_view body);

} // namespace wdx::effective
