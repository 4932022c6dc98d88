#pragma once

#include "mainwin/access/access_source.h"
#include "mainwin/access/user_access_window.h"
#include "store/slot_key.h"

#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <vector>

class QAction;

namespace wdx::mainwin {

class IconList;
class ObjectAccessWindow;

// The main window's effective views: the view of one user and the reverse
// view of one object, opened from the popups of the user list, the object
// list and the grid. One window per user and per object, brought to the
// front when asked for again; all of them made anew when the store changes
// and closed when the database does.
class AccessViews : public QObject {
    Q_OBJECT
public:
    using ErrorPrompt = std::function<void(const std::exception&)>;

    // The slice and the icons must outlive the views; the windows are the
    // owner's children, closed when the views go.
    AccessViews(const PrivilegeSlice& slice, AccessSource::ObjectReader readObjects,
                AccessSource::UsesReader readUses, const IconList& icons,
                UserAccessWindow::HidesSystemObjects hidesSystemObjects, ErrorPrompt showError,
                QWidget* owner);
    ~AccessViews() override;

    // The popup entries, "Effective privileges of KIM…" and "Who may use
    // ORDERS…", aimed by aimAt; the first is disabled for a grantee that
    // logs in as nobody (a role, a procedure ...), either for no name.
    QAction* userAction() const { return m_userAction; }
    QAction* objectAction() const { return m_objectAction; }
    void aimAt(const store::Grantee& grantee, const store::ObjectRef& object);

    // Opens (or brings forward) the view; null when the grantee logs in as
    // nobody or the answers could not be made (the error is shown).
    UserAccessWindow* openUserView(const store::Grantee& grantee);
    ObjectAccessWindow* openObjectView(const store::ObjectRef& object);

    // The store changed (an edit, a save, a cancel), or what the object
    // list hides: every open view is made anew once the events that changed
    // it are handled.
    void refreshViews();
    // Another database, or none: the views close and the objects are read
    // anew on the next question.
    void databaseChanged();
    // The database is loaded: what the first view would otherwise make (the
    // store's index of its records) is made once the events under way are
    // handled, and the objects with their uses are read in the background
    // (see AccessSource::setBackgroundReader).
    void prepareForViews();
    // The session's worker has ended a job: views whose making anew was put
    // off because their reading would have waited for it are made anew now.
    void workerFree();

    std::vector<AccessWindow*> openViews() const;
    // Where the views take their answers from, which the object list's
    // needs share.
    AccessSource& source() { return m_source; }

private:
    void refreshNow();
    // Shows the window, made anew; false (and the window closed) on an error.
    bool present(AccessWindow& window);

    AccessSource m_source;
    const IconList& m_icons;
    UserAccessWindow::HidesSystemObjects m_hidesSystemObjects;
    ErrorPrompt m_showError;
    QWidget* m_owner;
    QAction* m_userAction;
    QAction* m_objectAction;
    store::Grantee m_aimedGrantee;
    store::ObjectRef m_aimedObject;
    std::vector<QPointer<UserAccessWindow>> m_userViews;
    std::vector<QPointer<ObjectAccessWindow>> m_objectViews;
    bool m_refreshQueued = false;
    bool m_refreshPutOff = false;
};

} // namespace wdx::mainwin
