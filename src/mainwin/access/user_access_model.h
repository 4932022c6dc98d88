#pragma once

#include "effective/effective_privileges.h"
#include "mainwin/access/access_cells.h"
#include "store/privilege_kind.h"

#include <optional>
#include <vector>

namespace wdx::store {
class ObjectCatalogue;
}

namespace wdx::mainwin {

// The effective view of one user as a grid: a row for every object she
// holds (or may grant) anything on, now or after saving, in the object
// list's order; a column for every kind of privilege, as in the privilege
// grid.
class UserAccessModel : public AccessGridModel {
    Q_OBJECT
public:
    // The catalogue (icons, system objects) must outlive the model.
    explicit UserAccessModel(const store::ObjectCatalogue& catalogue, QObject* parent = nullptr);

    // What she holds now and after saving (the same view when nothing is
    // pending); without system objects, as the object list may leave them out.
    void setViews(effective::UserPrivileges now, effective::UserPrivileges afterSaving,
                  bool withoutSystemObjects);
    const effective::UserPrivileges& now() const { return m_now; }
    const effective::UserPrivileges& afterSaving() const { return m_afterSaving; }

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

    const store::ObjectCatalogue& m_catalogue;
    effective::UserPrivileges m_now;
    effective::UserPrivileges m_afterSaving;
    std::vector<Row> m_rows;
};

// The kind of privilege of the effective views' column (the privilege
// grid's order).
store::PrivilegeKind accessColumnKind(int column);

} // namespace wdx::mainwin
