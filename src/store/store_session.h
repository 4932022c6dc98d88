#pragma once

#include "db/connection.h"
#include "db/transaction.h"
#include "store/catalogue.h"
#include "store/edit_rules.h"
#include "store/privilege_list.h"
#include "store/write/slot_writer.h"

namespace wdx::store {

// One database as the store works on it: its connection, the transaction
// the store's loads and saves run in, the catalogue of its objects, the
// privilege list (with the pending edits) and who the connection acts as.
// Every store call that reads or writes the database is given its session;
// there is no default one. The window holds one for its database; a
// program that works on two databases holds two.
//
// A session is plain data over the client library: no Qt object, no global
// and no link to any thread. It may be handed to another thread as a whole
// (by reference or in a unique_ptr) as long as one thread at a time uses
// it, the connection, its transactions and statements included. A hook
// set on the connection (a login prompt, an after-connect step) runs on the
// thread that opens it: the window's ask with dialogs, so its session's
// connection opens on the window's thread.
class StoreSession {
public:
    StoreSession() = default;
    ~StoreSession();
    StoreSession(const StoreSession&) = delete;
    StoreSession& operator=(const StoreSession&) = delete;

    // The connection, open or not, for opening and closing it.
    db::Connection& connection() { return m_connection; }
    const db::Connection& connection() const { return m_connection; }
    // The transaction on the connection in which the store reads and writes.
    db::Transaction& transaction() { return m_transaction; }

    // The open connection; asking with the connection closed is a
    // programming error (std::logic_error).
    db::Connection& database();
    // The transaction for a load or a save, which starts and ends it itself:
    // one still active, or a closed connection, is a programming error too.
    db::Transaction& idleTransaction();

    PrivList privList;
    ObjectCatalogue objectCatalogue;
    // Who the connection acts as, as the server names it.
    Login login;
    // The writers of its plans and saves; when empty, those of the server's
    // write form (writeFormOf). Tests put writers of their own here.
    SlotWriterFactory writers;

private:
    // Declared first: the transaction links to it.
    db::Connection m_connection;
    db::Transaction m_transaction{m_connection};
};

} // namespace wdx::store
