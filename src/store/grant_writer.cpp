/*
 * Brings a privilege slot to its wanted state with GRANT and REVOKE statements, or only records
 * their texts when planning. writeSlot checks the object, has readAhead fetch the rows and owner
 * it lacks, checks the grantee, plans from the model's rows and renders every text before the
 * first statement runs. The model follows each statement, so later slots are planned against what
 * earlier ones left, without a new read. writeSlotAgain repeats a slot that had reached its state
 * and lost it since, which it knows from the set writeSlot fills.
 */
#include "store/grant_writer.h"

#include "common/ascii_text.h"
#include "db/errors.h"
#include "db/statement.h"
#include "store/grant_rows.h"
#include "store/name_batch_query.h"
#include "store/privilege_list.h"
#include "store/statement_factory.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace wdx::store {

namespace {

using Row = GrantModel::Row;
using Action = GrantStatement::Action;

// SQLCODE of a statement the parser does not take: a reserved word where a
// name was written.
constexpr int ParseErrorCode = -104;

// EXECUTE goes with procedures and every other slot with everything else: a procedure with the
// SELECT slot gives false, a relation with it true. Any type but Procedure is treated like a
// relation, so requireWritableObject tests the type before it asks here.
bool appliesTo(ObjectType objectType, int slot) {
    const bool execute = slot == static_cast<int>(SlotIndex::Execute);
    return objectType == ObjectType::Procedure ? execute : !execute;
}

// The kinds of grantee to which the server gives no grant option.
const char* kindWithoutGrantOption(ObjectType type) {
    // The text goes straight into the refusal message; null means that the grant option may be
    // asked for.
    switch (type) {
    case ObjectType::Procedure:
        return "a procedure";
    case ObjectType::Trigger:
        return "a trigger";
    case ObjectType::View:
        return "a view";
    default:
        return nullptr;
    }
}

// The order in which a revoke takes a grantee's rows, one statement each: a
// grantor's grants on single columns before its grant on the whole object
// (which would take them along, in an order of the server's own), rows
// without grant option before those with it, so that the grants the grantee
// passed on go down the chain when the last of its rows goes, the connected
// user's own rows first, then by grantor and column.
std::vector<Row> revokeOrder(std::vector<Row> rows, const std::string& self) {
    // Picks the smallest ready row, again and again. With self A and the rows B on column X, B on
    // the whole object (both without option) and A on the whole object with option, B's whole row
    // must wait for X, so the result is B on X, B whole, A whole. Readiness outranks the key: a
    // column row with option still goes before the same grantor's whole row without it.
    std::vector<Row> ordered;
    const auto key = [&self](const Row& r) {
        // False sorts before true, so rows without option and rows of the connected user come
        // first.
        return std::make_tuple(r.grantOption, r.grantor != self, r.grantor, r.column);
    };
    while (!rows.empty()) {
        const auto ready = [&rows](const Row& r) {
            return !r.column.empty() ||
                   std::none_of(rows.begin(), rows.end(), [&r](const Row& other) {
                       return other.grantor == r.grantor && !other.column.empty();
                   });
        };
        auto next = rows.end();
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            if (ready(*it) && (next == rows.end() || key(*it) < key(*next)))
                next = it;
        }
        // A row has been found in every round: column rows are always ready, and once none is left
        // every whole-object row is. The erase therefore never gets the end iterator.
        ordered.push_back(*next);
        rows.erase(next);
    }
    return ordered;
}

// The grantors of rows, the connected user first, then in name order.
std::vector<std::string> grantorsOf(const std::vector<Row>& rows, const std::string& self) {
    // The set drops repeated grantors and sorts them; the stable partition then moves the
    // connected user to the front without disturbing the rest. With B connected, C, A, B, A
    // becomes B, A, C.
    std::set<std::string> names;
    for (const Row& r : rows)
        names.insert(r.grantor);
    std::vector<std::string> ordered(names.begin(), names.end());
    std::stable_partition(ordered.begin(), ordered.end(),
                          [&self](const std::string& g) { return g == self; });
    return ordered;
}

} // namespace

