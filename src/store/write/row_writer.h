#pragma once

#include "store/write/slot_writer.h"

#include <memory>

namespace wdx::db {
class Statement;
}

namespace wdx::store {

// Writes the rows of RDB$USER_PRIVILEGES themselves: deletes every row of
// the grantee (of its kind), object and letter, then inserts one row for the
// whole object. For servers that take DML on their system tables.
class RowWriter : public SlotWriter {
public:
    explicit RowWriter(const WriteTarget& target);
    ~RowWriter() override;

    std::string writeSlot(const SlotKey& slot, const AskedSlot& asked) override;

private:
    bool m_planOnly;
    std::unique_ptr<db::Statement> m_delete;
    std::unique_ptr<db::Statement> m_insert;
};

} // namespace wdx::store
