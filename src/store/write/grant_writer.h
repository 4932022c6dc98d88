#pragma once

#include "store/load/grant_row_reader.h"
#include "store/write/grant_model.h"
#include "store/write/grant_statement.h"
#include "store/write/reserved_words.h"
#include "store/write/slot_writer.h"
#include "store/write/sql_names.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wdx::db {
class Statement;
}

namespace wdx::store {

class NameBatchQuery;

// Writes a slot as GRANT and REVOKE statements in the database's SQL
// dialect, for servers that refuse DML on their system tables. From the
// rows the database holds for the grantee (of its kind), the object and the
// privilege, it runs only what the slot needs, each statement reaching one
// row: a GRANT for a privilege not held; GRANT ... WITH GRANT OPTION alone to
// add the option, on the columns the rows name when they name columns only;
// REVOKE GRANT OPTION FOR on the rows that carry the option to remove it; a
// REVOKE of every row, whoever granted it, to revoke. Rows of other grantors
// that the slot does not contradict are left alone. Grants of another
// grantor than the connected user are revoked in that grantor's name.
//
// Each slot is planned from its object's rows of its privilege as the
// database holds them when the walk begins (read ahead for every changed
// slot, many objects per query), changed since by what the walk ran, in a
// model that also follows what the server removes down the chain; so a
// planning writer, which runs nothing, shows what a save will do. The
// server applies GRANT and REVOKE at commit, so rows read later in the walk
// would not show what it ran either.
//
// Refused before anything of the slot runs: a kind that does not apply to
// the object or cannot be granted to the grantee, the owner's own
// privileges, the grant option for a procedure, trigger or view, and, in
// SQL dialect 1, a name that cannot be written plainly.
class GrantWriter : public SlotWriter {
public:
    explicit GrantWriter(const WriteTarget& target);
    ~GrantWriter() override;

    void readAhead(const ObjectLetters& objects) override;
    std::string writeSlot(const SlotKey& slot, const AskedSlot& asked) override;
    std::string writeSlotAgain(const SlotKey& slot, const AskedSlot& asked) override;
    bool readStillHolds() override;

private:
    // One statement of the slot, on a column or (empty) the whole object.
    GrantStatement statementOn(const SlotKey& slot, GrantStatement::Action action,
                               const std::string& column, const std::string& grantor) const;
    std::vector<GrantStatement> plan(const SlotKey& slot, const PrivSlot& asked) const;
    // The privilege on exactly the columns asked: a grant on the whole object
    // goes (and takes its grantor's columns along), columns not asked go,
    // columns asked are granted or given or lose the option.
    std::vector<GrantStatement> planColumns(const SlotKey& slot, const ColumnGrants& asked) const;
    void requireWritable(const SlotKey& slot, const AskedSlot& asked) const;
    // Refuses (SlotRefusal) a grant on columns that the server breaks the
    // table's ACL on (aclFaultOf), before anything of the slot runs.
    void requireNoAclFault(const std::vector<GrantStatement>& statements);
    // Whether the model's rows give the slot the state asked of it.
    bool holds(const SlotKey& slot, const AskedSlot& asked) const;
    // The rows of each object's letters, read in one go: `letters` holds
    // every letter any of them needs.
    void readRows(const ObjectLetters& objects, std::string_view letters);
    void readOwners(const std::vector<ObjectRef>& objects);

    db::Connection& m_connection;
    db::Transaction& m_transaction;
    bool m_planOnly;
    std::size_t m_objectCount;
    ReservedWords m_reservedWords;
    SqlNames m_names;
    // The server's CURRENT_USER, in whose name the statements run.
    std::string m_connectedUser;
    GrantModel m_model;
    // What was read of each object's letters, to compare before the commit.
    std::vector<std::pair<ObjectLetters, std::string>> m_reads;
    std::multiset<PrivilegeRow> m_rowsRead;
    // The owners of the objects whose owner was read; objects of no owner
    // are read but not listed.
    std::map<ObjectRef, std::string> m_owners;
    std::set<ObjectRef> m_ownersRead;
    // The slots that held what was asked right after they were written.
    std::set<SlotKey> m_reached;
    GrantRowReader m_rows;
    // By object type, each prepared when first used.
    std::map<ObjectType, std::unique_ptr<NameBatchQuery>> m_ownerQueries;
};

} // namespace wdx::store