// The reserved word callback holds this and uses the probe statement set up in the same
// constructor. So no name may be tested before construction is complete, and the writer must stay
// at its address.
GrantWriter::GrantWriter(const WriteTarget& target)
    : m_transaction(target.transaction)
    , m_catalogue(target.catalogue)
    , m_planOnly(target.planOnly)
    , m_names(target.sqlDialect, [this](std::string_view word) { return isReservedWord(word); })
    , m_rows(target.connection, target.transaction, target.catalogue.entries().size())
    , m_relationOwners(std::make_unique<NameBatchQuery>(
          "trim(trailing from T.RDB$RELATION_NAME),trim(trailing from T.RDB$OWNER_NAME)",
          "RDB$RELATIONS", "RDB$RELATION_NAME", "", target.connection, target.transaction))
    , m_procedureOwners(std::make_unique<NameBatchQuery>(
          "trim(trailing from T.RDB$PROCEDURE_NAME),trim(trailing from T.RDB$OWNER_NAME)",
          "RDB$PROCEDURES", "RDB$PROCEDURE_NAME", "where T.RDB$PACKAGE_NAME is null",
          target.connection, target.transaction))
    , m_probe(newStatementOn({}, target.connection, target.transaction)) {
    // GRANTED BY is left out exactly for the grants of this name.
    const auto current = newStatementOn({"select CURRENT_USER from RDB$DATABASE"},
                                        target.connection, target.transaction);
    // The name is compared with the grantors of rows by plain equality. Left-over padding blanks
    // would make the user's own grants look like somebody else's.
    current->execute();
    m_connectedUser = std::string(common::trimTrailingBlanks(current->fieldAsView(0)));
    current->close();
}

// Defined here, where the types held by unique_ptr are complete, as their deletion needs.
GrantWriter::~GrantWriter() = default;

void GrantWriter::readAhead(const ObjectLetters& objects) {
    // One read of the rows of every letter any of them needs; each object
    // keeps those of its own letters.
    ObjectLetters unread;
    std::string letters;
    std::vector<std::string> relations;
    std::vector<std::string> procedures;
    for (const auto& [object, objectLetters] : objects) {
        const CatalogueEntry* entry = m_catalogue.find(object);
        // Slots of other objects are refused before anything is read.
        if (!entry || (entry->type != ObjectType::Relation && entry->type != ObjectType::Procedure))
            continue;
        for (const char letter : objectLetters) {
            // Rows the model knows may have been changed by statements applied since they were
            // read; they are not fetched a second time.
            if (m_model.knows(object, letter))
                continue;
            unread[object].push_back(letter);
            if (letters.find(letter) == std::string::npos)
                letters.push_back(letter);
        }
        // Asks whether the owner was looked up, not whether one was found, so an object without an
        // owner entry is not queried again.
        if (!m_ownersRead.count(object))
            (entry->type == ObjectType::Procedure ? procedures : relations).push_back(object);
    }
    readRows(unread, letters);
    readOwners(relations, ObjectType::Relation);
    readOwners(procedures, ObjectType::Procedure);
}

// Returns the server's warnings, one per line, empty when there are none. An exception from a
// statement ends the loop at that point, with the model showing the statements that ran before it.
std::string GrantWriter::writeSlot(const UserPriv& user, const Privilege& record, int slot,
                                   const PrivSlot& current) {
    const ObjectType objectType = catalogueType(m_catalogue, record.objectName);
    // Must come before the read, since readAhead skips objects that are neither relation nor
    // procedure.
    requireWritableObject(record, slot, objectType);
    const char letter = PrivilegeLetters[static_cast<std::size_t>(slot)];
    if (!m_model.knows(record.objectName, letter) || !m_ownersRead.count(record.objectName))
        readAhead({{record.objectName, std::string(1, letter)}});
    // Needs the owner, so it has to follow the read above.
    requireWritableGrantee(user, record, current);
    const std::vector<GrantStatement> statements = plan(user, record, slot, current, objectType);
    // Every name is written, or the slot refused, before anything runs.
    std::vector<std::string> texts;
    for (const GrantStatement& s : statements)
        texts.push_back(statementText(s, m_names));

    std::string warnings;
    for (std::size_t i = 0; i < statements.size(); ++i) {
        // A plan-only run skips just the execution. Texts are still recorded and the model still
        // moves on, so the next slots are planned as if the statements had run.
        if (!m_planOnly) {
            const db::ServerWarnings w =
                db::Statement::executeImmediate(m_transaction, texts[i], m_names.dialect());
            countExecuted();
            if (!w.empty())
                warnings += (warnings.empty() ? "" : "\n") + w.message;
        }
        addStatement(texts[i]);
        // A statement can take along rows beyond the ones it names; the model works these out and
        // they are recorded with it.
        addChainRemovals(m_model.apply(statements[i], m_connectedUser).chained);
    }
    // The key holds the addresses of user and record, so both must stay where they are until
    // writeSlotAgain has been called for them.
    if (holds(user, record, slot, current))
        m_reached.insert({&user, &record, slot});
    return warnings;
}

