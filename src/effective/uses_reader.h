#pragma once

#include "effective/object_uses.h"

namespace wdx::db {
class Connection;
class Transaction;
} // namespace wdx::db

namespace wdx::effective {

// Reads what each view, procedure, function, package and active trigger of
// the database uses, in one transaction: the objects from RDB$DEPENDENCIES,
// the kind of each use of a relation from the body (a view only reads), the
// statements that fire each trigger. Legacy external functions need no
// EXECUTE and are left out, as are system objects. The server's errors
// reach the caller.
ObjectUses readObjectUses(db::Connection& connection);
// The same in a transaction the caller starts and ends.
ObjectUses readObjectUses(db::Connection& connection, db::Transaction& transaction);

// The statements that fire a trigger of that RDB$TRIGGER_TYPE (1 to 6 and
// the multi-statement codes); false for all three when it is none of a
// table's (a database or DDL trigger).
struct TriggerEvents {
    bool insert = false;
    bool update = false;
    bool remove = false;
};
TriggerEvents triggerEvents(long long triggerType);

} // namespace wdx::effective
