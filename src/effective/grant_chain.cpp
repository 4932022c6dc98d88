/*
 * Explains a privilege as a chain of steps, from the row that gives it up through each grantor to
 * an owner, an administrator or a dead end. For a user, the sources come from her computed
 * holdings and each is matched back to its row; for a grantee that cannot log in, the rows on the
 * object are read directly. Both then hand the row's grantor to the same climb, which keeps a set
 * of rows already used so that it ends even when grants form a circle.
 */
#include "effective/grant_chain.h"

#include <optional>
#include <set>

namespace wdx::effective {

namespace {

using Kind = ChainStep::Kind;

ChainStep stepOf(Kind kind, std::string_view user) {
    ChainStep step;
    step.kind = kind;
    step.user = user;
    return step;
}

// The column and option are those of the row, not of the question asked, so a link may cover the
// whole object although a column was asked for.
ChainStep stepOf(Kind kind, const GrantRow& g, PrivilegeKind p) {
    ChainStep step;
    step.kind = kind;
    step.grantee = g.grantee;
    step.granteeType = g.granteeType;
    step.object = g.object;
    step.objectType = g.objectType;
    step.privilege = p;
    step.column = g.field;
    step.grantor = g.grantor;
    step.grantOption = g.grantOption;
    return step;
}

// Keeps only a reference to the index, which must outlive the builder.
class ChainBuilder {
public:
    explicit ChainBuilder(const AccessIndex& index)
        : m_index(index) {}

    // How `grantor` could grant p on the object (on `column`, or the whole
    // object), followed up the grantors until an owner or an administrator.
    // The rows already in the chain are not taken again: a cycle of grant
    // options ends where it would begin again.
    void addGrantorBasis(std::string_view grantor, NameKey object, PrivilegeKind p,
                         std::string_view column, std::vector<ChainStep>& steps,
                         std::set<std::uint32_t> used) {
        // The set of used rows comes in by value, so each chain starts with its own and one
        // explanation cannot hide rows from the next.
        std::string current(grantor);
        std::string columnNow(column);
        // Each pass either returns or uses up one more row on the object, so the loop is bounded
        // by their number. For SELECT given to PIA by NIA, and to NIA by SYSDBA with option 1, it
        // adds NIA's row and then the Sysdba step.
        for (;;) {
            if (current.empty()) {
                steps.push_back(stepOf(Kind::EngineRow, current));
                return;
            }
            // Administrators and the owner are tested before any rows, because they need no
            // option: the chain ends with them even if they also hold a row.
            if (current == SysdbaName) {
                steps.push_back(stepOf(Kind::Sysdba, current));
                return;
            }
            // The current name is not empty here, so an unknown database owner cannot match.
            if (current == m_index.databaseOwner()) {
                steps.push_back(stepOf(Kind::DatabaseOwner, current));
                return;
            }
            if (m_index.ownerOf(object) == current) {
                steps.push_back(stepOf(Kind::Owner, current));
                return;
            }
            const GrantRow* basis = optionRowOf(current, object, p, columnNow, used);
            if (!basis) {
                // No usable row is left. Membership of RDB$ADMIN can still account for the grant;
                // otherwise the chain ends openly as Unexplained.
                steps.push_back(stepOf(m_index.isMember(current, AdminRoleName) ? Kind::Admin
                                                                                : Kind::Unexplained,
                                       current));
                return;
            }
            steps.push_back(
                stepOf(p == PrivilegeKind::Member ? Kind::Membership : Kind::Grant, *basis, p));
            current = basis->grantor;
            // The scope follows the row found. After a row on the whole object the column is
            // empty, and from then on only rows on the whole object can match.
            columnNow = basis->field;
        }
    }

    // The row by which a user may grant p: her own, with its option, on the
    // whole object or on the column; the whole object first.
    const GrantRow* optionRowOf(std::string_view user, NameKey object, PrivilegeKind p,
                                std::string_view column, std::set<std::uint32_t>& used) const {
        // Remembers the first row on the column while the search goes on for one on the whole
        // object, which is preferred.
        const GrantRow* partial = nullptr;
        std::uint32_t partialIndex = 0;
        for (std::uint32_t i : m_index.rowsOn(object)) {
            const GrantRow& g = m_index.row(i);
            if (g.grantee != user || g.granteeType != ObjectType::User || g.kind != p ||
                used.count(i))
                continue;
            // A bare Source is built just to apply the rule of allowsGrant(), so membership needs
            // option 2 here as well.
            Source s = Source::of(SourceKind::Grant);
            s.grantOption = g.grantOption;
            if (!s.allowsGrant(p))
                continue;
            if (g.field.empty()) {
                used.insert(i);
                return &g;
            }
            if (!partial && g.field == column) {
                partial = &g;
                partialIndex = i;
            }
        }
        // Marked only when it is really taken; a column row passed over for a whole-object row
        // stays free for a later step.
        if (partial)
            used.insert(partialIndex);
        return partial;
    }

    // The row behind a source of the holding.
    std::optional<std::uint32_t> rowOf(const std::string& user, const Source& s, NameKey object,
                                       PrivilegeKind p) const {
        // The source does not name its grantee, so it is derived from the kind: the user, PUBLIC
        // or the role. Callers use this only for the three kinds that stem from rows.
        const std::string_view grantee = s.kind == SourceKind::Grant    ? std::string_view(user)
                                         : s.kind == SourceKind::Public ? PublicName
                                                                        : std::string_view(s.role);
        const ObjectType type = s.kind == SourceKind::Role ? ObjectType::Role : ObjectType::User;
        // REFERENCES that comes through SELECT has no row of its own; the SELECT row is the one to
        // find.
        const PrivilegeKind rowKind = s.throughSelect ? PrivilegeKind::Select : p;
        for (std::uint32_t i : m_index.rowsOn(object)) {
            const GrantRow& g = m_index.row(i);
            if (g.grantee == grantee && g.granteeType == type && g.kind == rowKind &&
                g.grantor == s.grantor && g.field == s.column)
                return i;
        }
        return std::nullopt;
    }

