/*
 * Lays out what one user may do as a grid of objects by kinds of privilege. setViews stores her
 * holdings and reach now and after saving, indexes each reach by object and kind, and collects the
 * rows from all of them. accessCell then joins the holdings of a cell with its entry in the reach
 * map, and cellHint words the result. The maps point into the stored reaches, so the two must be
 * replaced together.
 */
#include "mainwin/access/user_access_model.h"

#include "mainwin/grid/cell_tool_tip.h"
#include "mainwin/grid/icon_list.h"
#include "mainwin/grid/row_icons.h"
#include "mainwin/grid/store_grid_model.h"
#include "store/catalogue.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace wdx::mainwin {

namespace {

store::ObjectRef storeRef(std::string_view name, effective::ObjectType type) {
    return {std::string(name), type};
}

// The holdings of one kind on one object: the whole object's first.
std::vector<const effective::Holding*> holdingsOf(const effective::UserPrivileges& view,
                                                  const std::string& object,
                                                  effective::ObjectType type,
                                                  effective::PrivilegeKind p) {
    // Nothing is sorted here: the order within a kind is the one view.on() gives.
    std::vector<const effective::Holding*> found;
    for (const effective::Holding* h : view.on(object, type)) {
        if (h->privilege == p)
            found.push_back(h);
    }
    return found;
}

} // namespace

// The column number is the kind's index itself, as this grid shows every kind whatever the types
// of its objects.
store::PrivilegeKind accessColumnKind(int column) {
    return store::kindAt(column);
}

UserAccessModel::UserAccessModel(const store::ObjectCatalogue& catalogue, QObject* parent)
    : AccessGridModel(parent)
    , m_catalogue(catalogue) {}

// The map keeps pointers to the elements of reach, which must therefore outlive it and stay
// unchanged. Lines with the same object and kind gather in one entry; of several failures the last
// one stays.
UserAccessModel::ReachMap UserAccessModel::reachMap(const effective::Reach& reach) {
    ReachMap map;
    for (const effective::ReachLine& l : reach.lines)
        map[{l.object, effective::typeCode(l.objectType), effective::kindIndex(l.privilege)}]
            .lines.push_back(&l);
    for (const effective::FailingPrivilege& f : reach.failing)
        map[{f.object, effective::typeCode(f.objectType), effective::kindIndex(f.privilege)}]
            .failure = &f;
    return map;
}

void UserAccessModel::setViews(effective::UserPrivileges now,
                               std::optional<effective::UserPrivileges> afterSaving,
                               bool withoutSystemObjects, effective::Reach reachNow,
                               effective::Reach reachAfterSaving) {
    m_now = std::move(now);
    m_afterSaving = std::move(afterSaving);
    m_reachNow = std::move(reachNow);
    m_reachAfterSaving = std::move(reachAfterSaving);
    // The maps are built from the members, after the moves. Built from the parameters, they would
    // be tied to objects that end with this call.
    m_reachedNow = reachMap(m_reachNow);
    m_reachedAfterSaving = reachMap(m_reachAfterSaving);
    // The type code leads, so the rows are grouped by type and sorted by name within each; an
    // object found in several sources gets one row.
    std::set<std::tuple<int, std::string>> objects;
    // The holdings come in object order, several to an object: look each
    // object up once.
    const std::string* lastName = nullptr;
    effective::ObjectType lastType{};
    const auto add = [&](const std::string& name, effective::ObjectType type) {
        // Only a repeat directly after its like is caught here; the set takes care of the others.
        // The pointer to the last name stays valid because the names belong to the stored members.
        if (lastName && *lastName == name && lastType == type)
            return;
        // Remembered before the system check, so a rejected object is not looked up again either:
        // five holdings in a row on one system table cost one search.
        lastName = &name;
        lastType = type;
        if (withoutSystemObjects) {
            const store::CatalogueEntry* entry = m_catalogue.find(storeRef(name, type));
            // An object the catalogue does not know cannot be told to be a system object and keeps
            // its row.
            if (entry && store::isSystemObject(*entry))
                return;
        }
        objects.emplace(effective::typeCode(type), name);
    };
    std::vector<const effective::UserPrivileges*> views{&m_now};
    // Objects that only the view after saving contains get rows as well, so a pending first grant
    // is visible.
    if (m_afterSaving)
        views.push_back(&*m_afterSaving);
    for (const effective::UserPrivileges* view : views) {
        for (const effective::Holding& h : view->holdings) {
            if (h.held || h.grantable)
                add(h.object, h.objectType);
        }
    }
    // Objects she merely reaches need rows too, even without a holding of her own on them.
    for (const effective::Reach* reach : {&m_reachNow, &m_reachAfterSaving}) {
        for (const effective::ReachLine& l : reach->lines)
            add(l.object, l.objectType);
    }
    m_rows.clear();
    for (const auto& [type, name] : objects)
        m_rows.push_back({name, static_cast<effective::ObjectType>(type)});
    // Sent after the rows are complete, so that a directly connected slot reads the new ones.
    emit rowsChanged();
    emit changed();
}

