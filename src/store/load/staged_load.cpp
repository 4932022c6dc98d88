/*
 * Swaps a session's list, catalogue and login for a provisional outline, later for the full load,
 * and puts the old ones back if the full load is never handed over. The constructor builds the
 * outline, readFirstRows adds the rows of one name to the list on show and keeps copies of them,
 * readRest fills a separate list from those copies and the table's other rows, and finish moves
 * that list in. The flags and the transaction pointer hold the callers to this order: a call out
 * of turn throws std::logic_error.
 */
#include "store/load/staged_load.h"

#include "common/ascii_text.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "store/load/grant_rows.h"
#include "store/load/load.h"
#include "store/statement_factory.h"
#include "store/store_session.h"

#include <stdexcept>

namespace wdx::store {

namespace {

// Every distinct object name of RDB$USER_PRIVILEGES (GRANTEE 0) and every
// distinct grantee name (GRANTEE 1), each with the type of one of its rows.
// Each name is one look-up in the table's index on that column, starting
// just past the names already found (the least text that compares greater
// under the padding of CHAR: the name, blanks up to the last place, "!"),
// so that a name's rows are not passed over one by one; a name too long for
// that is passed with ">", over its rows.
constexpr std::string_view OutlineBlock = R"(execute block
returns (GRANTEE smallint, NAME type of column RDB$USER_PRIVILEGES.RDB$RELATION_NAME,
         CODE smallint) as
declare previous type of column RDB$USER_PRIVILEGES.RDB$RELATION_NAME = '';
declare bound type of column RDB$USER_PRIVILEGES.RDB$RELATION_NAME;
declare width integer;
begin
  width = char_length(previous);
  GRANTEE = 0;
  NAME = null;
  select first 1 RDB$RELATION_NAME, RDB$OBJECT_TYPE from RDB$USER_PRIVILEGES
    order by RDB$RELATION_NAME into :NAME, :CODE;
  while (NAME is not null) do begin
    suspend;
    previous = NAME;
    NAME = null;
    if (char_length(trim(trailing from previous)) < width - 1) then begin
      bound = rpad(trim(trailing from previous), width - 1) || '!';
      select first 1 RDB$RELATION_NAME, RDB$OBJECT_TYPE from RDB$USER_PRIVILEGES
        where RDB$RELATION_NAME >= :bound order by RDB$RELATION_NAME into :NAME, :CODE;
    end else
      select first 1 RDB$RELATION_NAME, RDB$OBJECT_TYPE from RDB$USER_PRIVILEGES
        where RDB$RELATION_NAME > :previous order by RDB$RELATION_NAME into :NAME, :CODE;
  end
  GRANTEE = 1;
  NAME = null;
  select first 1 RDB$USER, RDB$USER_TYPE from RDB$USER_PRIVILEGES
    order by RDB$USER into :NAME, :CODE;
  while (NAME is not null) do begin
    suspend;
    previous = NAME;
    NAME = null;
    if (char_length(trim(trailing from previous)) < width - 1) then begin
      bound = rpad(trim(trailing from previous), width - 1) || '!';
      select first 1 RDB$USER, RDB$USER_TYPE from RDB$USER_PRIVILEGES
        where RDB$USER >= :bound order by RDB$USER into :NAME, :CODE;
    end else
      select first 1 RDB$USER, RDB$USER_TYPE from RDB$USER_PRIVILEGES
        where RDB$USER > :previous order by RDB$USER into :NAME, :CODE;
  end
end)";

struct Outline {
    std::vector<ObjectRef> objects;
    std::vector<Grantee> grantees;
};

// Runs the block once and sorts its rows into two lists by the first field, 0 for an object and 1
// for a grantee. A name that occurs on both sides comes in both lists.
Outline readOutline(db::Connection& connection, db::Transaction& transaction) {
    db::Statement statement(connection, transaction);
    // The names with a colon in the block, such as :NAME and :bound, are variables of its own, not
    // parameters to be given values here.
    statement.setProceduralText(true);
    statement.addSql(OutlineBlock);
    Outline outline;
    for (statement.execute(); !statement.eof(); statement.next()) {
        // The column is a CHAR, padded with blanks to its full width, so the name is trimmed
        // before it serves as a key.
        std::string name(common::trimTrailingBlanks(statement.fieldAsView(1)));
        const auto type = static_cast<ObjectType>(statement.fieldAsInt(2));
        if (statement.fieldAsInt(0) == 0)
            outline.objects.push_back({std::move(name), type});
        else
            outline.grantees.push_back({std::move(name), type});
    }
    return outline;
}

// Takes the row by value, as its grantor may have to be replaced before the list sees it.
void putRow(PrivList& list, GrantRow row) {
    if (row.grantor.empty())
        row.grantor = NoGrantor;
    list.put(row);
}

} // namespace

