#pragma once

#include "store/chain_removal.h"
#include "store/slot_key.h"
#include "store/write/grant_statement.h"

#include <string>
#include <string_view>
#include <vector>

namespace wdx::store {

class DefinedObjects;

// Whether a row is one that a GRANT makes, and so one that a diff compares
// and a script writes: not the engine's (no grantor), not an owner's rows
// on its own objects (grantor and grantee the same user).
bool isGrantedRow(const PrivilegeRow& row);

// Why the server must not be given a grant: Firebird 3.0.11 breaks a
// table's ACL when a grant on its columns (UPDATE or REFERENCES) and a grant
// to a package on the table meet (measured: a grant on columns after a
// package's grant, a package's grant on two columns or after another's grant
// on columns, a package's grant on the whole table after grants on columns;
// the statement fails with "bad ACL (293)", the connection dies, and every
// later grant on the table fails). A package's grant on one column or on the
// whole table beside grants on the whole table only is safe. `tableRows` are
// the table's rows; the reason, or empty when the grant is safe.
std::string aclFaultOf(const SlotKey& slot, const PrivilegeRows& tableRows);
// The reason aclFaultOf gives, for a grant on the table's columns.
std::string aclFaultText(std::string_view table);

// Of the rows, those whose grant the server breaks on in any order
// (aclFaultOf), each with why: a package's rows on a table that holds
// other rows on its columns.
std::vector<std::pair<PrivilegeRow, std::string>> aclFaultRows(const PrivilegeRows& rows);

// The rows a script's statements leave, run in the order given on a
// database that holds no grant, in the name of `runAs` where a statement
// names no grantor (GRANTED BY), as the server records them. A statement
// that names none stands for the grant of the object's owner or SYSDBA:
// where the target already holds that grant of one of them, it is taken
// as theirs.
struct ScriptStatement;
PrivilegeRows rowsOfScript(const std::vector<ScriptStatement>& script, std::string_view runAs,
                           const PrivilegeRows& target, const DefinedObjects& targetObjects);

// Something a diff cannot make equal: a source's object or grantee that the
// other side lacks, or a grant the program does not write.
struct OneSidedItem {
    // "only in SOURCE: role \"R_NEW\"", "not written: ...".
    std::string text;
    // A grant the program does not write, rather than one side's alone.
    bool refused = false;
};

// What makes one database's grants equal another's, row by row: grantee
// (name and type), object, kind, column, option and grantor.
struct GrantDiff {
    // In the order they run, in one transaction: the grants, the revokes,
    // then the grants that a revoke's chain took and the source holds.
    std::vector<GrantStatement> statements;
    // The source's rows that those statements remove down the chain before
    // granting them again.
    ChainRemovals chain;
    std::vector<OneSidedItem> oneSided;
    // The grantees' rows on objects that the statements change: those the
    // statements name and those a revoke takes down the chain (sorted).
    std::vector<GranteeOnObject> changed;
    // The rows the target holds on them after the statements, as the server
    // runs them (compared rows only, sorted): the rest of the target stays
    // as it was.
    PrivilegeRows expected;
};

// The statements that turn the target's rows into the source's, as the
// connected user `runAs` runs them. Rows on an object or of a grantee that
// the target does not define are left out and listed, as are those the
// other side does not define when `sourceObjects` is given (a database;
// a script defines nothing).
GrantDiff diffGrants(const PrivilegeRows& source, const PrivilegeRows& target,
                     const DefinedObjects& targetObjects, const DefinedObjects* sourceObjects,
                     std::string_view runAs);

} // namespace wdx::store
