/*
 * Turns the wanted state of one privilege slot into the GRANT and REVOKE statements that bring it
 * about, then runs them or, when only planning, just records them. Rows and owners come in through
 * readAhead and are kept in a model. writeSlot checks the slot against them, plans, renders every
 * text, and feeds each statement back into the model, so that later slots are planned on its
 * outcome. writeSlotAgain repairs slots that a later one undid. readStillHolds repeats the
 * recorded reads in a transaction of its own and compares the rows with those first read.
 */
#include "store/write/grant_writer.h"

#include "store/script/grant_diff.h"

#include "common/ascii_text.h"
#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "store/load/grant_rows.h"
#include "store/load/name_batch_query.h"
#include "store/privilege_list.h"
#include "store/script/grant_diff.h"
#include "store/statement_factory.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace wdx::store {

namespace {

using Row = GrantModel::Row;
using Action = GrantStatement::Action;

// Where the owner of an object of each type is read: table, name column,
// and a condition that leaves out what a package holds.
struct OwnerSource {
    ObjectType type;
    std::string_view table;
    std::string_view nameColumn;
    // Written with the alias T, which readOwners also uses in its column list; empty when all rows
    // of the table count.
    std::string_view condition;
};
// A packaged routine may bear the name of a standalone one, and without the condition its row
// could supply the owner under that name. A type with no entry here counts as having no owner to
// look up.
constexpr OwnerSource OwnerSources[] = {
    {ObjectType::Relation, "RDB$RELATIONS", "RDB$RELATION_NAME", ""},
    {ObjectType::Procedure, "RDB$PROCEDURES", "RDB$PROCEDURE_NAME",
     "where T.RDB$PACKAGE_NAME is null"},
    {ObjectType::Function, "RDB$FUNCTIONS", "RDB$FUNCTION_NAME",
     "where T.RDB$PACKAGE_NAME is null"},
    {ObjectType::Package, "RDB$PACKAGES", "RDB$PACKAGE_NAME", ""},
    {ObjectType::Generator, "RDB$GENERATORS", "RDB$GENERATOR_NAME", ""},
    {ObjectType::Exception, "RDB$EXCEPTIONS", "RDB$EXCEPTION_NAME", ""},
};

const OwnerSource* ownerSourceOf(ObjectType type) {
    for (const OwnerSource& source : OwnerSources) {
        if (source.type == type)
            return &source;
    }
    // Null tells readOwners to leave the type out of its queries.
    return nullptr;
}

// The kinds of grantee to which the server gives no grant option.
const char* kindWithoutGrantOption(ObjectType type) {
    // Null from the default case means the option is not refused on account of the grantee's type;
    // otherwise the words go straight into requireWritable's message.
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
    std::vector<Row> ordered;
    // Tuples compare left to right and false sorts before true: rows without the option come
    // first, then within them the connected user's, then the others by grantor and column.
    const auto key = [&self](const Row& r) {
        return std::make_tuple(r.grantOption, r.grantor != self, r.grantor, r.slot.column);
    };
    // Each round takes the lowest key among the ready rows. Readiness outranks the key: if one
    // grantor gave column A with the option and the whole object without it, A still goes first,
    // because the whole-object row is held back until A is gone. Some row is ready in every round,
    // since column rows always are and, once none is left, every whole-object row is, so next
    // never stays at the end.
    while (!rows.empty()) {
        const auto ready = [&rows](const Row& r) {
            return !r.slot.column.empty() ||
                   std::none_of(rows.begin(), rows.end(), [&r](const Row& other) {
                       return other.grantor == r.grantor && !other.slot.column.empty();
                   });
        };
        auto next = rows.end();
        for (auto it = rows.begin(); it != rows.end(); ++it) {
            if (ready(*it) && (next == rows.end() || key(*it) < key(*next)))
                next = it;
        }
        ordered.push_back(*next);
        rows.erase(next);
    }
    return ordered;
}

// The grantors of rows, the connected user first, then in name order.
std::vector<std::string> grantorsOf(const std::vector<Row>& rows, const std::string& self) {
    std::set<std::string> names;
    for (const Row& r : rows)
        names.insert(r.grantor);
    std::vector<std::string> ordered(names.begin(), names.end());
    // The set has already dropped repeated grantors and sorted them; a stable partition moves the
    // connected user to the front without disturbing that order.
    std::stable_partition(ordered.begin(), ordered.end(),
                          [&self](const std::string& g) { return g == self; });
    return ordered;
}

} // namespace

