#pragma once

#include "mainwin/access/access_window.h"
#include "mainwin/access/user_access_model.h"
#include "store_access/store_input.h"

#include <functional>
#include <optional>
#include <string>

namespace wdx::controls {
class DropDownList;
}

namespace wdx::mainwin {

// The effective view of one user: every privilege she holds in effect on
// every object, where each comes from, and with which login role. The role
// list offers any of her roles (each source that needs one says which), no
// role, and each of her roles alone.
class UserAccessWindow : public AccessWindow {
    Q_OBJECT
public:
    using HidesSystemObjects = std::function<bool()>;

    // The entries of the role list before her roles.
    static const QString AnyRole;
    static const QString NoRole;

    // The source and the icons must outlive the window. The objects the
    // object list hides are left out while hidesSystemObjects says so.
    UserAccessWindow(AccessSource& source, const IconList& icons, std::string user,
                     HidesSystemObjects hidesSystemObjects, QWidget* parent = nullptr);

    const std::string& user() const { return m_user; }
    // The login of the role chosen.
    effective::Login login() const;
    const UserAccessModel& model() const { return m_model; }
    controls::DropDownList& roleList() const { return *m_roles; }
    // The cell of the object's row and the kind's column becomes current,
    // when the object has a row.
    bool showCell(const effective::NameKey& object, store::PrivilegeKind kind);

protected:
    void compute() override;
    void explainCurrentCell() override;

private:
    void fillRoles(const store_access::AccessIndexes& indexes);
    QString explained(const effective::AccessIndex& index, const effective::NameKey& object,
                      effective::PrivilegeKind p, const CellAnswer& answer) const;

    std::string m_user;
    HidesSystemObjects m_hidesSystemObjects;
    UserAccessModel m_model;
    controls::DropDownList* m_roles = nullptr;
    // Her rows; the cell's, with the chains on its object, kept while the
    // current row's object stays.
    std::shared_ptr<const store_access::StoreRows> m_rows;
    std::optional<store::ObjectRef> m_cellObject;
    store_access::AccessIndexes m_cellIndexes;
};

} // namespace wdx::mainwin
