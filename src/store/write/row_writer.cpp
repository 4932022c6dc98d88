/*
 * Turns a slot into a delete and, when it is asked as granted, an insert, reusing the two
 * statements made in the constructor with new parameters for each slot. Beside each statement
 * stands a literal text of the same effect, which is listed for plans and the audit journal but
 * not executed. The caller runs beginSlot before writeSlot and reads the listed, counted and
 * refused statements afterwards, also when writeSlot throws. That bookkeeping decides whether the
 * whole transaction must be rolled back.
 */
#include "store/write/row_writer.h"

#include "db/errors.h"
#include "db/sql_text.h"
#include "db/statement.h"
#include "store/privilege_list.h"
#include "store/statement_factory.h"
#include "store/write/slot_writer.h"

namespace wdx::store {

namespace {

// RDB$GRANT_OPTION as written: a membership's option is the admin option.
int grantOptionValue(const SlotKey& slot, bool grantOption) {
    if (!grantOption)
        return 0;
    return kindInfo(slot.kind).adminOption ? 2 : 1;
}

// A value as a string literal, for the text the plan of a save shows.
using db::quoteLiteral;

} // namespace

RowWriter::RowWriter(const WriteTarget& target)
    : m_planOnly(target.planOnly)
    , m_delete(newStatementOn({"delete from RDB$USER_PRIVILEGES",
                               "where RDB$USER = :USR and RDB$USER_TYPE = :UTYPE",
                               "and RDB$RELATION_NAME = :OBJ and RDB$OBJECT_TYPE = :OTYPE",
                               "and RDB$PRIVILEGE = :PRIV"},
                              target.connection, target.transaction))
    , m_insert(
          newStatementOn({"insert into RDB$USER_PRIVILEGES (RDB$USER, RDB$GRANTOR, RDB$PRIVILEGE,",
                          "RDB$GRANT_OPTION, RDB$RELATION_NAME, RDB$USER_TYPE, RDB$OBJECT_TYPE)",
                          "values (:USR, :GRANTOR, :PRIV, :OPT, :OBJ, :UTYPE, :OTYPE)"},
                         target.connection, target.transaction)) {}

RowWriter::~RowWriter() = default;

std::string RowWriter::writeSlot(const SlotKey& slot, const AskedSlot& askedSlot) {
    // Thrown before anything runs or is listed, so the slot leaves no trace in the transaction and
    // the walk goes on; a plan meets the same refusal.
    if (askedSlot.state.onColumns)
        throw SlotRefusal("Grants on chosen columns are written on servers that take GRANT "
                          "statements only");
    const PrivSlot& asked = askedSlot.state;
    const std::string letter(1, slot.letter());
    const std::string& user = slot.grantee.name;
    const std::string& object = slot.object.name;
    const int userType = typeCode(slot.grantee.type);
    const int objectType = typeCode(slot.object.type);
    const int option = grantOptionValue(slot, asked.grantOption);

    // Has to match m_delete in columns and values, since this text is what gets reported. The
    // grantor is not in the condition, so the rows of other grantors go too.
    const std::string deleteText =
        ("delete from RDB$USER_PRIVILEGES where RDB$USER = " + quoteLiteral(user) +
         " and RDB$USER_TYPE = " + std::to_string(userType) + " and RDB$RELATION_NAME = " +
         quoteLiteral(object) + " and RDB$OBJECT_TYPE = " + std::to_string(objectType) +
         " and RDB$PRIVILEGE = " + quoteLiteral(letter));
    std::string insertText;
    if (asked.granted)
        insertText =
            ("insert into RDB$USER_PRIVILEGES (RDB$USER, RDB$GRANTOR, RDB$PRIVILEGE, "
             "RDB$GRANT_OPTION, RDB$RELATION_NAME, RDB$USER_TYPE, RDB$OBJECT_TYPE) "
             "values (" +
             quoteLiteral(user) + ", " + quoteLiteral(asked.grantor) + ", " + quoteLiteral(letter) +
             ", " + std::to_string(option) + ", " + quoteLiteral(object) + ", " +
             std::to_string(userType) + ", " + std::to_string(objectType) + ")");
    if (m_planOnly) {
        addStatement(deleteText);
        if (asked.granted)
            addStatement(insertText);
        return {};
    }
    // Listed once run, and the one the server refuses noted as such.
    const auto run = [this](db::Statement& statement, const std::string& text) {
        try {
            statement.execute();
        } catch (const db::ServerError&) {
            noteRefused(text);
            throw;
        }
        // Counted only after success: a refused delete leaves the count at 0, but an insert
        // refused after its delete leaves it at 1. wroteSomething is then true, and the walk has
        // the transaction rolled back and the other slots written again.
        countExecuted();
        addStatement(text);
    };

    m_delete->setParamText("USR", user);
    m_delete->setParamInt("UTYPE", userType);
    m_delete->setParamText("OBJ", object);
    m_delete->setParamInt("OTYPE", objectType);
    m_delete->setParamText("PRIV", letter);
    run(*m_delete, deleteText);
    // A revoke ends here; a change of option goes on, its old row already gone, so the new one
    // does not stand beside it.
    if (!asked.granted)
        return {};
    m_insert->setParamText("USR", user);
    m_insert->setParamText("GRANTOR", asked.grantor);
    m_insert->setParamText("PRIV", letter);
    m_insert->setParamInt("OPT", option);
    m_insert->setParamText("OBJ", object);
    m_insert->setParamInt("UTYPE", userType);
    m_insert->setParamInt("OTYPE", objectType);
    run(*m_insert, insertText);
    return {};
}

} // namespace wdx::store