// m_names asks m_reservedWords through the captured pointer, so the reserved words have to be
// declared, and thereby constructed, ahead of the names writer in the class.
GrantWriter::GrantWriter(const WriteTarget& target)
    : m_connection(target.connection)
    , m_transaction(target.transaction)
    , m_planOnly(target.planOnly)
    , m_objectCount(target.catalogue.entries().size())
    , m_reservedWords(target.connection, target.transaction)
    , m_names(target.sqlDialect,
              [this](std::string_view word) { return m_reservedWords.isReserved(word); })
    , m_rows(target.connection, target.transaction, target.catalogue.entries().size()) {
    // GRANTED BY is left out exactly for the grants of this name.
    const auto current = newStatementOn({"select CURRENT_USER from RDB$DATABASE"},
                                        target.connection, target.transaction);
    current->execute();
    // The name is later compared for equality with the grantors of rows. With padding left on, the
    // user's own rows would look like another grantor's and get a GRANTED BY clause.
    m_connectedUser = std::string(common::trimTrailingBlanks(current->fieldAsView(0)));
    current->close();
}

GrantWriter::~GrantWriter() = default;

void GrantWriter::readAhead(const ObjectLetters& objects) {
    // One read of the rows of every letter any of them needs; each object
    // keeps those of its own letters.
    ObjectLetters unread;
    std::string letters;
    std::vector<ObjectRef> unowned;
    for (const auto& [object, objectLetters] : objects) {
        for (const char letter : objectLetters) {
            // A letter is skipped when it stands for no kind, when its kind does not apply to the
            // object, or when the model already has it. Calling this again for the same objects
            // therefore asks only for what is still lacking.
            const auto kind = kindOfLetter(letter);
            // Slots of kinds that do not apply are refused before anything is read.
            if (!kind || !kindAppliesTo(*kind, object.type) || m_model.knows(object, *kind))
                continue;
            unread[object].push_back(letter);
            if (letters.find(letter) == std::string::npos)
                letters.push_back(letter);
        }
        // Owners are tracked apart from rows, so an object whose letters are all known can still
        // have its owner looked up.
        if (!m_ownersRead.count(object))
            unowned.push_back(object);
    }
    readRows(unread, letters);
    readOwners(unowned);
}

std::string GrantWriter::writeSlot(const SlotKey& slot, const AskedSlot& asked) {
    // This has to come before the read: readAhead passes over a kind that does not apply without a
    // word, and the slot would then be planned as if it had no rows.
    requireKindApplies(slot);
    // Slots that were not announced through readAhead are read here, one at a time. The owner is
    // needed as well as the rows, because requireWritable looks it up.
    if (!m_model.knows(slot.object, slot.kind) || !m_ownersRead.count(slot.object))
        readAhead({{slot.object, std::string(1, slot.letter())}});
    requireWritable(slot, asked);
    const std::vector<GrantStatement> statements =
        asked.state.onColumns ? planColumns(slot, asked.columns) : plan(slot, asked.state);
    requireNoAclFault(statements);
    // Every name is written, or the slot refused, before anything runs.
    std::vector<std::string> texts;
    for (const GrantStatement& s : statements)
        texts.push_back(statementText(s, m_names));

    std::string warnings;
    for (std::size_t i = 0; i < statements.size(); ++i) {
        // When only planning, the server call alone is left out. Recording the text and updating
        // the model go on as in a real run, so the following slots are planned alike.
        if (!m_planOnly) {
            db::ServerWarnings w;
            try {
                w = db::Statement::executeImmediate(m_transaction, texts[i], m_names.dialect());
            } catch (const db::ServerError&) {
                // The refused statement is noted and the error passed on before the model or the
                // statement list takes it in. Statements of this slot that ran earlier stay in
                // both.
                noteRefused(texts[i]);
                throw;
            }
            countExecuted();
            if (!w.empty())
                warnings += (warnings.empty() ? "" : "\n") + w.message;
        }
        addStatement(texts[i]);
        // The model must follow each statement at once, since holds below and the plans of later
        // slots read from it. The effect lists the rows that went, both down the chain and by the
        // revoke itself.
        const GrantModel::Effect effect = m_model.apply(statements[i], m_connectedUser);
        addChainRemovals(effect.chained);
        addRevokedRows(effect.revoked);
    }
    // Judged by the model after the last statement; writeSlotAgain relies on this mark to tell a
    // slot undone later from one that never got there.
    if (holds(slot, asked))
        m_reached.insert(slot);
    return warnings;
}

