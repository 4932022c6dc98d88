#pragma once

#include "db/forward.h"
#include "store/privilege_list.h"
#include "store/slot_key.h"

#include <functional>
#include <memory>
#include <vector>

namespace wdx::store {

// Reads the rows of RDB$USER_PRIVILEGES that some grantees hold on some
// objects, one grantee on one object at a time, many pairs per execution
// of one prepared statement. The server finds each pair's few rows by its
// indexes on both names, so that reading back a diff's changes over
// thousands of objects costs a fraction of a pass over every row.
class GranteeRowsQuery {
public:
    static constexpr int BatchSize = 64;

    GranteeRowsQuery(db::Connection& connection, db::Transaction& transaction);
    ~GranteeRowsQuery();
    GranteeRowsQuery(const GranteeRowsQuery&) = delete;
    GranteeRowsQuery& operator=(const GranteeRowsQuery&) = delete;

    // Calls take on each row of the pairs, of exactly their grantee's and
    // object's types; each row once, however often its pair is given.
    void run(const std::vector<GranteeOnObject>& pairs,
             const std::function<void(const GrantRow&)>& take);

private:
    std::unique_ptr<db::Statement> m_statement;
};

} // namespace wdx::store
