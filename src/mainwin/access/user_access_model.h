#pragma once

#include "effective/effective_privileges.h"
#include "effective/reach.h"
#include "mainwin/access/access_cells.h"
#include "store/privilege_kind.h"

#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace wdx::store {
class ObjectCatalogue;
}

namespace wdx::mainwin {

// The effective view of one user as a grid: a row for every object she
// holds (or may grant) anything on or reaches through other objects, now
// or after saving, in the object list's order; a column for every kind of
// privilege, as in the privilege grid.
class UserAccessModel : public AccessGridModel {
    Q_OBJECT
public:
    // The catalogue (icons, system objects) must outlive the model.
    explicit UserAccessModel(const store::ObjectCatalogue& catalogue, QObject* parent = nullptr);

    // What she holds and reaches now and after saving (no view after
    // saving: the same as now, when nothing is pending); without system
    // objects, as the object list may leave them out.
    void setViews(effective::UserPrivileges now,
                  std::optional<effective::UserPrivileges> afterSaving, bool withoutSystemObjects,
                  effective::Reach reachNow = {}, effective::Reach reachAfterSaving = {});
    const effective::UserPrivileges& now() const { return m_now; }
    const effective::UserPrivileges& afterSaving() const {
        return m_afterSaving ? *m_afterSaving : m_now;
    }
    const effective::Reach& reachNow() const { return m_reachNow; }
    const effective::Reach& reachAfterSaving() const { return m_reachAfterSaving; }

    // The object of a row; none past the rows.
    std::optional<effective::NameKey> rowObject(int row) const;
    // The row of an object; -1 when it has none.
    int rowOf(const effective::NameKey& object) const;

    int rowCount() const override;
    int columnCount() const override;
    RowHeading rowHeading(int row) const override;
    ColumnHeading columnHeading(int column) const override;
    QString cellHint(int row, int column) const override;
    AccessCell accessCell(int row, int column) const override;

private:
    struct Row {
        std::string name;
        effective::ObjectType type;
    };

    // What is reached and what fails of one kind on one object.
    struct Reached {
        std::vector<const effective::ReachLine*> lines;
        const effective::FailingPrivilege* failure = nullptr;
    };
    using ReachKey = std::tuple<std::string, int, int>;
    using ReachMap = std::map<ReachKey, Reached>;
    static ReachMap reachMap(const effective::Reach& reach);
    CellAnswer answer(const effective::UserPrivileges& view, const ReachMap& reach, const Row& row,
                      effective::PrivilegeKind p) const;

    const store::ObjectCatalogue& m_catalogue;
    effective::UserPrivileges m_now;
    // None when it is the same as now: SYSDBA's view is large.
    std::optional<effective::UserPrivileges> m_afterSaving;
    effective::Reach m_reachNow;
    effective::Reach m_reachAfterSaving;
    ReachMap m_reachedNow;
    ReachMap m_reachedAfterSaving;
    std::vector<Row> m_rows;
};

// The kind of privilege of the effective views' column (the privilege
// grid's order).
store::PrivilegeKind accessColumnKind(int column);

} // namespace wdx::mainwin