std::string GrantWriter::writeSlotAgain(const SlotKey& slot, const AskedSlot& asked) {
    // Only what a later slot took away is written again: a slot the server
    // would not let reach its state (rows no REVOKE reaches) is not tried twice.
    if (!m_reached.count(slot) || holds(slot, asked))
        return {};
    return writeSlot(slot, asked);
}

// The comparison is with the rows as first read, not with the model, so what this writer planned
// or ran does not count as a difference. A fresh transaction is used so that commits made since
// the first read can be seen.
bool GrantWriter::readStillHolds() {
    db::Transaction fresh(m_connection);
    db::TransactionScope scope(fresh);
    GrantRowReader reader(m_connection, fresh, m_objectCount);
    // A multiset ignores the order in which rows arrive but still counts equal rows, so two
    // identical rows becoming one is noticed.
    std::multiset<PrivilegeRow> now;
    // Each recorded read is repeated with its own objects and letters and filtered as readRows
    // filtered it. A row dropped there for its type or letter would otherwise appear here as new.
    for (const auto& [objects, letters] : m_reads) {
        std::set<std::string> names;
        for (const auto& entry : objects)
            names.insert(entry.first.name);
        reader.readLetters({names.begin(), names.end()}, letters, [&](const GrantRow& r) {
            auto row = privilegeRowOf(r);
            const auto object = row ? objects.find(row->slot.object) : objects.end();
            if (object != objects.end() && object->second.find(r.letter) != std::string::npos)
                now.insert(std::move(*row));
        });
    }
    scope.commit();
    return now == m_rowsRead;
}

bool GrantWriter::holds(const SlotKey& slot, const AskedSlot& asked) const {
    const std::vector<Row> rows = m_model.rowsOf(slot.object, slot.grantee, slot.kind);
    // A column list that stands for the whole object is met only by rows without a column; a
    // single leftover column row makes the answer false.
    if (asked.state.onColumns && isWholeObjectGrant(asked.columns)) {
        const bool option =
            std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.grantOption; });
        return !rows.empty() && option == asked.columns.front().grantOption &&
               std::all_of(rows.begin(), rows.end(),
                           [](const Row& r) { return r.slot.column.empty(); });
    }
    // The rows are folded into a column list and compared with the one asked. A whole-object row
    // fails at once, since it reaches beyond the named columns.
    if (asked.state.onColumns) {
        ColumnGrants held;
        for (const Row& r : rows) {
            if (r.slot.column.empty())
                return false;
            addColumnGrant(held, r.slot.column, r.grantOption);
        }
        return held == asked.columns;
    }
    // Any remaining row counts as still held, including one without a grantor that no revoke
    // removes; such a slot is never marked as reached.
    if (!asked.state.granted)
        return rows.empty();
    // One row with the option is enough for the slot to have it. With two grantors of whom one
    // gave the option, asking for the option holds and asking for the plain grant does not.
    const bool option =
        std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.grantOption; });
    return !rows.empty() && option == asked.state.grantOption;
}

