#pragma once

#include "db/forward.h"
#include "store/privilege_list.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wdx::store {

class NameBatchQuery;

// Reads the rows of RDB$USER_PRIVILEGES of many objects at once, for the
// save's plan and its read-back. A few objects are looked up by name, many
// at a time (NameBatchQuery); when the objects are a third or more of those
// the database holds privileges on, one pass over the whole table, the
// other objects' rows left out here, costs less than the lookups: the
// server passes over a row far faster than it finds one by the index. The
// server cuts the padding off the names (as grantRowAt would), so that a
// row crosses the wire in a few dozen bytes instead of hundreds of blanks.
class GrantRowReader {
public:
    using RowTaker = std::function<void(const GrantRow&)>;

    // `objectCount`: how many objects the database holds privileges on
    // (the catalogue's size).
    GrantRowReader(db::Connection& connection, db::Transaction& transaction,
                   std::size_t objectCount);
    ~GrantRowReader();
    GrantRowReader(const GrantRowReader&) = delete;
    GrantRowReader& operator=(const GrantRowReader&) = delete;

    // The rows of the objects (distinct names) whose privilege is one of
    // the letters (distinct, at least one, at most KindCount).
    void readLetters(const std::vector<std::string>& objects, std::string_view letters,
                     const RowTaker& take);
    // Every row of the objects, whatever its privilege.
    void readAll(const std::vector<std::string>& objects, const RowTaker& take);

private:
    // Letters empty: every row.
    void read(const std::vector<std::string>& objects, std::string_view letters,
              const RowTaker& take);
    void scan(const std::vector<std::string>& objects, std::string_view letters,
              const RowTaker& take);
    void lookUp(const std::vector<std::string>& objects, std::string_view letters,
                const RowTaker& take);

    db::Connection& m_connection;
    db::Transaction& m_transaction;
    std::size_t m_objectCount;
    // By the number of letters (0: every row), each prepared when first used.
    std::map<std::size_t, std::unique_ptr<db::Statement>> m_scans;
    std::map<std::size_t, std::unique_ptr<NameBatchQuery>> m_lookups;
};

} // namespace wdx::store