std::optional<effective::NameKey> UserAccessModel::rowObject(int row) const {
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    return effective::NameKey{r.name, r.type};
}

// Gives -1 for an object without a row, which rowObject in turn answers with none.
int UserAccessModel::rowOf(const effective::NameKey& object) const {
    for (int row = 0; row < rowCount(); ++row) {
        const Row& r = m_rows[static_cast<std::size_t>(row)];
        if (r.name == object.name && r.type == object.type)
            return row;
    }
    return -1;
}

int UserAccessModel::rowCount() const {
    return static_cast<int>(m_rows.size());
}

int UserAccessModel::columnCount() const {
    return store::KindCount;
}

RowHeading UserAccessModel::rowHeading(int row) const {
    const auto object = rowObject(row);
    if (!object)
        return {{}, NoIcon};
    const store::ObjectRef ref = storeRef(object->name, object->type);
    const store::CatalogueEntry* entry = m_catalogue.find(ref);
    // Without a catalogue entry the icon is chosen by the object's type alone.
    return {QString::fromStdString(ref.name),
            entry ? catalogueObjectIcon(entry) : listEntryIcon(ref.type)};
}

ColumnHeading UserAccessModel::columnHeading(int column) const {
    if (column < 0 || column >= columnCount())
        return {};
    return kindColumnHeading(accessColumnKind(column));
}

AccessCell UserAccessModel::accessCell(int row, int column) const {
    const auto object = rowObject(row);
    if (!object || column < 0 || column >= columnCount())
        return {};
    const effective::PrivilegeKind p = accessColumnKind(column);
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    // The answer after saving comes first, as in ObjectAccessModel; each view must be paired with
    // the reach map of the same state.
    return {answer(afterSaving(), m_reachedAfterSaving, r, p), answer(m_now, m_reachedNow, r, p)};
}

CellAnswer UserAccessModel::answer(const effective::UserPrivileges& view, const ReachMap& reach,
                                   const Row& row, effective::PrivilegeKind p) const {
    CellAnswer a = cellAnswer(holdingsOf(view, row.name, row.type, p));
    // The key must be put together exactly as in reachMap: name, type code, kind index. Without an
    // entry the holdings alone make the answer.
    const auto found =
        reach.find(ReachKey{row.name, effective::typeCode(row.type), effective::kindIndex(p)});
    if (found != reach.end())
        addReach(a, found->second.lines, found->second.failure);
    return a;
}

QString UserAccessModel::cellHint(int row, int column) const {
    const auto object = rowObject(row);
    if (!object || column < 0 || column >= columnCount())
        return {};
    const AccessCell c = accessCell(row, column);
    QString hint =
        privilegeOnObject(accessColumnKind(column), storeRef(object->name, object->type)) +
        QLatin1Char('\n') + answerText(c.afterSaving);
    // The present answer is added only where saving would change it; otherwise the hint has the
    // one answer.
    if (c.pending())
        hint += QStringLiteral("\nafter saving; now:\n") + answerText(c.now);
    return hint;
}

} // namespace wdx::mainwin