void GrantWriter::requireNoAclFault(const std::vector<GrantStatement>& statements) {
    PrivilegeRows tableRows;
    bool known = false;
    for (const GrantStatement& s : statements) {
        // Only grants on a relation are checked, and of these only grants on a column or
        // whole-object grants to a package; the rest pass without a read.
        if (s.action != Action::Grant || s.slot.object.type != ObjectType::Relation ||
            (s.slot.column.empty() && s.slot.grantee.type != ObjectType::Package))
            continue;
        // All statements of a slot concern the same object, so the table's rows are fetched once,
        // when the first statement needs them.
        if (!known) {
            // Every grant on the table counts, of every kind.
            readAhead({{s.slot.object, "SIUDR"}});
            tableRows = m_model.rowsOn(s.slot.object);
            known = true;
        }
        const std::string fault = aclFaultOf(s.slot, tableRows);
        if (!fault.empty())
            throw SlotRefusal(fault);
        // The planned grant joins the local copy, so the next one is checked against it too: with
        // columns A and B to grant, B is tested on rows that already include A. The model itself
        // is not touched.
        tableRows.push_back({s.slot, s.withOption, s.grantedBy});
    }
}

// Reads only what is already in memory, so the slot's owner must have been read first; an object
// missing from m_owners passes the owner test.
void GrantWriter::requireWritable(const SlotKey& slot, const AskedSlot& askedSlot) const {
    const Grantee& grantee = slot.grantee;
    const PrivSlot& asked = askedSlot.state;
    if (asked.onColumns && !kindInfo(slot.kind).onColumns)
        throw SlotRefusal(std::string(kindInfo(slot.kind).sqlWord) +
                          " is granted on the whole object, not on columns");
    if (asked.granted && asked.grantOption) {
        if (const char* kind = kindWithoutGrantOption(grantee.type))
            throw SlotRefusal("\"" + grantee.name + "\" is " + kind +
                              ", which cannot hold the grant option: the server gives it to " +
                              "users and roles only");
    }
    // PUBLIC is exempt from this test, whatever its grantee type says.
    if (!kindGrantableTo(slot.kind, grantee.type) && !grantee.isPublic())
        throw SlotRefusal("A role is granted to users only, not to \"" + grantee.name + "\"");
    // Only a grantee of type user is compared; a role that happens to share the owner's name is
    // not refused.
    const auto owner = m_owners.find(slot.object);
    if (grantee.type == ObjectType::User && owner != m_owners.end() &&
        owner->second == grantee.name)
        throw SlotRefusal("\"" + grantee.name + "\" owns \"" + slot.object.name +
                          "\": the owner's own privileges cannot be changed");
}

GrantStatement GrantWriter::statementOn(const SlotKey& slot, Action action,
                                        const std::string& column,
                                        const std::string& grantor) const {
    GrantStatement s;
    s.action = action;
    s.slot = slot;
    // The column passed in replaces the slot's own, so one slot can yield statements on several
    // columns. withOption stays false, and callers that grant set it themselves.
    s.slot.column = column;
    // GRANTED BY only for another grantor's rows.
    s.grantedBy = grantor == m_connectedUser ? std::string() : grantor;
    return s;
}

