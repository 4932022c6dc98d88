#include "store/write.h"

#include "db/connection.h"
#include "db/errors.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "store/ascii_text.h"
#include "store/statement_factory.h"
#include "store/store_module.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace wdx::store {

namespace {

constexpr int StatementDialect = 3;

const char* privilegeWord(int slot) {
    static const char* const words[SlotCount] = {"SELECT", "INSERT",     "UPDATE",
                                                 "DELETE", "REFERENCES", "EXECUTE"};
    return words[slot];
}

std::string objectClause(ObjectType objectType, std::string_view name) {
    switch (objectType) {
    case ObjectType::Relation:
        return quoteIdentifier(name);
    case ObjectType::Procedure:
        return "PROCEDURE " + quoteIdentifier(name);
    case ObjectType::Function:
        return "FUNCTION " + quoteIdentifier(name);
    case ObjectType::Package:
        return "PACKAGE " + quoteIdentifier(name);
    default:
        throw db::ServerError("Privileges on \"" + std::string(name) + "\" (object type " +
                              std::to_string(typeCode(objectType)) +
                              ") cannot be changed by this program");
    }
}

std::string granteeClause(ObjectType userType, std::string_view name) {
    switch (userType) {
    case ObjectType::User:
        return name == "PUBLIC" ? std::string("PUBLIC") : "USER " + quoteIdentifier(name);
    case ObjectType::Role:
        return "ROLE " + quoteIdentifier(name);
    case ObjectType::Procedure:
        return "PROCEDURE " + quoteIdentifier(name);
    case ObjectType::Trigger:
        return "TRIGGER " + quoteIdentifier(name);
    case ObjectType::View:
        return "VIEW " + quoteIdentifier(name);
    case ObjectType::Function:
        return "FUNCTION " + quoteIdentifier(name);
    case ObjectType::Package:
        return "PACKAGE " + quoteIdentifier(name);
    default:
        throw db::ServerError("Privileges of \"" + std::string(name) + "\" (grantee type " +
                              std::to_string(typeCode(userType)) +
                              ") cannot be changed by this program");
    }
}

ObjectType catalogueType(std::string_view objectName) {
    const CatalogueEntry* entry = storeModule().objectCatalogue.find(objectName);
    if (!entry)
        throw db::ServerError("\"" + std::string(objectName) +
                              "\" is not in the object catalogue; load the database again");
    return entry->type;
}

// Writes one changed slot; throws the server's error when it refuses.
class SlotWriter {
public:
    virtual ~SlotWriter() = default;
    virtual void writeSlot(const UserPriv& user, const Privilege& record, int slot,
                           const PrivSlot& current) = 0;

    void beginSlot() { m_executed = 0; }
    // The slot that failed had already changed something in the transaction.
    bool wroteSomething() const { return m_executed > 0; }

protected:
    int m_executed = 0;
};

// The rows of RDB$USER_PRIVILEGES themselves: delete every row of the user,
// object and letter, then insert one row for the whole object.
class RowWriter : public SlotWriter {
public:
    RowWriter(db::Connection& connection, db::Transaction& transaction)
        : m_delete(newStatementOn({"delete from RDB$USER_PRIVILEGES",
                                   "where RDB$USER = :USR and RDB$RELATION_NAME = :OBJ",
                                   "and RDB$PRIVILEGE = :PRIV"},
                                  connection, transaction))
        , m_insert(newStatementOn(
              {"insert into RDB$USER_PRIVILEGES (RDB$USER, RDB$GRANTOR, RDB$PRIVILEGE,",
               "RDB$GRANT_OPTION, RDB$RELATION_NAME, RDB$USER_TYPE, RDB$OBJECT_TYPE)",
               "values (:USR, :GRANTOR, :PRIV, :OPT, :OBJ, :UTYPE, :OTYPE)"},
              connection, transaction)) {}