// Everything that can fail works on local variables or members. That matters because a destructor
// does not run for an object whose constructor threw, so nothing would give the session its old
// content back.
StagedLoad::StagedLoad(StoreSession& session)
    : m_session(session) {
    db::Transaction& idle = session.idleTransaction();
    Login login = readLogin(session.database());
    m_transaction =
        std::make_unique<db::TransactionScope>(idle, db::Transaction::Isolation::Snapshot);
    Outline outline = readOutline(session.database(), idle);
    m_facts = readCatalogueFacts(session.database(), idle);

    PrivList list;
    // Grantees are listed without any record, so a view can show them all before their rows are
    // read.
    for (const Grantee& grantee : outline.grantees)
        list.ensureGrantee(grantee);
    ObjectCatalogue catalogue;
    buildCatalogue(catalogue, std::move(outline.objects), m_facts);
    // Nothing fails from here on.
    m_before = {std::move(session.privList), std::move(session.objectCatalogue),
                std::move(session.login)};
    session.privList = std::move(list);
    session.objectCatalogue = std::move(catalogue);
    session.login = std::move(login);
}

// Covers every way out without finish, including an exception that passes through the owner of the
// load.
StagedLoad::~StagedLoad() {
    if (!m_finished)
        restore();
}

void StagedLoad::restore() {
    m_session.privList = std::move(m_before.list);
    m_session.objectCatalogue = std::move(m_before.catalogue);
    m_session.login = std::move(m_before.login);
}

void StagedLoad::readRowsOfGrantee(const std::string& name) {
    readFirstRows(First::Grantee, name);
}

void StagedLoad::readRowsOnObject(const std::string& name) {
    readFirstRows(First::Object, name);
}

void StagedLoad::readFirstRows(First which, const std::string& name) {
    if (m_first != First::None || m_restRead || !m_transaction)
        throw std::logic_error("the first rows of a load are read once, before the rest");
    // The session's transaction is the snapshot the constructor started, so these rows agree with
    // the outline.
    db::Transaction& transaction = m_session.transaction();
    const auto statement = newStatementOn(
        {GrantRowSelect, "from RDB$USER_PRIVILEGES",
         which == First::Grantee ? "where RDB$USER = :NAME" : "where RDB$RELATION_NAME = :NAME"},
        m_session.database(), transaction);
    statement->setParamText("NAME", name);
    // All rows are fetched before the first is put: a fetch that fails midway leaves the session's
    // list as it was and m_first unset.
    std::vector<OwnedRow> rows;
    for (statement->execute(); !statement->eof(); statement->next()) {
        const GrantRow row = grantRowAt(*statement);
        rows.push_back({std::string(row.user), row.userType, std::string(row.object),
                        row.objectType, row.letter, row.grantOption, std::string(row.grantor),
                        std::string(row.field)});
    }
    statement->close();
    for (const OwnedRow& row : rows)
        putRow(m_session.privList, {row.user, row.userType, row.object, row.objectType, row.letter,
                                    row.grantOption, row.grantor, row.field});
    // Counted here once. readRest skips the same rows in the table and goes on from this number:
    // after 300 first rows its first new row is number 301.
    m_rowsRead += rows.size();
    m_first = which;
    m_firstName = name;
    m_firstRows = std::move(rows);
}

// Compares the name alone, without the type, just as the query of step one did. If a user and a
// role share the name, the rows of both were read then and both are skipped now.
bool StagedLoad::readFirst(const GrantRow& row) const {
    switch (m_first) {
    case First::Grantee:
        return row.user == m_firstName;
    case First::Object:
        return row.object == m_firstName;
    case First::None:
        break;
    }
    return false;
}

void StagedLoad::readRest(const Progress& progress) {
    if (m_restRead || !m_transaction)
        throw std::logic_error("the rest of a load is read once");
    try {
        // The copies go into the new list first, because the reading below passes over these rows.
        for (const OwnedRow& row : m_firstRows)
            putRow(m_whole, {row.user, row.userType, row.object, row.objectType, row.letter,
                             row.grantOption, row.grantor, row.field});
        std::size_t untold = 0;
        readGrantRows(m_session.database(), m_session.transaction(), [&](const GrantRow& row) {
            if (readFirst(row))
                return;
            putRow(m_whole, row);
            ++m_rowsRead;
            // Counts the rows put since the last report. A skipped row returns before this, so it
            // neither moves the count nor calls for a report.
            if (progress && ++untold == RowsPerProgress) {
                untold = 0;
                progress(m_rowsRead);
            }
        });
        m_transaction->commit();
    } catch (...) {
        // Dropping the scope before the rethrow ends the transaction, and the null pointer makes a
        // second readRest throw.
        m_transaction.reset();
        throw;
    }
    m_transaction.reset();
    // Needs no transaction any more: it works from the rows in memory and the facts the
    // constructor read.
    buildCatalogue(m_wholeCatalogue, m_whole.objects(), m_facts);
    // Set only once list and catalogue are both complete, since finish relies on it to hand them
    // over.
    m_restRead = true;
    if (progress)
        progress(m_rowsRead);
}

void StagedLoad::finish() {
    if (!m_restRead || m_finished)
        throw std::logic_error("a load finishes once, after its rest is read");
    // The login is not assigned again, as the session has had the new one since the constructor.
    m_session.privList = std::move(m_whole);
    m_session.objectCatalogue = std::move(m_wholeCatalogue);
    m_finished = true;
}

} // namespace wdx::store