// Compares the slot's rows in the model with the state asked and returns the statements that close
// the gap, in running order. The result is empty when the privilege and its option already stand
// as asked, whoever granted them.
std::vector<GrantStatement> GrantWriter::plan(const SlotKey& slot, const PrivSlot& asked) const {
    const std::vector<Row> rows = m_model.rowsOf(slot.object, slot.grantee, slot.kind);
    const auto statement = [&](Action action, const std::string& column,
                               const std::string& grantor) {
        return statementOn(slot, action, column, grantor);
    };
    std::vector<GrantStatement> statements;

    if (!asked.granted) {
        // Rows without a grantor are set apart, since there is no name in which to revoke them.
        // However many there are, they lead to one plain revoke, placed last.
        std::vector<Row> reachable;
        bool unreachable = false;
        for (const Row& r : rows) {
            if (r.grantor.empty())
                unreachable = true;
            else
                reachable.push_back(r);
        }
        for (const Row& r : revokeOrder(reachable, m_connectedUser))
            statements.push_back(statement(Action::Revoke, r.slot.column, r.grantor));
        // No REVOKE reaches a row without grantor: the server says so as a warning.
        if (unreachable)
            statements.push_back(statement(Action::Revoke, {}, m_connectedUser));
        return statements;
    }

    if (rows.empty()) {
        GrantStatement s = statement(Action::Grant, {}, m_connectedUser);
        s.withOption = asked.grantOption;
        statements.push_back(s);
        return statements;
    }
    const bool anyOption =
        std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.grantOption; });
    if (asked.grantOption && !anyOption) {
        // On the columns the rows name when none grants the whole object.
        std::set<std::string> columns;
        for (const Row& r : rows)
            columns.insert(r.slot.column);
        // A whole-object row makes separate column grants needless. Rows on A and B give two
        // grants with the option; rows on the whole object and A give one, on the whole object.
        // The set also merges a column granted by two grantors.
        if (columns.count(std::string()))
            columns = {std::string()};
        for (const std::string& column : columns) {
            GrantStatement s = statement(Action::Grant, column, m_connectedUser);
            s.withOption = true;
            statements.push_back(s);
        }
    } else if (!asked.grantOption && anyOption) {
        std::vector<Row> carrying;
        for (const Row& r : rows) {
            if (r.grantOption)
                carrying.push_back(r);
        }
        // Taken grantor by grantor, as each revoke reaches only the rows of the one it names. If X
        // gave the option on the whole object and on A, one statement does; if Y gave it on A and
        // B only, two are needed. The privilege itself remains.
        for (const std::string& grantor : grantorsOf(carrying, m_connectedUser)) {
            const bool whole = std::any_of(carrying.begin(), carrying.end(), [&](const Row& r) {
                return r.grantor == grantor && r.slot.column.empty();
            });
            // The whole object's option takes that grantor's columns along.
            if (whole) {
                statements.push_back(statement(Action::RevokeOption, {}, grantor));
                continue;
            }
            for (const Row& r : carrying) {
                if (r.grantor == grantor)
                    statements.push_back(statement(Action::RevokeOption, r.slot.column, grantor));
            }
        }
    }
    return statements;
}

// Works in three steps whose order matters: whole-object grants go first, then columns not asked
// for, and only then are the asked columns granted or adjusted. Granting earlier would let a
// whole-object revoke take the new column rows away again.
std::vector<GrantStatement> GrantWriter::planColumns(const SlotKey& slot,
                                                     const ColumnGrants& asked) const {
    const std::vector<Row> rows = m_model.rowsOf(slot.object, slot.grantee, slot.kind);
    const auto statement = [&](Action action, const std::string& column,
                               const std::string& grantor) {
        return statementOn(slot, action, column, grantor);
    };
    const auto isAsked = [&asked](const std::string& column) {
        return std::any_of(asked.begin(), asked.end(),
                           [&column](const ColumnGrant& c) { return c.column == column; });
    };
    std::vector<GrantStatement> statements;
    // A revoke of the whole object takes its grantor's column rows along.
    std::set<std::string> wholeGrantors;
    for (const Row& r : rows) {
        // The insert succeeds only the first time a grantor is seen, so each gets one revoke. A
        // whole-object row without a grantor gets none and stays, which keeps holds false for the
        // slot.
        if (r.slot.column.empty() && !r.grantor.empty() && wholeGrantors.insert(r.grantor).second)
            statements.push_back(statement(Action::Revoke, {}, r.grantor));
    }
    std::vector<Row> left;
    for (const Row& r : rows) {
        // Column rows of a grantor whose whole-object grant goes are treated as lost already. If
        // the connected user holds out the whole object and A, and A and B are asked, the plan is
        // one revoke followed by fresh grants of both A and B.
        if (r.slot.column.empty() || wholeGrantors.count(r.grantor))
            continue;
        // An unasked column without a grantor also lands in left, where no asked column matches
        // it, so it produces no statement.
        if (!isAsked(r.slot.column) && !r.grantor.empty())
            statements.push_back(statement(Action::Revoke, r.slot.column, r.grantor));
        else
            left.push_back(r);
    }
    for (const ColumnGrant& c : asked) {
        std::vector<Row> held;
        for (const Row& r : left) {
            if (r.slot.column == c.column)
                held.push_back(r);
        }
        const bool option =
            std::any_of(held.begin(), held.end(), [](const Row& r) { return r.grantOption; });
        // One grant in the connected user's name serves both a column not held and one that lacks
        // the wanted option; rows of other grantors stay beside it.
        if (held.empty() || (c.grantOption && !option)) {
            GrantStatement s = statement(Action::Grant, c.column, m_connectedUser);
            s.withOption = c.grantOption;
            statements.push_back(s);
        } else if (!c.grantOption && option) {
            // The option must go from every row that carries it, each in its own grantor's name,
            // because one left over would keep the column's option alive.
            for (const Row& r : held) {
                if (r.grantOption)
                    statements.push_back(statement(Action::RevokeOption, c.column, r.grantor));
            }
        }
    }
    return statements;
}

