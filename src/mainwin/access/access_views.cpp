/*
 * Opens, refreshes and closes the windows on effective privileges, at most one for each user and
 * one for each object. aimAt sets what the two actions will open; both open functions fill a
 * window through present before it is listed. Changes go through refreshViews, which gathers them
 * into one later refreshNow, and a refresh refused by a busy worker waits for workerFree. All
 * windows answer from the one m_source, so they must be gone or closed before it is destroyed or
 * emptied.
 */
#include "mainwin/access/access_views.h"

#include "jobs/session_worker.h"
#include "mainwin/access/object_access_window.h"
#include "mainwin/grid/privilege_slice.h"
#include "store/privilege_list.h"

#include <QAction>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace wdx::mainwin {

namespace {

// A name in a popup entry, its ampersands shown as they are.
QString entryName(const std::string& name) {
    // Qt takes a single ampersand in an action's text as the mark of a shortcut key and hides it:
    // R&D must be passed as R&&D.
    QString text = QString::fromStdString(name);
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

// Decides both whether the user action is enabled and whether openUserView does anything, so a
// direct call is held to the same rule as the menu.
bool logsIn(const store::Grantee& grantee) {
    return grantee.type == store::ObjectType::User && !grantee.name.empty();
}

// A QPointer turns null when its window is deleted. Run this before a search through the list,
// which dereferences each pointer without a test.
template <class Window> void forget(std::vector<QPointer<Window>>& windows) {
    std::erase_if(windows, [](const QPointer<Window>& w) { return w.isNull(); });
}

} // namespace

AccessViews::AccessViews(const PrivilegeSlice& slice, AccessSource::ObjectReader readObjects,
                         AccessSource::UsesReader readUses, const IconList& icons,
                         UserAccessWindow::HidesSystemObjects hidesSystemObjects,
                         ErrorPrompt showError, QWidget* owner)
    : m_source(slice, std::move(readObjects), std::move(readUses))
    , m_icons(icons)
    , m_hidesSystemObjects(std::move(hidesSystemObjects))
    , m_showError(std::move(showError))
    , m_owner(owner)
    , m_userAction(new QAction(this))
    , m_objectAction(new QAction(this)) {
    m_userAction->setObjectName(QStringLiteral("effectivePrivileges"));
    m_objectAction->setObjectName(QStringLiteral("whoMay"));
    // Gives both actions their general text and disables them until something is aimed at.
    aimAt({}, {});
    connect(m_userAction, &QAction::triggered, this, [this] { openUserView(m_aimedGrantee); });
    connect(m_objectAction, &QAction::triggered, this, [this] { openObjectView(m_aimedObject); });
}

// The windows go first: they answer from the source.
AccessViews::~AccessViews() {
    // Deleted here in the body, because members such as m_source are destroyed only after it.
    for (AccessWindow* window : openViews())
        delete window;
}

// The actions read the stored aim when triggered, so they follow the latest call without being
// connected again.
void AccessViews::aimAt(const store::Grantee& grantee, const store::ObjectRef& object) {
    m_aimedGrantee = grantee;
    m_aimedObject = object;
    m_userAction->setEnabled(logsIn(grantee));
    m_userAction->setText(
        !logsIn(grantee) ? QStringLiteral("Effective privileges\u2026")
        : grantee.isPublic()
            ? QStringLiteral("Effective privileges of everyone\u2026")
            : QStringLiteral("Effective privileges of %1\u2026").arg(entryName(grantee.name)));
    m_objectAction->setEnabled(!object.name.empty());
    m_objectAction->setText(
        object.name.empty() ? QStringLiteral("Who may use\u2026")
                            : QStringLiteral("Who may use %1\u2026").arg(entryName(object.name)));
}

// Fills the window before showing it, so one whose first reading fails never appears. After false
// the window has been closed and the caller must not use it further.
bool AccessViews::present(AccessWindow& window) {
    try {
        window.refresh();
    } catch (const std::exception& e) {
        window.close();
        if (m_showError)
            m_showError(e);
        return false;
    }
    window.show();
    window.raise();
    window.activateWindow();
    return true;
}

// Returns null when the grantee cannot log in or the first reading fails. A window already open
// for the user is only brought to the front, not read anew.
UserAccessWindow* AccessViews::openUserView(const store::Grantee& grantee) {
    if (!logsIn(grantee))
        return nullptr;
    forget(m_userViews);
    for (const QPointer<UserAccessWindow>& w : m_userViews) {
        if (w->user() == grantee.name) {
            w->show();
            w->raise();
            w->activateWindow();
            return w;
        }
    }
    auto* window =
        new UserAccessWindow(m_source, m_icons, grantee.name, m_hidesSystemObjects, m_owner);
    if (!present(*window))
        return nullptr;
    // Listed only after it was filled, so a failed window never gets into the list.
    m_userViews.emplace_back(window);
    return window;
}

ObjectAccessWindow* AccessViews::openObjectView(const store::ObjectRef& object) {
    if (object.name.empty())
        return nullptr;
    forget(m_objectViews);
    for (const QPointer<ObjectAccessWindow>& w : m_objectViews) {
        // The whole reference is compared, not the name alone.
        if (w->object() == object) {
            w->show();
            w->raise();
            w->activateWindow();
            return w;
        }
    }
    auto* window = new ObjectAccessWindow(m_source, m_icons, object, m_owner);
    if (!present(*window))
        return nullptr;
    m_objectViews.emplace_back(window);
    return window;
}

// Several changes in a row cost one refresh: the first queues it for the return to the event loop,
// the others find the flag set.
void AccessViews::refreshViews() {
    if (m_refreshQueued || openViews().empty())
        return;
    m_refreshQueued = true;
    QTimer::singleShot(0, this, &AccessViews::refreshNow);
}

void AccessViews::refreshNow() {
    // Cleared before the work, so that a change arriving during the refresh can queue another one.
    m_refreshQueued = false;
    for (AccessWindow* window : openViews()) {
        try {
            window->refresh();
        } catch (const jobs::JobBusy&) {
            // Its first reading would wait for the worker's job (a timer
            // fires within a job's wait): the view keeps what it showed.
            m_refreshPutOff = true;
        } catch (const std::exception& e) {
            // Only the view that failed is closed; the loop goes on with the others.
            window->close();
            if (m_showError)
                m_showError(e);
        }
    }
}

// The mark is cleared as it is read, so one put-off refresh is repeated once; if the worker is
// busy again, refreshNow sets it anew.
void AccessViews::workerFree() {
    if (std::exchange(m_refreshPutOff, false))
        refreshViews();
}

// Closes the windows before the objects they show are forgotten. A refresh still queued may fire
// afterwards and then finds only views opened since.
void AccessViews::databaseChanged() {
    for (AccessWindow* window : openViews())
        window->close();
    m_userViews.clear();
    m_objectViews.clear();
    m_refreshPutOff = false;
    m_source.forgetObjects();
}

// The index is prepared once control is back in the event loop, so the caller does not wait for
// it; the background read is asked for at once.
void AccessViews::prepareForViews() {
    QTimer::singleShot(0, this, [this] { m_source.slice().privList().prepareIndex(); });
    m_source.readInBackground();
}

// Returns a fresh list without the null pointers, so callers can close or delete windows while
// walking it.
std::vector<AccessWindow*> AccessViews::openViews() const {
    std::vector<AccessWindow*> windows;
    for (const auto& w : m_userViews) {
        if (w)
            windows.push_back(w);
    }
    for (const auto& w : m_objectViews) {
        if (w)
            windows.push_back(w);
    }
    return windows;
}

} // namespace wdx::mainwin