// Meant for a slot whose rows went down a chain: if B had passed a grant on to C, a later revoke
// from B can remove it although C's slot was already written. A slot that still holds, or never
// reached its state, yields no statement and no warning.
std::string GrantWriter::writeSlotAgain(const UserPriv& user, const Privilege& record, int slot,
                                        const PrivSlot& current) {
    // Only what a later slot took away is written again: a slot the server
    // would not let reach its state (rows no REVOKE reaches) is not tried twice.
    if (!m_reached.count({&user, &record, slot}) || holds(user, record, slot, current))
        return {};
    return writeSlot(user, record, slot, current);
}

// Compares the wanted state with the model's rows. Not granted means no row at all; granted means
// at least one row, on a column or the whole object. One row with option is enough to count as
// having it, so a plain grant is not reached while any such row remains.
bool GrantWriter::holds(const UserPriv& user, const Privilege& record, int slot,
                        const PrivSlot& current) const {
    const std::vector<Row> rows = m_model.rowsOf(record.objectName, user.userName, user.userType,
                                                 PrivilegeLetters[static_cast<std::size_t>(slot)]);
    if (!current.granted)
        return rows.empty();
    const bool option =
        std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.grantOption; });
    return !rows.empty() && option == current.grantOption;
}

void GrantWriter::requireWritableObject(const Privilege& record, int slot,
                                        ObjectType objectType) const {
    if (objectType != ObjectType::Relation && objectType != ObjectType::Procedure)
        throw SlotRefusal("\"" + record.objectName + "\" is neither a relation nor a " +
                          "procedure (object type " + std::to_string(typeCode(objectType)) +
                          "): its privileges cannot be changed by this program");
    if (!appliesTo(objectType, slot))
        throw SlotRefusal(std::string(privilegeWord(slot)) + " does not apply to " +
                          (objectType == ObjectType::Procedure ? "the procedure" : "the relation") +
                          " \"" + record.objectName + "\"");
}

void GrantWriter::requireWritableGrantee(const UserPriv& user, const Privilege& record,
                                         const PrivSlot& current) const {
    // Only asking for the option is refused; a plain grant or a revoke for these grantees passes.
    if (current.granted && current.grantOption) {
        if (const char* kind = kindWithoutGrantOption(user.userType))
            throw SlotRefusal("\"" + user.userName + "\" is " + kind +
                              ", which cannot hold the grant option: the server gives it to " +
                              "users and roles only");
    }
    // The type is compared as well as the name, since a role may share the owner's name. Where no
    // owner was found, nothing is refused.
    const auto owner = m_owners.find(record.objectName);
    if (user.userType == ObjectType::User && owner != m_owners.end() &&
        owner->second == user.userName)
        throw SlotRefusal("\"" + user.userName + "\" owns \"" + record.objectName +
                          "\": the owner's own privileges cannot be changed");
}

