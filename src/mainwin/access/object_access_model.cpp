/*
 * Lays out who may use one object as a grid of grantees by kinds of privilege. setAccess keeps two
 * snapshots, now and after saving, each with its reach, and builds one list of rows from both, so
 * a grantee who gains or loses everything by saving still has a row. The cells are not stored:
 * accessCell works each one out from the snapshots on demand, and cellHint puts the same answers
 * into words. Row numbers hold only until the next setAccess.
 */
#include "mainwin/access/object_access_model.h"

#include "mainwin/access/user_access_model.h"
#include "mainwin/grid/cell_tool_tip.h"
#include "mainwin/grid/icon_list.h"
#include "mainwin/grid/row_icons.h"
#include "mainwin/grid/store_grid_model.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace wdx::mainwin {

namespace {

// Everyone first, then the users, then the other grantees by type; by name.
auto orderKey(const ObjectAccessModel::Grantee& g) {
    // The group leads the key, so PUBLIC (0) precedes the users (1), and the users precede a role
    // (2) whatever their names. PUBLIC has the User type as well, hence everyone() is asked first.
    const int group = g.everyone() ? 0 : g.type == effective::ObjectType::User ? 1 : 2;
    return std::make_tuple(group, effective::typeCode(g.type), g.name);
}

} // namespace

ObjectAccessModel::ObjectAccessModel(QObject* parent)
    : AccessGridModel(parent) {}

void ObjectAccessModel::setAccess(effective::ObjectAccess now, effective::ObjectAccess afterSaving,
                                  ObjectReach reachNow, ObjectReach reachAfterSaving) {
    m_now = std::move(now);
    m_afterSaving = std::move(afterSaving);
    m_reachNow = std::move(reachNow);
    m_reachAfterSaving = std::move(reachAfterSaving);
    std::set<std::tuple<int, int, std::string>> grantees;
    for (const effective::ObjectAccess* access : {&m_now, &m_afterSaving}) {
        // A holding neither held nor grantable makes no row.
        for (const effective::Holding& h : access->holders) {
            if (h.held || h.grantable)
                grantees.insert(orderKey({h.grantee, h.granteeType}));
        }
    }
    // A reacher carries a name without a type and is entered as a user. Whoever also holds
    // something directly yields the same key, so the set keeps one row for her.
    for (const ObjectReach* reach : {&m_reachNow, &m_reachAfterSaving}) {
        for (const effective::Reacher& r : reach->reachers)
            grantees.insert(orderKey({r.grantee, effective::ObjectType::User}));
    }
    m_rows.clear();
    // The set's order becomes the row order. The group served the sorting alone and is dropped;
    // the type is cast back from its code, so typeCode must stay the enum's own number.
    for (const auto& [group, type, name] : grantees)
        m_rows.push_back({name, static_cast<effective::ObjectType>(type)});
    m_kinds.clear();
    // The type of the first snapshot alone decides the columns, so it must be filled in even when
    // there are no holders.
    for (int i = 0; i < store::KindCount; ++i) {
        if (store::kindAppliesTo(store::kindAt(i), m_now.objectType))
            m_kinds.push_back(store::kindAt(i));
    }
    // Rows and columns are both complete before the first signal, so a directly connected slot can
    // read the model.
    emit rowsChanged();
    emit changed();
}

std::optional<ObjectAccessModel::Grantee> ObjectAccessModel::rowGrantee(int row) const {
    // The window passes a grid row less the fixed rows, which is negative on a heading; it must be
    // refused before the cast to an unsigned index.
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    return m_rows[static_cast<std::size_t>(row)];
}

int ObjectAccessModel::rowOf(const Grantee& grantee) const {
    const auto found = std::find(m_rows.begin(), m_rows.end(), grantee);
    return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

// The column is not checked here: it must lie between 0 and columnCount() - 1.
store::PrivilegeKind ObjectAccessModel::columnKind(int column) const {
    return m_kinds[static_cast<std::size_t>(column)];
}

int ObjectAccessModel::rowCount() const {
    return static_cast<int>(m_rows.size());
}

int ObjectAccessModel::columnCount() const {
    return static_cast<int>(m_kinds.size());
}

RowHeading ObjectAccessModel::rowHeading(int row) const {
    const auto grantee = rowGrantee(row);
    if (!grantee)
        return {{}, NoIcon};
    const store::Grantee g{grantee->name, grantee->type};
    return {grantee->everyone() ? QStringLiteral("everyone") : QString::fromStdString(g.name),
            granteeIcon(g)};
}

ColumnHeading ObjectAccessModel::columnHeading(int column) const {
    if (column < 0 || column >= columnCount())
        return {};
    return kindColumnHeading(columnKind(column));
}

AccessCell ObjectAccessModel::accessCell(int row, int column) const {
    const auto grantee = rowGrantee(row);
    if (!grantee || column < 0 || column >= columnCount())
        return {};
    const effective::PrivilegeKind p = columnKind(column);
    return {answer(m_afterSaving, m_reachAfterSaving, *grantee, p),
            answer(m_now, m_reachNow, *grantee, p)};
}

// Name and type must both match, so a user and a role of the same name keep separate answers.
CellAnswer ObjectAccessModel::answer(const effective::ObjectAccess& access,
                                     const ObjectReach& reach, const Grantee& grantee,
                                     effective::PrivilegeKind p) const {
    std::vector<const effective::Holding*> holders;
    for (const effective::Holding* h : access.of(p)) {
        if (h->grantee == grantee.name && h->granteeType == grantee.type)
            holders.push_back(h);
    }
    // The whole object's first.
    std::stable_partition(holders.begin(), holders.end(),
                          [](const effective::Holding* h) { return h->column.empty(); });
    CellAnswer a = cellAnswer(holders);
    // Reachers and failures are matched by name alone further down; without this return a role
    // would take on the reach of a user who shares its name.
    if (grantee.type != effective::ObjectType::User)
        return a;
    std::vector<const effective::ReachLine*> lines;
    for (const effective::Reacher& r : reach.reachers) {
        if (r.grantee == grantee.name && r.line.privilege == p)
            lines.push_back(&r.line);
    }
    const effective::FailingPrivilege* failure = nullptr;
    for (const auto& [holder, f] : reach.failing) {
        if (holder == grantee.name && f.privilege == p)
            failure = &f;
    }
    addReach(a, lines, failure);
    return a;
}

QString ObjectAccessModel::cellHint(int row, int column) const {
    const auto grantee = rowGrantee(row);
    if (!grantee || column < 0 || column >= columnCount())
        return {};
    const AccessCell c = accessCell(row, column);
    const QString who =
        grantee->everyone() ? QStringLiteral("everyone") : QString::fromStdString(grantee->name);
    QString hint = privilegeOnObject(columnKind(column), {m_now.object, m_now.objectType}) +
                   QStringLiteral(", ") + who + QLatin1Char('\n') + answerText(c.afterSaving);
    // A pending cell shows the answer after saving first, then the present one below it.
    if (c.pending())
        hint += QStringLiteral("\nafter saving; now:\n") + answerText(c.now);
    return hint;
}

} // namespace wdx::mainwin
