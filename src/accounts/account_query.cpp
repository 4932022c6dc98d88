/*
 * Moves one account record through the states Closed, Browse, Edit and Insert, and hands it to the
 * account store at a post. m_read keeps the account as last read or posted, while m_fields is the
 * copy that gets changed: cancel goes back to the first, a successful post makes the second the
 * new m_read.
 */
#include "accounts/account_query.h"

#include "accounts/account_store.h"

#include <stdexcept>

namespace wdx::accounts {

AccountQuery::AccountQuery(AccountStore& store, db::Transaction& transaction)
    : m_store(store)
    , m_transaction(transaction) {}

void AccountQuery::open(const std::optional<std::string>& userName, std::string_view plugin) {
    close();
    if (userName)
        m_read = m_store.findAccountIn(*userName, plugin, m_transaction);
    m_fields = m_read.value_or(Account{});
    m_state = State::Browse;
}

void AccountQuery::close() {
    m_state = State::Closed;
    m_read.reset();
    m_fields = Account{};
}

void AccountQuery::edit() {
    requireOpen();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    // No account was found at the open, so there is nothing to alter: the hook for a new record
    // runs, not the one for editing.
    if (!m_read) {
        append();
        return;
    }
    m_state = State::Edit;
    fire(m_afterEdit);
}

void AccountQuery::append() {
    requireOpen();
    m_fields = Account{};
    m_state = State::Insert;
    fire(m_afterInsert);
}

void AccountQuery::cancel() {
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    m_fields = m_read.value_or(Account{});
    m_state = State::Browse;
}

void AccountQuery::post() {
    if (m_state != State::Edit && m_state != State::Insert)
        throw std::logic_error("AccountQuery::post: no record is being edited");
    // The state is still Edit or Insert here. A throw from the hook or the store skips the lines
    // below, which is what keeps the record pending.
    fire(m_beforePost);
    if (m_state == State::Insert)
        m_store.insertAccount(m_fields, m_transaction);
    else
        m_store.modifyAccount(oldUserName(), m_fields, m_transaction);
    // Cleared before the copy, so that m_read holds no password.
    m_fields.pendingPassword.clear();
    m_read = m_fields;
    m_state = State::Browse;
}

void AccountQuery::requireOpen() const {
    if (m_state == State::Closed)
        throw std::logic_error("AccountQuery: the query is not open");
}

void AccountQuery::fire(const Hook& hook) const {
    if (hook)
        hook();
}

} // namespace wdx::accounts
