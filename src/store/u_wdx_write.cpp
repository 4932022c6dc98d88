/*
 * Saves the changed slots of a TPrivList into RDB$USER_PRIVILEGES, either by editing its rows or
 * through GRANT and REVOKE, as the server version decides. ApplyChanges walks users, records and
 * slots inside one transaction and hands each changed slot to a TSlotWriter. The writer counts the
 * statements it has run since BeginSlot, which tells ApplyChanges whether a refused slot left
 * traces. If one did, the transaction is dropped and the walk starts again without the refused
 * slots; otherwise it commits. Connection, transaction, catalogue and connected user come from
 * Store().
 */
#include "store/u_wdx_write.h"

#include "db/connection.h"
#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "store/u_wdx_load.h"
#include "store/u_wdx_model.h"
#include "store/u_wdx_state.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace wdx {

namespace {

// RDB$USER_TYPE and RDB$OBJECT_TYPE codes of grantees and objects in statements.
enum TGranteeType : int {
    gt_View = 1,
    gt_Trigger = 2,
    gt_Procedure = 5,
    gt_User = UserTypeUser,
    gt_Role = 13,
    gt_Function = 15,
    gt_Package = 18,
};

// QuoteIdentifier puts names in double quotes, which dialect 1 would read as string literals.
constexpr int StatementDialect = 3;

// The same slot number indexes this table and PrivilegeLetters, so both must keep one order:
// GrantsOf finds a grant by its letter and RevokeStatements names it by this word. The slot must
// lie in 0 to SlotCount - 1.
const char* PrivilegeWord(int slot) {
    static const char* const words[SlotCount] = {"SELECT", "INSERT",     "UPDATE",
                                                 "DELETE", "REFERENCES", "EXECUTE"};
    return words[slot];
}

// Gives the object as it stands after ON: a relation T becomes "T" alone, a procedure P becomes
// PROCEDURE "P". Any type outside the list throws ServerError, which ApplyChanges records as a
// refusal of that one slot.
std::string ObjectClause(int objectType, std::string_view name) {
    switch (objectType) {
    case ot_Relation:
        return QuoteIdentifier(name);
    case ot_Procedure:
        return "PROCEDURE " + QuoteIdentifier(name);
    case gt_Function:
        return "FUNCTION " + QuoteIdentifier(name);
    case gt_Package:
        return "PACKAGE " + QuoteIdentifier(name);
    default:
        throw db::ServerError("Privileges on \"" + std::string(name) + "\" (object type " +
                          std::to_string(objectType) + ") cannot be changed by this program");
    }
}

// The keyword is needed because a user and a role, for example, can share a name. PUBLIC stays
// bare, since quoted after USER it would name a single user instead of everyone.
std::string GranteeClause(int userType, std::string_view name) {
    switch (userType) {
    case gt_User:
        return name == "PUBLIC" ? std::string("PUBLIC") : "USER " + QuoteIdentifier(name);
    case gt_Role:
        return "ROLE " + QuoteIdentifier(name);
    case gt_Procedure:
        return "PROCEDURE " + QuoteIdentifier(name);
    case gt_Trigger:
        return "TRIGGER " + QuoteIdentifier(name);
    case gt_View:
        return "VIEW " + QuoteIdentifier(name);
    case gt_Function:
        return "FUNCTION " + QuoteIdentifier(name);
    case gt_Package:
        return "PACKAGE " + QuoteIdentifier(name);
    default:
        throw db::ServerError("Privileges of \"" + std::string(name) + "\" (grantee type " +
                          std::to_string(userType) + ") cannot be changed by this program");
    }
}

// Throws when the name is unknown, so both writers call this before they run anything that changes
// rows; the slot is then refused with nothing to undo.
int CatalogueType(std::string_view objectName) {
    const TCatalogueEntry* entry = Store().ObjectCatalogue.Find(objectName);
    if (!entry)
        throw db::ServerError("\"" + std::string(objectName) +
                          "\" is not in the object catalogue; load the database again");
    return entry->Type;
}

// Writes one changed slot; throws the server's error when it refuses.
class TSlotWriter {
public:
    virtual ~TSlotWriter() = default;
    virtual void Write(const TUserPriv& user, const TPrivilege& record, int slot,
                       const TPrivSlot& current) = 0;

