/*
 * Decides whether a login may change a privilege slot, and puts a refusal into words.
 * targetRefusal needs no slot, grantorRefusal looks at who granted the slot as it stands, and
 * editRefusal chains the two. The grant option is judged apart: loginMayGrant searches the
 * privilege list, and its answer goes into grantRefusal as mayGrant. Apart from readLogin, which
 * queries the connection, the functions work on their arguments and change nothing.
 */
#include "store/edit_rules.h"

#include "common/ascii_text.h"
#include "db/statement.h"
#include "db/transaction.h"
#include "firebird/identities.h"
#include "store/statement_factory.h"

#include <algorithm>

namespace wdx::store {

namespace {

std::string kindWords(PrivilegeKind kind) {
    const KindInfo& info = kindInfo(kind);
    return info.kind == PrivilegeKind::Member ? std::string("membership")
                                              : std::string(info.sqlWord);
}

} // namespace

Login readLogin(db::Connection& connection) {
    db::Transaction transaction(connection);
    db::TransactionScope scope(transaction);
    const auto statement = newStatementOn({"select CURRENT_USER, CURRENT_ROLE from RDB$DATABASE"},
                                          connection, transaction);
    statement->execute();
    // The fields are copied into strings of the login's own before the statement closes, so the
    // result does not depend on the statement. The trailing blanks must go, because the names are
    // later compared for equality with grantees and grantors.
    Login login{std::string(common::trimTrailingBlanks(statement->fieldAsView(0))),
                std::string(common::trimTrailingBlanks(statement->fieldAsView(1)))};
    statement->close();
    scope.commit();
    // The server reports a session without a role by a placeholder name; from here on an empty
    // role means none.
    if (login.role == firebird::NoRoleName)
        login.role.clear();
    return login;
}

EditRefusal targetRefusal(const Login& login, const Grantee& grantee, const ObjectRef& object,
                          PrivilegeKind kind) {
    // Tested first and without asking isAdministrator, so administrators cannot edit their own
    // privileges either. A role that bears the user's name is not caught, since the type must
    // match too.
    if (grantee.type == ObjectType::User && grantee.name == login.user)
        return EditRefusal::OwnPrivileges;
    if (!kindAppliesTo(kind, object.type))
        return EditRefusal::KindDoesNotApply;
    if (!kindGrantableTo(kind, grantee.type))
        return EditRefusal::NotGrantable;
    return EditRefusal::None;
}

EditRefusal grantorRefusal(const Login& login, const Grantee& grantee, const PrivSlot& current) {
    // No revoke reaches a grant the database itself made, whoever asks, and
    // an owner keeps the rows its object came with.
    if (current.grantor == NoGrantor)
        return EditRefusal::ForeignGrantor;
    // Stands before the test of the login, so an administrator is refused here as well. A user's
    // grant to itself is the mark of an owner's row.
    if (current.granted && grantee.type == ObjectType::User && current.grantor == grantee.name)
        return EditRefusal::OwnersGrant;
    // An empty grantor passes this test: there is then no other user whose grant would be changed.
    if (!current.grantor.empty() && current.grantor != login.user && !login.isAdministrator())
        return EditRefusal::ForeignGrantor;
    return EditRefusal::None;
}

bool loginMayGrant(const PrivList& list, const Login& login, const ObjectRef& object,
                   PrivilegeKind kind) {
    if (login.isAdministrator())
        return true;
    if (kind == PrivilegeKind::Member || kind == PrivilegeKind::Create ||
        kind == PrivilegeKind::AlterAny || kind == PrivilegeKind::DropAny)
        return true;
    // The login is looked up as a user, so a grant option that reaches it through a role or PUBLIC
    // does not count here.
    const Grantee self{login.user, ObjectType::User};
    const PrivSlot held = list.saved(self, object, kind);
    if (!held.granted)
        return false;
    if (held.grantOption)
        return true;
    const auto anyOption = [](const ColumnGrants& columns) {
        return std::any_of(columns.begin(), columns.end(),
                           [](const ColumnGrant& c) { return c.grantOption; });
    };
    if (const ColumnGrants* columns = list.columnGrants(self, object, kind);
        columns && anyOption(*columns))
        return true;
    // The slot shows one grantor's grant; another's may carry the option.
    const GrantorGrants grants = list.grantorGrants(self, object, kind);
    // The option of a grantor's entry counts for the whole object only together with
    // onWholeObject; otherwise one of its columns must carry it.
    return std::any_of(grants.begin(), grants.end(), [&](const GrantorGrant& g) {
        return (g.onWholeObject && g.grantOption) || anyOption(g.columns);
    });
}

EditRefusal grantRefusal(bool mayGrant, const PrivSlot& current, const PrivSlot& written) {
    if (mayGrant || !written.granted)
        return EditRefusal::None;
    // Taking something away needs no grant option. Writing a plain grant over one with the option
    // adds nothing and passes, while writing the option over a plain grant adds it and is refused.
    const bool adds = !current.granted || (written.grantOption && !current.grantOption);
    return adds ? EditRefusal::NoGrantOption : EditRefusal::None;
}

EditRefusal editRefusal(const Login& login, const Grantee& grantee, const ObjectRef& object,
                        PrivilegeKind kind, const PrivSlot& current) {
    // Neither check yields NoGrantOption, so a caller that writes a grant has to ask grantRefusal
    // as well.
    const EditRefusal refusal = targetRefusal(login, grantee, object, kind);
    return refusal != EditRefusal::None ? refusal : grantorRefusal(login, grantee, current);
}

std::string refusalText(EditRefusal refusal, const Login& login, const Grantee& grantee,
                        const ObjectRef& object, PrivilegeKind kind, const PrivSlot& current) {
    switch (refusal) {
    case EditRefusal::None:
        return {};
    case EditRefusal::OwnPrivileges:
        return "these are your own privileges (" + login.user +
               "): another administrator can change them";
    case EditRefusal::KindDoesNotApply:
        return kindWords(kind) + " does not apply to the " + objectTypeName(object.type) + " " +
               object.name;
    case EditRefusal::NotGrantable:
        return "a role is granted to users only, not to the " + objectTypeName(grantee.type) + " " +
               grantee.name;
    case EditRefusal::OwnersGrant:
        return grantee.name + " owns " + object.name +
               ": the owner's own privileges cannot be changed";
    case EditRefusal::ForeignGrantor: {
        if (current.grantor == NoGrantor)
            return "granted by the database itself: no grant of a user can change it";
        const std::string grantor(current.grantor);
        // When the grantor is SYSDBA itself its name is left out of the list, which would
        // otherwise hold it twice.
        return "granted by " + grantor + ": only " +
               (grantor == firebird::SysdbaName ? std::string() : grantor + ", ") + std::string(firebird::SysdbaName) +
               " or a login with the role " + std::string(firebird::AdminRoleName) + " can change it";
    }
    case EditRefusal::NoGrantOption:
        return "you (" + login.user + ") hold no grant option on " + kindWords(kind) + " of " +
               object.name + ": you cannot grant it";
    }
    return {};
}

} // namespace wdx::store
