#pragma once

#include "accounts/account_store.h"
#include "mainwin/lists/failure_report.h"
#include "store/slot_key.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QListWidget;
class QMenu;
class QRadioButton;
class QWidget;

namespace wdx::controls {
class DropDownList;
class VButton;
class VLabel;
} // namespace wdx::controls

namespace wdx::mainwin {

class AccountSource;
class FilterField;
class ListFilter;
class ListSource;

// The side of the window: the object list, the user list with its ticks,
// the mode buttons, the groups and the adding of users. It holds the view
// mode and the current user and object, which the grid shows.
class UsersObjectsPanel : public QObject {
    Q_OBJECT
public:
    struct Widgets {
        controls::VLabel* title = nullptr;              // vl_mode
        QWidget* modeGroup = nullptr;                   // GroupBox1
        QRadioButton* byUserRadio = nullptr;            // rb_user
        QRadioButton* byObjectRadio = nullptr;          // rb_object
        QListWidget* objectList = nullptr;              // XB
        QWidget* groupPanel = nullptr;                  // vp_group
        controls::DropDownList* groupList = nullptr;    // cb_group
        controls::VButton* groupButton = nullptr;       // vb_group
        QListWidget* userList = nullptr;                // LB
        QWidget* userPanel = nullptr;                   // vp_user
        controls::DropDownList* addableUsers = nullptr; // cb_user
        controls::VButton* addUserButton = nullptr;     // vb_add
        FilterField* userFilter = nullptr;              // e_find_user, in vp_user
        QWidget* objectPanel = nullptr;                 // vp_object, under XB
        FilterField* objectFilter = nullptr;            // e_find_object, in vp_object
    };

    // The sources must outlive the panel; what the accounts' reads throw
    // goes to the report.
    UsersObjectsPanel(const Widgets& widgets, ListSource& lists, AccountSource& accounts,
                      FailureReport reportFailure, QObject* parent = nullptr);
    ~UsersObjectsPanel() override;

    bool byObject() const { return m_byObject; }
    // Empty names when none is chosen.
    const store::Grantee& currentUser() const { return m_currentUser; }
    const store::ObjectRef& currentObject() const { return m_currentObject; }
    // The entries that are the grid's rows: the objects by user, the users by
    // object; every one of them, also those that the list's filter hides.
    const QListWidget& rowList() const;
    // The grantee or object of a row of rowList().
    store::Grantee rowGrantee(int row) const;
    store::ObjectRef rowObject(int row) const;
    // The grantees whose check boxes are ticked, in list order, also those
    // that the filter hides.
    std::vector<store::Grantee> tickedUsers() const;
    bool hidesSystemObjects() const { return m_hideSystemObjects; }

    // The lists, the mode group and the user strip in the look of the mode.
    void showMode(bool byObject);
    // Fills the lists from the source, the first entry of each chosen.
    void fill();
    // Fills them anew after a reload of the same database: the current user
    // and object stay current, and the ticked users ticked, where they are
    // still listed.
    void refill();
    // Empties the lists and their filters; no current user or object, no
    // group shown, the mode buttons and the user strip disabled.
    void clear();
    void enableCommands(bool enabled);
    // Checks "users" when neither mode is checked, as a click does.
    void chooseByUserIfNone();
    // Puts the user into the user list and the store (with a record for
    // every object) and selects it. An empty name does nothing.
    void addUserToList(const QString& userName);
    // A deleted account's user leaves the user list, and its tick, unless it
    // holds privileges (which stay until revoked).
    void removeDeletedUser(const QString& userName);
    // Marks the users as their accounts say (inactive, admin flag, the hint)
    // and offers their plugins to the plugin filter; none: no marks.
    void markAccounts(const std::vector<accounts::AccountSummary>& accounts);
    // Shows only the users with an account of that plugin; empty: every user.
    void filterByPlugin(const QString& plugin);
    QString pluginFilter() const { return m_pluginFilter; }
    // The plugins the filter offers: those of the accounts marked.
    QStringList filterPlugins() const;
    // The plugin filter as a menu (for the user list's popup): every user,
    // or those with an account of one plugin.
    QMenu& pluginMenu() const { return *m_pluginMenu; }
    // Lists the grantees of the store that the user list lacks, unticked;
    // returns whether there were any.
    bool listNewGrantees();
    // Reads whether system objects are hidden, as last chosen.
    void readSettings();
    // Hides or shows the system objects of the object list, keeping the
    // current object while it stays listed; remembered at once.
    void hideSystemObjects(bool hide);
    // Marks the objects that lack something their bodies (or their
    // triggers') use, each with its hint; none: no marks. The marks stay
    // when the list is filled anew.
    void markNeeds(std::map<store::ObjectRef, QString> hints);
    // Makes the object's entry current, shown even when the filter hid it;
    // false when the list does not hold it.
    bool chooseObject(const store::ObjectRef& object);
    // Makes the grantee's entry of the user list current the same way.
    bool chooseGrantee(const store::Grantee& grantee);

signals:
    void modeChosen(bool byObject);
    void currentUserChanged();
    void currentObjectChanged();
    // The object list was filled anew while the database stays the same.
    void objectsRefilled();

private:
    void chooseMode();
    void chooseCurrentUser();
    void chooseCurrentObject();
    void fillObjects();
    // The entry of the user list of the user of exactly that name; -1 for none.
    int userEntry(const QString& userName) const;
    void dropAddableUsers();
    void fillAddableUsers();
    void addChosenUser(int index);
    void dropGroups();
    void refillGroups();
    void tickGroup(int index);

    // The first row the list's filter shows; 0 for an empty list.
    static int firstShown(const ListFilter& filter);

    void markEntry(int row);
    void fillPluginMenu();
    void showNeedMarks();

    Widgets m_w;
    std::vector<accounts::AccountSummary> m_accountMarks;
    std::map<store::ObjectRef, QString> m_needHints;
    QString m_pluginFilter;
    QMenu* m_pluginMenu = nullptr;
    std::unique_ptr<ListFilter> m_userFilter;
    std::unique_ptr<ListFilter> m_objectFilter;
    ListSource& m_lists;
    AccountSource& m_accounts;
    FailureReport m_reportFailure;
    bool m_byObject = false;
    store::Grantee m_currentUser;
    store::ObjectRef m_currentObject;
    bool m_hideSystemObjects = true;
    // The lists hold a database's entries (between fill and clear).
    bool m_filled = false;
};

} // namespace wdx::mainwin
