#pragma once

#include <string>
#include <vector>

namespace wdx::store {

// One column of a privilege granted on single columns (RDB$FIELD_NAME), with
// grant option when any row of that column carries it.
struct ColumnGrant {
    std::string column;
    bool grantOption = false;
    friend bool operator==(const ColumnGrant&, const ColumnGrant&) = default;
};

// The columns of one slot, sorted by name, each once.
using ColumnGrants = std::vector<ColumnGrant>;

// What an edit asks of a slot granted on some columns only, to have it
// granted on the whole object instead: one entry without a column name.
ColumnGrants wholeObjectGrant(bool grantOption);
bool isWholeObjectGrant(const ColumnGrants& columns);

// Adds a column to the list (its grant option joins that of an equal column).
void addColumnGrant(ColumnGrants& columns, std::string_view column, bool grantOption);

} // namespace wdx::store
