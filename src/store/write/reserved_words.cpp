#include "store/write/reserved_words.h"

#include "db/errors.h"
#include "db/statement.h"
#include "store/statement_factory.h"

namespace wdx::store {

namespace {

// SQLCODE of a statement the parser does not take: a reserved word where a
// name was written.
constexpr int ParseErrorCode = -104;

} // namespace

ReservedWords::ReservedWords(db::Connection& connection, db::Transaction& transaction)
    : m_probe(newStatementOn({}, connection, transaction)) {}

ReservedWords::~ReservedWords() = default;

bool ReservedWords::isReserved(std::string_view word) {
    const auto known = m_known.find(word);
    if (known != m_known.end())
        return known->second;
    // A word the server reserves is no alias to its parser.
    bool reserved = false;
    m_probe->clearSql();
    m_probe->addSql("select 1 as " + std::string(word) + " from RDB$DATABASE");
    try {
        m_probe->execute();
        m_probe->close();
    } catch (const db::ServerError& e) {
        if (e.sqlCode() != ParseErrorCode)
            throw;
        reserved = true;
    }
    m_known.emplace(std::string(word), reserved);
    return reserved;
}

} // namespace wdx::store
