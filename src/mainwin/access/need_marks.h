#pragma once

#include "effective/reach.h"
#include "store/privilege_kind.h"
#include "store/slot_key.h"

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <map>
#include <vector>

namespace wdx::mainwin {

class AccessSource;

// One need of a view, routine or trigger: what its body uses that it does
// not hold, under the entry of the object list that stands for it, with
// the grant that mends it.
struct ObjectNeed {
    // A view or a routine itself; a trigger's relation.
    store::ObjectRef listed;
    effective::Need need;
    // The object itself, or a view's owner: a view's own grants do not help
    // its owner's statements.
    store::Grantee grantee;
    store::ObjectRef on;
    store::PrivilegeKind kind = store::PrivilegeKind::Select;
};

// "Grant INSERT on SALARY_HISTORY to trigger SAVE_SALARY_CHANGE", "Grant
// SELECT on PROJECT to LEE, owner of view LEE_PROJECTS".
QString mendingText(const ObjectNeed& need);

// The needs of the database's views, routines and triggers as they will be
// once the pending edits are saved, for the object list's marks. Computed
// only while active (the list is shown) and the session is not busy, once
// the events that asked for it are handled; marked says when they changed.
class NeedMarks : public QObject {
    Q_OBJECT
public:
    using ErrorPrompt = std::function<void(const std::exception&)>;
    // Whether the session's connection and store are another's just now
    // (a job on the worker): the needs wait for the next refresh.
    using Busy = std::function<bool()>;

    // The source must outlive the marks.
    NeedMarks(AccessSource& source, ErrorPrompt showError, Busy busy = {},
              QObject* parent = nullptr);

    // While active, every refresh computes the needs anew; becoming active
    // computes them when they are not up to date.
    void setActive(bool active);
    // The store changed (an edit, a save, a cancel).
    void refresh();
    // Another database, the same one read anew, or none: no needs until
    // computed anew.
    void databaseChanged();
    // Computes them at once. Throws what reading the database throws.
    void computeNow();
    // The session's worker has ended a job: a computation put off because
    // its reading would have waited for that job is queued now.
    void workerFree();

    const std::vector<ObjectNeed>& needs() const { return m_needs; }
    std::vector<const ObjectNeed*> of(const store::ObjectRef& listed) const;
    // The hint of each entry with needs: one need a line, "trigger
    // SAVE_SALARY_CHANGE needs INSERT on SALARY_HISTORY".
    std::map<store::ObjectRef, QString> hints() const;

signals:
    void marked();

private:
    void computeQueued();

    AccessSource& m_source;
    ErrorPrompt m_showError;
    Busy m_busy;
    std::vector<ObjectNeed> m_needs;
    bool m_active = false;
    bool m_upToDate = false;
    bool m_queued = false;
    bool m_putOff = false;
};

} // namespace wdx::mainwin
