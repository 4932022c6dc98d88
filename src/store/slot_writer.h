#pragma once

#include "store/catalogue.h"
#include "store/privilege.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace wdx::db {
class Connection;
class Transaction;
} // namespace wdx::db

namespace wdx::store {

class UserPriv;

// What the writers of one save work on: the store's connection and
// transaction, the catalogue that gives the objects' types, and the user the
// grants are made in the name of.
struct WriteTarget {
    db::Connection& connection;
    db::Transaction& transaction;
    const ObjectCatalogue& catalogue;
    std::string connectedUser;
};

// A changed slot the program has no way to write (an object type it has no
// statement for, an object missing from the catalogue): refused like a slot
// the server refuses, and the save goes on.
class SlotRefusal : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes one changed slot in the save's transaction. It throws db::ServerError
// when the server refuses and SlotRefusal when the slot cannot be written;
// anything else is a fault of the program and ends the save.
class SlotWriter {
public:
    virtual ~SlotWriter() = default;

    virtual void writeSlot(const UserPriv& user, const Privilege& record, int slot,
                           const PrivSlot& current) = 0;

    void beginSlot() { m_executed = 0; }
    // The slot that failed had already changed something in the transaction.
    bool wroteSomething() const { return m_executed > 0; }

protected:
    // Counts a statement that changed the transaction.
    void countExecuted() { ++m_executed; }

private:
    int m_executed = 0;
};

// Makes the writer of one walk over the changed slots.
using SlotWriterFactory = std::function<std::unique_ptr<SlotWriter>(const WriteTarget&)>;

// The type code of the first catalogue entry of that name; SlotRefusal if none.
ObjectType catalogueType(const ObjectCatalogue& catalogue, std::string_view objectName);

// The letter of a slot as RDB$PRIVILEGE holds it.
std::string_view privilegeLetter(int slot);

} // namespace wdx::store