    // Must come before each Write. One writer serves a whole pass, and a count left over from an
    // earlier, successful slot would make a clean refusal look half written and force another
    // pass.
    void BeginSlot() { executed_ = 0; }
    // The slot that failed had already changed something in the transaction.
    bool WroteSomething() const { return executed_ > 0; }

protected:
    // Raised only after a statement has returned without throwing, so a slot whose first statement
    // fails still counts as having written nothing.
    int executed_ = 0;
};

// The rows of RDB$USER_PRIVILEGES themselves: delete every row of the user,
// object and letter, then insert one row for the whole object.
class TRowWriter : public TSlotWriter {
public:
    // Both statements are set up once per pass and take new parameters for each slot.
    TRowWriter(db::Connection& connection, db::Transaction& transaction)
        : delete_(NewStatementOn({"delete from RDB$USER_PRIVILEGES",
                                  "where RDB$USER = :USR and RDB$RELATION_NAME = :OBJ",
                                  "and RDB$PRIVILEGE = :PRIV"},
                                 connection, transaction))
        , insert_(NewStatementOn(
              {"insert into RDB$USER_PRIVILEGES (RDB$USER, RDB$GRANTOR, RDB$PRIVILEGE,",
               "RDB$GRANT_OPTION, RDB$RELATION_NAME, RDB$USER_TYPE, RDB$OBJECT_TYPE)",
               "values (:USR, :GRANTOR, :PRIV, :OPT, :OBJ, :UTYPE, :OTYPE)"},
              connection, transaction)) {}

    void Write(const TUserPriv& user, const TPrivilege& record, int slot,
               const TPrivSlot& current) override {
        const std::string_view letter = PrivilegeLetters.substr(static_cast<std::size_t>(slot), 1);
        // Looked up ahead of the delete, so that an object missing from the catalogue is refused
        // while its old rows are still there. Taking a privilege away needs no type and skips the
        // lookup.
        const int objectType = current.Granted ? CatalogueType(record.ObjectName) : 0;

        delete_->setParamText("USR", user.UserName);
        delete_->setParamText("OBJ", record.ObjectName);
        delete_->setParamText("PRIV", letter);
        delete_->execute();
        ++executed_;
        // A slot that is no longer granted ends here. One that changed only its grant option was
        // deleted too and is stored again below.
        if (!current.Granted)
            return;
        insert_->setParamText("USR", user.UserName);
        // The row keeps the grantor held in the slot, unlike TGrantWriter, whose GRANT is recorded
        // under the connected user.
        insert_->setParamText("GRANTOR", current.Grantor.View());
        insert_->setParamText("PRIV", letter);
        insert_->setParamInt("OPT", current.GrantOption ? 1 : 0);
        insert_->setParamText("OBJ", record.ObjectName);
        insert_->setParamInt("UTYPE", UserTypeUser);
        insert_->setParamInt("OTYPE", objectType);
        insert_->execute();
        ++executed_;
    }

private:
    std::unique_ptr<db::Statement> delete_;
    std::unique_ptr<db::Statement> insert_;
};

// GRANT and REVOKE with the same effect as the rows: revoke every grant of the
// privilege to that name on that object, whoever granted it, on whichever
// column and to whichever kind of grantee; then grant it on the whole object
// to the user, the connected user being the grantor.
class TGrantWriter : public TSlotWriter {
public:
    TGrantWriter(db::Connection& connection, db::Transaction& transaction)
        : transaction_(transaction)
        , grants_(NewStatementOn(
              {"select RDB$GRANTOR, RDB$USER_TYPE, RDB$OBJECT_TYPE", "from RDB$USER_PRIVILEGES",
               "where RDB$USER = :USR and RDB$RELATION_NAME = :OBJ", "and RDB$PRIVILEGE = :PRIV"},
              connection, transaction)) {}

    // Runs the revokes first and the grant last, since a revoke placed after it could take the new
    // grant away. Example: connected as BOB, a user holds UPDATE on two columns from ANN and is to
    // get it on the whole table. GrantsOf merges the two rows, so one REVOKE with GRANTED BY "ANN"
    // runs, then one GRANT, and executed_ ends at 2.
    void Write(const TUserPriv& user, const TPrivilege& record, int slot,
               const TPrivSlot& current) override {
        // Everything that can be refused here is refused before anything runs.
        std::vector<std::string> statements = RevokeStatements(user, record, slot);
        if (current.Granted)
            statements.push_back(GrantStatement(user, record, slot, current));
        // If the second statement fails, executed_ is 1 and ApplyChanges must undo the pass; if
        // the first fails, it is 0 and the other slots can still be committed.
        for (const std::string& sql : statements) {
            db::Statement::executeImmediate(transaction_, sql, StatementDialect);
            ++executed_;
        }
    }

private:
    // What tells one REVOKE from another. Rows equal in all three fields share a single statement,
    // whatever their column or option.
    struct Grant {
        std::string grantor;
        int userType = 0;
        int objectType = 0;
        bool operator==(const Grant&) const = default;
    };

