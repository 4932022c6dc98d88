#pragma once

#include "mainwin/access/access_window.h"
#include "mainwin/access/object_access_model.h"
#include "store/slot_key.h"
#include "store_access/store_input.h"

namespace wdx::controls {
class VButton;
}

namespace wdx::mainwin {

// The reverse view of one object: who may SELECT (INSERT, ...) it, each
// with the path that lets them, PUBLIC as everyone.
class ObjectAccessWindow : public AccessWindow {
    Q_OBJECT
public:
    // The source and the icons must outlive the window.
    ObjectAccessWindow(AccessSource& source, const IconList& icons, store::ObjectRef object,
                       QWidget* parent = nullptr);

    const store::ObjectRef& object() const { return m_object; }
    const ObjectAccessModel& model() const { return m_model; }
    // The cell of the grantee's row and the kind's column becomes current,
    // when the grantee has a row and the kind a column.
    bool showCell(const ObjectAccessModel::Grantee& grantee, store::PrivilegeKind kind);

protected:
    void compute() override;
    void explainCurrentCell() override;

private:
    QString explained(const effective::AccessIndex& index, const ObjectAccessModel::Grantee& who,
                      effective::PrivilegeKind p, const CellAnswer& answer) const;
    std::string sentence(const effective::AccessIndex& index, const effective::ObjectAccess& access,
                         const ObjectAccessModel::Grantee& who) const;

    store::ObjectRef m_object;
    ObjectAccessModel m_model;
    controls::VButton* m_kindPlate = nullptr;
    std::shared_ptr<const store_access::StoreRows> m_rows;
    store_access::AccessIndexes m_indexes;
};

} // namespace wdx::mainwin
