#pragma once

#include "effective/object_access.h"
#include "mainwin/access/access_cells.h"
#include "mainwin/access/object_reach.h"
#include "store/privilege_kind.h"

#include <optional>
#include <vector>

namespace wdx::mainwin {

// The reverse view of one object as a grid: a row for every grantee who
// holds (or may grant) anything on it or reaches it through other objects,
// now or after saving (everyone first, then the users, then the roles and
// other grantees); a column for every kind of privilege held on objects of
// its type.
class ObjectAccessModel : public AccessGridModel {
    Q_OBJECT
public:
    explicit ObjectAccessModel(QObject* parent = nullptr);

    // Who may what now and after saving (the same when nothing is pending).
    void setAccess(effective::ObjectAccess now, effective::ObjectAccess afterSaving,
                   ObjectReach reachNow = {}, ObjectReach reachAfterSaving = {});
    const ObjectReach& reachNow() const { return m_reachNow; }
    const ObjectReach& reachAfterSaving() const { return m_reachAfterSaving; }
    const effective::ObjectAccess& now() const { return m_now; }
    const effective::ObjectAccess& afterSaving() const { return m_afterSaving; }

    struct Grantee {
        std::string name;
        effective::ObjectType type = effective::ObjectType::User;
        bool everyone() const {
            return type == effective::ObjectType::User && name == effective::PublicName;
        }
        friend bool operator==(const Grantee&, const Grantee&) = default;
    };
    // The grantee of a row; none past the rows.
    std::optional<Grantee> rowGrantee(int row) const;
    int rowOf(const Grantee& grantee) const;
    store::PrivilegeKind columnKind(int column) const;

    int rowCount() const override;
    int columnCount() const override;
    RowHeading rowHeading(int row) const override;
    ColumnHeading columnHeading(int column) const override;
    QString cellHint(int row, int column) const override;
    AccessCell accessCell(int row, int column) const override;

private:
    CellAnswer answer(const effective::ObjectAccess& access, const ObjectReach& reach,
                      const Grantee& grantee, effective::PrivilegeKind p) const;

    effective::ObjectAccess m_now;
    effective::ObjectAccess m_afterSaving;
    ObjectReach m_reachNow;
    ObjectReach m_reachAfterSaving;
    std::vector<Grantee> m_rows;
    std::vector<store::PrivilegeKind> m_kinds;
};

} // namespace wdx::mainwin