    // Reads within the save's own transaction, so the result includes what earlier slots of this
    // pass have already changed.
    std::vector<Grant> GrantsOf(const TUserPriv& user, const TPrivilege& record, int slot) {
        grants_->setParamText("USR", user.UserName);
        grants_->setParamText("OBJ", record.ObjectName);
        grants_->setParamText("PRIV", PrivilegeLetters.substr(static_cast<std::size_t>(slot), 1));
        std::vector<Grant> grants;
        for (grants_->execute(); !grants_->eof(); grants_->next()) {
            Grant g{std::string(TrimName(grants_->fieldAsView(0))),
                    static_cast<int>(grants_->fieldAsInt(1)),
                    static_cast<int>(grants_->fieldAsInt(2))};
            // One revoke takes a grantor's grants on all columns at once.
            bool known = false;
            for (const Grant& seen : grants)
                known = known || seen == g;
            if (!known)
                grants.push_back(std::move(g));
        }
        // The connected user's own grants first, then by grantor: a fixed order.
        const std::string& self = Store().ConnectedUser;
        // False sorts before true, so the connected user leads: with BOB connected, grantors ANN,
        // BOB and CAT come out as BOB, ANN, CAT.
        std::stable_sort(grants.begin(), grants.end(), [&self](const Grant& a, const Grant& b) {
            return std::make_tuple(a.grantor != self, a.grantor) <
                   std::make_tuple(b.grantor != self, b.grantor);
        });
        return grants;
    }

    // Takes the object type from each row and not from the catalogue, so a grant can be revoked
    // even if the catalogue lacks the object. Without rows the list is empty, and a slot to be
    // granted then needs only its GRANT.
    std::vector<std::string> RevokeStatements(const TUserPriv& user, const TPrivilege& record,
                                              int slot) {
        std::vector<std::string> statements;
        for (const Grant& g : GrantsOf(user, record, slot)) {
            std::string sql = std::string("REVOKE ") + PrivilegeWord(slot) + " ON " +
                              ObjectClause(g.objectType, record.ObjectName) + " FROM " +
                              GranteeClause(g.userType, user.UserName);
            // Grants of other users can only be revoked in their name.
            if (!g.grantor.empty() && g.grantor != Store().ConnectedUser)
                sql += " GRANTED BY " + QuoteIdentifier(g.grantor);
            statements.push_back(std::move(sql));
        }
        return statements;
    }

    // Accepts fewer object types than ObjectClause does: functions and packages can have grants
    // revoked but not given. The check throws while the statements are still being built, so the
    // revokes of the same slot have not run.
    static std::string GrantStatement(const TUserPriv& user, const TPrivilege& record, int slot,
                                      const TPrivSlot& current) {
        const int objectType = CatalogueType(record.ObjectName);
        if (objectType != ot_Relation && objectType != ot_Procedure)
            throw db::ServerError("\"" + record.ObjectName + "\" is neither a relation nor a " +
                              "procedure (object type " + std::to_string(objectType) +
                              "): its privileges cannot be granted by this program");
        std::string sql = std::string("GRANT ") + PrivilegeWord(slot) + " ON " +
                          ObjectClause(objectType, record.ObjectName) + " TO " +
                          GranteeClause(gt_User, user.UserName);
        if (current.GrantOption)
            sql += " WITH GRANT OPTION";
        return sql;
    }

    db::Transaction& transaction_;
    std::unique_ptr<db::Statement> grants_;
};

// Dereferences both store pointers, so the caller must have checked them, as ApplyChanges does
// before its loop. The writer works on that transaction and must not outlive the pass.
std::unique_ptr<TSlotWriter> MakeSlotWriter(TWriteForm form) {
    db::Connection& connection = *Store().DefaultDatabase;
    db::Transaction& transaction = *Store().DefaultTransaction;
    if (form == TWriteForm::wf_Rows)
        return std::make_unique<TRowWriter>(connection, transaction);
    return std::make_unique<TGrantWriter>(connection, transaction);
}

struct TRefusedSlot {
    const TPrivilege* record;
    int slot;
};

// Compares records by address, so the list must not be rebuilt or reallocated while a save is
// running.
bool IsRefused(const std::vector<TRefusedSlot>& refused, const TPrivilege* record, int slot) {
    for (const TRefusedSlot& r : refused) {
        if (r.record == record && r.slot == slot)
            return true;
    }
    return false;
}

// Puts the bar back to 0 however the save ends.
struct TBarReset {
    TProgressBar& bar;
    ~TBarReset() { bar.SetPosition(0); }
};

} // namespace

