#pragma once

#include "db/statement.h"

#include <string>
#include <string_view>

namespace wdx::effective {

// A name as read from a CHAR column of the system tables, without its padding.
inline std::string unpadded(std::string_view text) {
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return std::string(text);
}

// Runs a query and hands each row to the reader.
template <typename Reader>
void eachRow(db::Connection& c, db::Transaction& t, std::string_view sql, Reader read) {
    db::Statement s(c, t);
    s.addSql(sql);
    s.execute();
    for (; !s.eof(); s.next())
        read(s);
}

} // namespace wdx::effective
