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
    std::vector<const effective::Holding*> found;
    for (const effective::Holding* h : view.on(object, type)) {
        if (h->privilege == p)
            found.push_back(h);
    }
    return found;
}

} // namespace

store::PrivilegeKind accessColumnKind(int column) {
    return store::kindAt(column);
}

UserAccessModel::UserAccessModel(const store::ObjectCatalogue& catalogue, QObject* parent)
    : AccessGridModel(parent)
    , m_catalogue(catalogue) {}

void UserAccessModel::setViews(effective::UserPrivileges now, effective::UserPrivileges afterSaving,
                               bool withoutSystemObjects) {
    m_now = std::move(now);
    m_afterSaving = std::move(afterSaving);
    std::set<std::tuple<int, std::string>> objects;
    for (const effective::UserPrivileges* view : {&m_now, &m_afterSaving}) {
        for (const effective::Holding& h : view->holdings) {
            if (!h.held && !h.grantable)
                continue;
            if (withoutSystemObjects) {
                const store::CatalogueEntry* entry =
                    m_catalogue.find(storeRef(h.object, h.objectType));
                if (entry && store::isSystemObject(*entry))
                    continue;
            }
            objects.emplace(effective::typeCode(h.objectType), h.object);
        }
    }
    m_rows.clear();
    for (const auto& [type, name] : objects)
        m_rows.push_back({name, static_cast<effective::ObjectType>(type)});
    emit rowsChanged();
    emit changed();
}

std::optional<effective::NameKey> UserAccessModel::rowObject(int row) const {
    if (row < 0 || row >= rowCount())
        return std::nullopt;
    const Row& r = m_rows[static_cast<std::size_t>(row)];
    return effective::NameKey{r.name, r.type};
}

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
    const std::string name(object->name);
    return {cellAnswer(holdingsOf(m_afterSaving, name, object->type, p)),
            cellAnswer(holdingsOf(m_now, name, object->type, p))};
}

QString UserAccessModel::cellHint(int row, int column) const {
    const auto object = rowObject(row);
    if (!object || column < 0 || column >= columnCount())
        return {};
    const AccessCell c = accessCell(row, column);
    QString hint =
        privilegeOnObject(accessColumnKind(column), storeRef(object->name, object->type)) +
        QLatin1Char('\n') + answerText(c.afterSaving);
    if (c.pending())
        hint += QStringLiteral("\nafter saving; now:\n") + answerText(c.now);
    return hint;
}

} // namespace wdx::mainwin