    void writeSlot(const UserPriv& user, const Privilege& record, int slot,
                   const PrivSlot& current) override {
        const std::string_view letter = PrivilegeLetters.substr(static_cast<std::size_t>(slot), 1);
        const ObjectType objectType =
            current.granted ? catalogueType(record.objectName) : ObjectType::Relation;

        m_delete->setParamText("USR", user.userName);
        m_delete->setParamText("OBJ", record.objectName);
        m_delete->setParamText("PRIV", letter);
        m_delete->execute();
        ++m_executed;
        if (!current.granted)
            return;
        m_insert->setParamText("USR", user.userName);
        m_insert->setParamText("GRANTOR", current.grantor.view());
        m_insert->setParamText("PRIV", letter);
        m_insert->setParamInt("OPT", current.grantOption ? 1 : 0);
        m_insert->setParamText("OBJ", record.objectName);
        m_insert->setParamInt("UTYPE", typeCode(ObjectType::User));
        m_insert->setParamInt("OTYPE", typeCode(objectType));
        m_insert->execute();
        ++m_executed;
    }

private:
    std::unique_ptr<db::Statement> m_delete;
    std::unique_ptr<db::Statement> m_insert;
};

// GRANT and REVOKE with the same effect as the rows: revoke every grant of the
// privilege to that name on that object, whoever granted it, on whichever
// column and to whichever kind of grantee; then grant it on the whole object
// to the user, the connected user being the grantor.
class GrantWriter : public SlotWriter {
public:
    GrantWriter(db::Connection& connection, db::Transaction& transaction)
        : m_transaction(transaction)
        , m_grants(newStatementOn(
              {"select RDB$GRANTOR, RDB$USER_TYPE, RDB$OBJECT_TYPE", "from RDB$USER_PRIVILEGES",
               "where RDB$USER = :USR and RDB$RELATION_NAME = :OBJ", "and RDB$PRIVILEGE = :PRIV"},
              connection, transaction)) {}

    void writeSlot(const UserPriv& user, const Privilege& record, int slot,
                   const PrivSlot& current) override {
        // Everything that can be refused here is refused before anything runs.
        std::vector<std::string> statements = revokeStatements(user, record, slot);
        if (current.granted)
            statements.push_back(grantStatement(user, record, slot, current));
        for (const std::string& sql : statements) {
            db::Statement::executeImmediate(m_transaction, sql, StatementDialect);
            ++m_executed;
        }
    }

private:
    struct Grant {
        std::string grantor;
        ObjectType userType = ObjectType::User;
        ObjectType objectType = ObjectType::Relation;
        bool operator==(const Grant&) const = default;
    };

    std::vector<Grant> grantsOf(const UserPriv& user, const Privilege& record, int slot) {
        m_grants->setParamText("USR", user.userName);
        m_grants->setParamText("OBJ", record.objectName);
        m_grants->setParamText("PRIV", PrivilegeLetters.substr(static_cast<std::size_t>(slot), 1));
        std::vector<Grant> grants;
        for (m_grants->execute(); !m_grants->eof(); m_grants->next()) {
            Grant g{std::string(trimText(m_grants->fieldAsView(0))),
                    static_cast<ObjectType>(m_grants->fieldAsInt(1)),
                    static_cast<ObjectType>(m_grants->fieldAsInt(2))};
            // One revoke takes a grantor's grants on all columns at once.
            bool known = false;
            for (const Grant& seen : grants)
                known = known || seen == g;
            if (!known)
                grants.push_back(std::move(g));
        }
        // The connected user's own grants first, then by grantor: a fixed order.
        const std::string& self = storeModule().connectedUser;
        std::stable_sort(grants.begin(), grants.end(), [&self](const Grant& a, const Grant& b) {
            return std::make_tuple(a.grantor != self, a.grantor) <
                   std::make_tuple(b.grantor != self, b.grantor);
        });
        return grants;
    }

    std::vector<std::string> revokeStatements(const UserPriv& user, const Privilege& record,
                                              int slot) {
        std::vector<std::string> statements;
        for (const Grant& g : grantsOf(user, record, slot)) {
            std::string sql = std::string("REVOKE ") + privilegeWord(slot) + " ON " +
                              objectClause(g.objectType, record.objectName) + " FROM " +
                              granteeClause(g.userType, user.userName);
            // Grants of other users can only be revoked in their name.
            if (!g.grantor.empty() && g.grantor != storeModule().connectedUser)
                sql += " GRANTED BY " + quoteIdentifier(g.grantor);
            statements.push_back(std::move(sql));
        }
        return statements;
    }