// Reads the digits that follow "Firebird " (nine characters) up to the first other character.
// "Firebird 2.5" gives 2 and rows, "Firebird 3.0" gives 3 and statements, and "Firebird 10.1"
// gives 10, not 1. Without a digit the major version stays 0, which means rows.
TWriteForm WriteFormForVersion(std::string_view serverVersion) {
    const auto at = serverVersion.find("Firebird ");
    if (at == std::string_view::npos)
        return TWriteForm::wf_Rows;
    int major = 0;
    for (std::size_t i = at + 9;
         i < serverVersion.size() && serverVersion[i] >= '0' && serverVersion[i] <= '9'; ++i)
        major = major * 10 + (serverVersion[i] - '0');
    return major >= 3 ? TWriteForm::wf_Statements : TWriteForm::wf_Rows;
}

TWriteForm WriteFormOf(const db::Connection& connection) {
    return WriteFormForVersion(connection.serverVersion());
}

// For example, a"b becomes "a""b". Without the doubling, the inner quote would end the identifier
// and the rest of the name would be read as SQL.
std::string QuoteIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

TSlotFailures TPrivList::ApplyChanges(TProgressBar& bar) {
    return ApplyChanges(bar, std::nullopt);
}

// Repeats the walk until a pass ends with no half-written slot. The loop is finite: another pass
// happens only after a slot was newly refused, and refused slots are skipped from then on. With
// three changed slots of which the second fails midway, pass one is undone and pass two writes the
// first and third and commits. Exceptions other than ServerError from a writer end the save and
// leave the pass uncommitted.
TSlotFailures TPrivList::ApplyChanges(TProgressBar& bar, std::optional<TWriteForm> forcedForm) {
    bar.SetMaximum(ChangeCount());
    bar.SetPosition(0);
    TBarReset reset{bar};
    if (!Store().DefaultDatabase || !Store().DefaultTransaction)
        throw db::ServerError("The store has no database connection");
    const TWriteForm form = forcedForm ? *forcedForm : WriteFormOf(*Store().DefaultDatabase);

    TSlotFailures failures;
    std::vector<TRefusedSlot> refused;
    for (;;) {
        db::TransactionScope transaction(*Store().DefaultTransaction);
        // Declared after the transaction scope, so the writer and its statements are destroyed
        // before the scope ends. Each pass gets a new writer because it runs in a new transaction.
        const std::unique_ptr<TSlotWriter> writer = MakeSlotWriter(form);
        bar.SetPosition(0);
        bool halfWritten = false;
        for (const TUserPriv* user : *this) {
            for (const TPrivilege* record : *user) {
                for (int i = 0; i < SlotCount; ++i) {
                    const TPrivSlot current = record->Current[static_cast<std::size_t>(i)];
                    const TPrivSlot saved = record->Saved[static_cast<std::size_t>(i)];
                    if (!current.DiffersFrom(saved))
                        continue;
                    // Moves for refused slots as well, so a repeated pass covers the same number
                    // of steps as the first.
                    bar.SetPosition(bar.Position() + 1);
                    if (IsRefused(refused, record, i))
                        continue;
                    writer->BeginSlot();
                    try {
                        writer->Write(*user, *record, i, current);
                    } catch (const db::ServerError& e) {
                        // The failures are kept across passes; since a refused slot is not tried
                        // again, it is reported once.
                        failures.push_back({user->UserName, record->ObjectName,
                                            PrivilegeLetters[static_cast<std::size_t>(i)],
                                            e.what()});
                        refused.push_back({record, i});
                        halfWritten = halfWritten || writer->WroteSomething();
                    }
                }
            }
        }
        // Refusals that changed nothing do not stand in the way of the commit: the other slots are
        // saved and the refused ones are returned to the caller.
        if (!halfWritten) {
            transaction.commit();
            return failures;
        }
        // A refused slot had already changed part of what it stands for: undo
        // the whole transaction and write the others again without it, so that
        // a refused slot leaves the database as it was.
    }
}

} // namespace wdx