// Works out the smallest change from the model's rows: revoke all of them, grant where there are
// none, or add or take away just the option. Rows that already fit give an empty list. The model
// is not touched here; writeSlot applies the statements one by one.
std::vector<GrantStatement> GrantWriter::plan(const UserPriv& user, const Privilege& record,
                                              int slot, const PrivSlot& current,
                                              ObjectType objectType) const {
    const char letter = PrivilegeLetters[static_cast<std::size_t>(slot)];
    const std::vector<Row> rows =
        m_model.rowsOf(record.objectName, user.userName, user.userType, letter);
    const auto statement = [&](Action action, const std::string& column,
                               const std::string& grantor) {
        GrantStatement s;
        s.action = action;
        s.slot = slot;
        s.objectName = record.objectName;
        s.objectType = objectType;
        s.grantee = user.userName;
        s.granteeType = user.userType;
        s.column = column;
        // An empty grantor stays empty too, so such a statement also runs in the connected user's
        // name.
        s.grantedBy = grantor == m_connectedUser ? std::string() : grantor;
        return s;
    };
    std::vector<GrantStatement> statements;

    if (!current.granted) {
        std::vector<Row> reachable;
        bool unreachable = false;
        for (const Row& r : rows) {
            if (r.grantor.empty())
                unreachable = true;
            else
                reachable.push_back(r);
        }
        for (const Row& r : revokeOrder(reachable, m_connectedUser))
            statements.push_back(statement(Action::Revoke, r.column, r.grantor));
        // No REVOKE reaches a row without grantor: the server says so as a warning.
        if (unreachable)
            statements.push_back(statement(Action::Revoke, {}, m_connectedUser));
        return statements;
    }

    if (rows.empty()) {
        GrantStatement s = statement(Action::Grant, {}, m_connectedUser);
        s.withGrantOption = current.grantOption;
        statements.push_back(s);
        return statements;
    }
    const bool anyOption =
        std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.grantOption; });
    // The existing rows stay and the grant is repeated with the option. Rows on columns X and Y
    // give two statements, which keeps the privilege from widening to the whole object.
    if (current.grantOption && !anyOption) {
        // On the columns the rows name when none grants the whole object.
        std::set<std::string> columns;
        for (const Row& r : rows)
            columns.insert(r.column);
        // A row on the whole object has an empty column, and then a single grant on the whole
        // object is enough.
        if (columns.count(std::string()))
            columns = {std::string()};
        for (const std::string& column : columns) {
            GrantStatement s = statement(Action::Grant, column, m_connectedUser);
            s.withGrantOption = true;
            statements.push_back(s);
        }
    } else if (!current.grantOption && anyOption) {
        // Rows without the option are left alone, so the privilege itself survives.
        std::vector<Row> carrying;
        for (const Row& r : rows) {
            if (r.grantOption)
                carrying.push_back(r);
        }
        for (const std::string& grantor : grantorsOf(carrying, m_connectedUser)) {
            // Decided per grantor: if B gave the option on the whole object and on X, one
            // statement does; if only on X and Y, two are needed.
            const bool whole = std::any_of(carrying.begin(), carrying.end(), [&](const Row& r) {
                return r.grantor == grantor && r.column.empty();
            });
            // The whole object's option takes that grantor's columns along.
            if (whole) {
                statements.push_back(statement(Action::RevokeGrantOption, {}, grantor));
                continue;
            }
            for (const Row& r : carrying) {
                if (r.grantor == grantor)
                    statements.push_back(statement(Action::RevokeGrantOption, r.column, grantor));
            }
        }
    }
    return statements;
}

// Reads the rows for all names and letters together, sorts them by object and hands each object
// its share along with the letters it asked for.
void GrantWriter::readRows(const ObjectLetters& objects, std::string_view letters) {
    if (objects.empty())
        return;
    std::vector<std::string> names;
    for (const auto& entry : objects)
        names.push_back(entry.first);
    std::map<std::string, std::vector<Row>, std::less<>> rows;
    m_rows.readLetters(names, letters, [&rows](const GrantRow& r) {
        rows[std::string(r.object)].push_back({std::string(r.user), r.userType, r.letter,
                                               r.grantOption, std::string(r.grantor),
                                               std::string(r.field)});
    });
    static const std::vector<Row> none;
    for (const auto& [object, objectLetters] : objects) {
        const auto found = rows.find(object);
        // An object without rows is handed over with an empty list, so that the model learns there
        // is nothing for these letters instead of leaving them unread.
        m_model.addRows(object, objectLetters, found != rows.end() ? found->second : none);
    }
}

void GrantWriter::readOwners(const std::vector<std::string>& objects, ObjectType objectType) {
    NameBatchQuery& owners =
        objectType == ObjectType::Procedure ? *m_procedureOwners : *m_relationOwners;
    owners.run(objects, [this](const db::Statement& s) {
        m_owners.emplace(std::string(s.fieldAsView(0)), std::string(s.fieldAsView(1)));
    });
    // Marks every name asked for, including those for which the query returned no owner.
    m_ownersRead.insert(objects.begin(), objects.end());
}

// Lets the server decide and remembers the answer, so each word is probed once. For ORDER the
// probe reads "select 1 as ORDER from RDB$DATABASE", which fails to parse, so the word is
// reserved.
bool GrantWriter::isReservedWord(std::string_view word) {
    const auto known = m_reservedWords.find(word);
    if (known != m_reservedWords.end())
        return known->second;
    // Only plain names reach here (letters, digits, _ and $): written into
    // the probe they cannot change what it does. A word the server reserves
    // is no alias to its parser.
    bool reserved = false;
    m_probe->clearSql();
    m_probe->addSql("select 1 as " + std::string(word) + " from RDB$DATABASE");
    try {
        m_probe->execute();
        m_probe->close();
    } catch (const db::ServerError& e) {
        // Any other error says nothing about the word: it goes to the caller and no answer is
        // stored.
        if (e.sqlCode() != ParseErrorCode)
            throw;
        reserved = true;
    }
    m_reservedWords.emplace(std::string(word), reserved);
    return reserved;
}

} // namespace wdx::store