    static std::string grantStatement(const UserPriv& user, const Privilege& record, int slot,
                                      const PrivSlot& current) {
        const ObjectType objectType = catalogueType(record.objectName);
        if (objectType != ObjectType::Relation && objectType != ObjectType::Procedure)
            throw db::ServerError("\"" + record.objectName + "\" is neither a relation nor a " +
                                  "procedure (object type " + std::to_string(typeCode(objectType)) +
                                  "): its privileges cannot be granted by this program");
        std::string sql = std::string("GRANT ") + privilegeWord(slot) + " ON " +
                          objectClause(objectType, record.objectName) + " TO " +
                          granteeClause(ObjectType::User, user.userName);
        if (current.grantOption)
            sql += " WITH GRANT OPTION";
        return sql;
    }

    db::Transaction& m_transaction;
    std::unique_ptr<db::Statement> m_grants;
};

std::unique_ptr<SlotWriter> makeSlotWriter(WriteForm form) {
    db::Connection& connection = *storeModule().defaultDatabase;
    db::Transaction& transaction = *storeModule().defaultTransaction;
    if (form == WriteForm::Rows)
        return std::make_unique<RowWriter>(connection, transaction);
    return std::make_unique<GrantWriter>(connection, transaction);
}

struct RefusedSlot {
    const Privilege* record;
    int slot;
};

bool isRefused(const std::vector<RefusedSlot>& refused, const Privilege* record, int slot) {
    for (const RefusedSlot& r : refused) {
        if (r.record == record && r.slot == slot)
            return true;
    }
    return false;
}

// Puts the bar back to 0 however the save ends.
struct BarReset {
    ProgressBar& bar;
    ~BarReset() { bar.setPosition(0); }
};

} // namespace

WriteForm writeFormForVersion(std::string_view serverVersion) {
    const auto at = serverVersion.find("Firebird ");
    if (at == std::string_view::npos)
        return WriteForm::Rows;
    int major = 0;
    for (std::size_t i = at + 9;
         i < serverVersion.size() && serverVersion[i] >= '0' && serverVersion[i] <= '9'; ++i)
        major = major * 10 + (serverVersion[i] - '0');
    return major >= 3 ? WriteForm::Statements : WriteForm::Rows;
}

WriteForm writeFormOf(const db::Connection& connection) {
    return writeFormForVersion(connection.serverVersion());
}

std::string quoteIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

SlotFailures applyChanges(const PrivList& list, ProgressBar& bar) {
    return applyChanges(list, bar, std::nullopt);
}

SlotFailures applyChanges(const PrivList& list, ProgressBar& bar,
                          std::optional<WriteForm> forcedForm) {
    bar.setMaximum(list.changeCount());
    bar.setPosition(0);
    BarReset reset{bar};
    if (!storeModule().defaultDatabase || !storeModule().defaultTransaction)
        throw db::ServerError("The store has no database connection");
    const WriteForm form = forcedForm ? *forcedForm : writeFormOf(*storeModule().defaultDatabase);

    SlotFailures failures;
    std::vector<RefusedSlot> refused;
    for (;;) {
        db::TransactionScope transaction(*storeModule().defaultTransaction);
        const std::unique_ptr<SlotWriter> writer = makeSlotWriter(form);
        bar.setPosition(0);
        bool halfWritten = false;
        for (const UserPriv* user : list) {
            for (const Privilege* record : *user) {
                for (int i = 0; i < SlotCount; ++i) {
                    const PrivSlot current = record->current[static_cast<std::size_t>(i)];
                    const PrivSlot saved = record->saved[static_cast<std::size_t>(i)];
                    if (!current.differsFrom(saved))
                        continue;
                    bar.setPosition(bar.position() + 1);
                    if (isRefused(refused, record, i))
                        continue;
                    writer->beginSlot();
                    try {
                        writer->writeSlot(*user, *record, i, current);
                    } catch (const db::ServerError& e) {
                        failures.push_back(
                            {user->userName, record->objectName, PrivilegeLetters[i], e.what()});
                        refused.push_back({record, i});
                        halfWritten = halfWritten || writer->wroteSomething();
                    }
                }
            }
        }
        if (!halfWritten) {
            transaction.commit();
            return failures;
        }
        // A refused slot had already changed part of what it stands for: undo
        // the whole transaction and write the others again without it, so that
        // a refused slot leaves the database as it was.
    }
}

} // namespace wdx::store
