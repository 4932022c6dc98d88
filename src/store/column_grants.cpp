/*
 * Keeps a list of column grants with one entry per column, in the order of compareNames; a grant
 * on the whole object is a single entry with an empty column name.
 */
#include "store/column_grants.h"

#include "common/ascii_text.h"

#include <algorithm>

namespace wdx::store {

ColumnGrants wholeObjectGrant(bool grantOption) {
    return {ColumnGrant{std::string(), grantOption}};
}

bool isWholeObjectGrant(const ColumnGrants& columns) {
    return columns.size() == 1 && columns.front().column.empty();
}

void addColumnGrant(ColumnGrants& columns, std::string_view column, bool grantOption) {
    const auto at = std::lower_bound(columns.begin(), columns.end(), column,
                                     [](const ColumnGrant& c, std::string_view name) {
                                         return common::compareNames(c.column, name) < 0;
                                     });
    if (at != columns.end() && at->column == column) {
        // A repeated grant can add the option but not remove it: false then true gives true, and
        // so does true then false.
        at->grantOption = at->grantOption || grantOption;
        return;
    }
    columns.insert(at, ColumnGrant{std::string(column), grantOption});
}

} // namespace wdx::store