    // Her membership of a role and how it was granted to her.
    void addMembership(std::string_view user, std::string_view role,
                       std::vector<ChainStep>& steps) {
        // With several membership rows, only the first is shown and followed.
        const std::vector<std::uint32_t> rows = m_index.membershipRows(user, role);
        if (rows.empty())
            return;
        const GrantRow& m = m_index.row(rows.front());
        steps.push_back(stepOf(Kind::Membership, m, PrivilegeKind::Member));
        // The role is now the object and membership the privilege, so the climb looks for grantors
        // who held the admin option on the role.
        addGrantorBasis(m.grantor, {role, ObjectType::Role}, PrivilegeKind::Member, {}, steps,
                        {rows.front()});
    }

private:
    const AccessIndex& m_index;
};

} // namespace

std::vector<Explanation> explain(const AccessIndex& index, const Login& login, NameKey object,
                                 PrivilegeKind p, std::string_view column) {
    // The holdings found below point into this local view, so it has to live until the
    // explanations are built.
    const UserPrivileges cell = effectivePrivilegesOn(index, login, object);
    ChainBuilder builder(index);
    std::vector<Explanation> explanations;
    const auto explainHolding = [&](const Holding* h) {
        if (!h)
            return;
        for (const Source& s : h->sources) {
            Explanation e;
            e.source = s;
            switch (s.kind) {
            case SourceKind::Owner:
                e.grants.push_back(stepOf(Kind::Owner, login.user));
                break;
            case SourceKind::Sysdba:
                e.grants.push_back(stepOf(Kind::Sysdba, login.user));
                break;
            case SourceKind::DatabaseOwner:
                e.grants.push_back(stepOf(Kind::DatabaseOwner, login.user));
                break;
            case SourceKind::Admin:
                // Two parts are needed: how she came to RDB$ADMIN, and that this role is what
                // gives the privilege.
                builder.addMembership(login.user, AdminRoleName, e.membership);
                e.grants.push_back(stepOf(Kind::Admin, login.user));
                break;
            case SourceKind::Role:
                // A role's privilege takes the membership first and then the role's own row, which
                // the shared case below looks up.
                builder.addMembership(login.user, s.role, e.membership);
                [[fallthrough]];
            case SourceKind::Grant:
            case SourceKind::Public:
                // When no row matches, the explanation is still added, with its source but without
                // grant steps.
                if (const auto i = builder.rowOf(login.user, s, object, p)) {
                    const GrantRow& g = index.row(*i);
                    const PrivilegeKind rowKind = s.throughSelect ? PrivilegeKind::Select : p;
                    e.grants.push_back(stepOf(
                        p == PrivilegeKind::Member ? Kind::Membership : Kind::Grant, g, rowKind));
                    // Climbs by the row's own kind and field: for REFERENCES through SELECT, the
                    // grantors must have had an option on SELECT. The row itself is marked used
                    // from the start.
                    builder.addGrantorBasis(g.grantor, object, rowKind, g.field, e.grants, {*i});
                }
                break;
            }
            explanations.push_back(std::move(e));
        }
    };
    explainHolding(cell.find(object.name, object.type, p));
    if (!column.empty())
        explainHolding(cell.find(object.name, object.type, p, column));
    return explanations;
}

std::vector<Explanation> explainGrantee(const AccessIndex& index, NameKey grantee, NameKey object,
                                        PrivilegeKind p, std::string_view column) {
    ChainBuilder builder(index);
    const DbObject* o = index.object(object);
    // An object the index does not know counts as a table if its type is Relation.
    const bool table = object.type == ObjectType::Relation && !(o && o->view);
    std::vector<Explanation> explanations;
    const auto explainRows = [&](PrivilegeKind rowKind, std::string_view field) {
        for (std::uint32_t i : index.rowsOn(object)) {
            const GrantRow& g = index.row(i);
            // The field must match exactly, so each call below takes either whole-object rows or
            // those of one column.
            if (g.grantee != grantee.name || g.granteeType != grantee.type || g.kind != rowKind ||
                g.field != field)
                continue;
            Explanation e;
            e.source = Source::of(grantee.name == PublicName && grantee.type == ObjectType::User
                                      ? SourceKind::Public
                                      : SourceKind::Grant);
            e.source.grantor = g.grantor;
            e.source.grantOption = g.grantOption;
            e.source.column = g.field;
            // The kinds differ only in the call that looks for SELECT on behalf of REFERENCES.
            e.source.throughSelect = rowKind != p;
            e.grants.push_back(
                stepOf(p == PrivilegeKind::Member ? Kind::Membership : Kind::Grant, g, rowKind));
            builder.addGrantorBasis(g.grantor, object, rowKind, g.field, e.grants, {i});
            explanations.push_back(std::move(e));
        }
    };
    explainRows(p, {});
    // Only a table lets SELECT stand in for REFERENCES, and only SELECT on the whole table is
    // looked for.
    if (p == PrivilegeKind::Reference && table)
        explainRows(PrivilegeKind::Select, {});
    if (!column.empty())
        explainRows(p, column);
    return explanations;
}

} // namespace wdx::effective
