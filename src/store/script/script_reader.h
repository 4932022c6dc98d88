#pragma once

#include "store/write/grant_statement.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wdx::store {

// A statement of a grants script that cannot be read, with the line it starts on.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message);
    int line() const { return m_line; }

private:
    int m_line;
};

// One GRANT or REVOKE of a script, as one statement per privilege, column
// and grantee, in the order written. A grantedBy left empty is a statement
// that names no grantor: it runs in the name of whoever runs the script.
struct ScriptStatement {
    int line = 0;
    std::vector<GrantStatement> statements;
};

// Whether the database defines a role of that name: a grant to a bare name
// goes to the role when there is one, as the server reads it.
using RoleTest = std::function<bool(std::string_view name)>;

// The GRANT and REVOKE statements of a script in either SQL dialect: the
// script `wardex grants` writes, the grants of an `isql-fb -x` extract,
// hand-written ones. Comments, strings, SET TERM and the other statements
// of a DDL script (CREATE, ALTER, SET, COMMIT ...) are read past; a GRANT
// of CREATE DATABASE, which the server keeps in its security database, is
// left out. Throws ScriptError for a statement it cannot read (nothing of
// the script is taken then).
std::vector<ScriptStatement> readGrantScript(std::string_view text, const RoleTest& isRole);

} // namespace wdx::store
