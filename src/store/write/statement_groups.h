#pragma once

#include <string>
#include <vector>

namespace wdx::store {

// The statements as a person reads them, with the same effect: runs of
// statements next to each other that grant (or revoke, or revoke the grant
// option of) privileges of one grantee on a whole table, with the same
// option and grantor, become one statement naming them all, in the order
// isql -x names them ("GRANT DELETE, INSERT, SELECT ON T TO USER KIM").
// Statements on columns and of other kinds stay one a statement; the order
// of what is left is kept. The statements are of statementText's forms.
std::vector<std::string> groupedStatements(const std::vector<std::string>& statements);

} // namespace wdx::store
