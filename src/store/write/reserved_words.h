#pragma once

#include "db/forward.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace wdx::store {

// Which plain names the server reserves as words of its own, asked of the
// server once per word: SQL dialect 1 cannot write such a name.
class ReservedWords {
public:
    ReservedWords(db::Connection& connection, db::Transaction& transaction);
    ~ReservedWords();
    ReservedWords(const ReservedWords&) = delete;
    ReservedWords& operator=(const ReservedWords&) = delete;

    // Only for plain names (letters, digits, _ and $), which cannot change
    // what the probe does.
    bool isReserved(std::string_view word);

private:
    std::unique_ptr<db::Statement> m_probe;
    std::map<std::string, bool, std::less<>> m_known;
};

} // namespace wdx::store