void GrantWriter::readRows(const ObjectLetters& objects, std::string_view letters) {
    if (objects.empty())
        return;
    std::set<std::string> distinct;
    for (const auto& entry : objects)
        distinct.insert(entry.first.name);
    // Objects of different types may share a name, so the query gets each name once and the
    // callback sorts the rows out by object.
    const std::vector<std::string> names(distinct.begin(), distinct.end());
    std::map<ObjectRef, std::vector<Row>> rows;
    m_rows.readLetters(names, letters, [&](const GrantRow& r) {
        auto row = privilegeRowOf(r);
        if (!row || !objects.count(row->slot.object))
            return;
        if (objects.at(row->slot.object).find(r.letter) == std::string::npos)
            return;
        // Copied here before the next line moves the row away; the two must not change places.
        m_rowsRead.insert(*row);
        rows[row->slot.object].push_back(std::move(*row));
    });
    // Kept so that readStillHolds can repeat exactly this read.
    m_reads.emplace_back(objects, std::string(letters));
    static const std::vector<Row> none;
    for (const auto& [object, objectLetters] : objects) {
        const auto found = rows.find(object);
        // Objects without a single row are handed over too, with an empty list, so the model
        // learns that their letters were read.
        m_model.addRows(object, objectLetters, found != rows.end() ? found->second : none);
    }
}

void GrantWriter::readOwners(const std::vector<ObjectRef>& objects) {
    std::map<ObjectType, std::vector<std::string>> byType;
    for (const ObjectRef& object : objects) {
        // Marked even when the type has no owner table, otherwise such an object would be sent
        // back to readAhead for every slot.
        m_ownersRead.insert(object);
        if (ownerSourceOf(object.type))
            byType[object.type].push_back(object.name);
    }
    for (const auto& [type, names] : byType) {
        const OwnerSource& source = *ownerSourceOf(type);
        // The reference points into the map, so a query made for a type stays there and later
        // batches of that type reuse it.
        std::unique_ptr<NameBatchQuery>& query = m_ownerQueries[type];
        if (!query)
            query = std::make_unique<NameBatchQuery>(
                "trim(trailing from T." + std::string(source.nameColumn) +
                    "),trim(trailing from T.RDB$OWNER_NAME)",
                source.table, source.nameColumn, source.condition, m_connection, m_transaction);
        // The type is copied into a capture of its own because a structured binding cannot be
        // captured directly before C++20.
        query->run(names, [this, type = type](const db::Statement& s) {
            m_owners.emplace(ObjectRef{std::string(s.fieldAsView(0)), type},
                             std::string(s.fieldAsView(1)));
        });
    }
}

} // namespace wdx::store
