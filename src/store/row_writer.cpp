/*
 * Saves one privilege slot to RDB$USER_PRIVILEGES by deleting what is stored for it and, if it is
 * still granted, inserting a fresh row. writeSlot first records both steps as SQL text for the
 * plan, then runs the same steps through two parameterised statements unless only a plan is
 * wanted.
 */
#include "store/row_writer.h"

#include "db/sql_text.h"
#include "db/statement.h"
#include "store/privilege_list.h"
#include "store/statement_factory.h"

namespace wdx::store {

namespace {

// RDB$GRANT_OPTION as written.
constexpr int grantOptionValue(bool grantOption) {
    return grantOption ? 1 : 0;
}

// A value as a string literal, for the text the plan of a save shows.
using db::quoteLiteral;

} // namespace

// Both statements are set up once here, and writeSlot binds new values to them for each slot.
RowWriter::RowWriter(const WriteTarget& target)
    : m_catalogue(target.catalogue)
    , m_planOnly(target.planOnly)
    , m_delete(newStatementOn({"delete from RDB$USER_PRIVILEGES",
                               "where RDB$USER = :USR and RDB$USER_TYPE = :UTYPE",
                               "and RDB$RELATION_NAME = :OBJ and RDB$PRIVILEGE = :PRIV"},
                              target.connection, target.transaction))
    , m_insert(
          newStatementOn({"insert into RDB$USER_PRIVILEGES (RDB$USER, RDB$GRANTOR, RDB$PRIVILEGE,",
                          "RDB$GRANT_OPTION, RDB$RELATION_NAME, RDB$USER_TYPE, RDB$OBJECT_TYPE)",
                          "values (:USR, :GRANTOR, :PRIV, :OPT, :OBJ, :UTYPE, :OTYPE)"},
                         target.connection, target.transaction)) {}

RowWriter::~RowWriter() = default;

std::string RowWriter::writeSlot(const UserPriv& user, const Privilege& record, int slot,
                                 const PrivSlot& current) {
    const std::string_view letter = privilegeLetter(slot);
    const int userType = typeCode(user.userType);
    // Looked up first: a slot that cannot be written deletes nothing either.
    const ObjectType objectType =
        current.granted ? catalogueType(m_catalogue, record.objectName) : ObjectType::Relation;

    // The grantor is not part of the condition, so one delete clears the slot whoever granted it.
    addStatement("delete from RDB$USER_PRIVILEGES where RDB$USER = " + quoteLiteral(user.userName) +
                 " and RDB$USER_TYPE = " + std::to_string(userType) + " and RDB$RELATION_NAME = " +
                 quoteLiteral(record.objectName) + " and RDB$PRIVILEGE = " + quoteLiteral(letter));
    // This text and the parameters bound below must carry the same values, or the plan would show
    // something other than what runs.
    if (current.granted)
        addStatement("insert into RDB$USER_PRIVILEGES (RDB$USER, RDB$GRANTOR, RDB$PRIVILEGE, "
                     "RDB$GRANT_OPTION, RDB$RELATION_NAME, RDB$USER_TYPE, RDB$OBJECT_TYPE) "
                     "values (" +
                     quoteLiteral(user.userName) + ", " + quoteLiteral(current.grantor.view()) +
                     ", " + quoteLiteral(letter) + ", " +
                     std::to_string(grantOptionValue(current.grantOption)) + ", " +
                     quoteLiteral(record.objectName) + ", " + std::to_string(userType) + ", " +
                     std::to_string(typeCode(objectType)) + ")");
    // With a plan only, the text is recorded but nothing is executed or counted.
    if (m_planOnly)
        return {};

    m_delete->setParamText("USR", user.userName);
    m_delete->setParamInt("UTYPE", userType);
    m_delete->setParamText("OBJ", record.objectName);
    m_delete->setParamText("PRIV", letter);
    // Must run before the insert: the new row has the same user, user type, object and privilege,
    // so a later delete would remove it again.
    m_delete->execute();
    countExecuted();
    // A slot no longer granted ends here with one statement counted; a granted one counts two.
    if (!current.granted)
        return {};
    m_insert->setParamText("USR", user.userName);
    m_insert->setParamText("GRANTOR", current.grantor.view());
    m_insert->setParamText("PRIV", letter);
    m_insert->setParamInt("OPT", grantOptionValue(current.grantOption));
    m_insert->setParamText("OBJ", record.objectName);
    m_insert->setParamInt("UTYPE", userType);
    m_insert->setParamInt("OTYPE", typeCode(objectType));
    m_insert->execute();
    countExecuted();
    return {};
}

} // namespace wdx::store
