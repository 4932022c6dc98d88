#pragma once

#include "common/color.h"
#include "controls/panel_edges.h"
#include "db/connection.h"
#include "db/transaction.h"
#include "mainwin/draw_grid.h"
#include "mainwin/icon_list.h"
#include "mainwin/prompts.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPainter;
class QProgressBar;
class QRadioButton;

namespace wdx::controls {
class DropDownList;
class VButton;
class VFrame;
class VLabel;
class VPanel;
class VShadow;
} // namespace wdx::controls

namespace wdx::markup {
class AboutWindow;
}

namespace wdx::mainwin {

class FlatGroupBox;
class PrivilegeEditor;
class WindowSlice;

// The program's one window: the database and security-database strips, the
// privilege grid with its column buttons and command strips, and the object
// and user lists. It owns both connections and makes the database
// connection the store's default one while it lives.
//
// Every widget carries the object name under which the window's description
// knows it ("vb_connect", "e_path", ...).
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // The security-database path shown when none is stored.
    static const QString defaultIsc4Path;
    static const FileFilter databaseFilter;
    static const FileFilter securityFilter;

    // Builds the window and runs formCreate. The store module must exist.
    explicit MainWindow(QWidget* parent = nullptr);
    // Runs formDestroy.
    ~MainWindow() override;

    bool byObject() const { return m_byObject; }
    const QString& currentUser() const { return m_currentUser; }
    const QString& currentObject() const { return m_currentObject; }

    // The list whose entries are the grid's rows: the objects by user, the
    // users by object.
    const QListWidget& rowNames() const;

    // IBDB and SCDB.
    db::Connection& database() { return m_database; }
    db::Connection& securityDatabase() { return m_securityDatabase; }

    // The login prompt of both connections (by default the login dialog).
    void setLoginPrompt(const db::LoginPrompt& prompt);
    // The message boxes and file dialog (by default the real ones).
    void setPrompts(Prompts prompts) { m_prompts = std::move(prompts); }
    // The mount table that browsing reads (by default the process's own).
    void setMountTablePath(const QString& path) { m_mountTablePath = path; }
    // The window that "about" shows modally; not owned.
    void setAboutWindow(markup::AboutWindow* about);

    // Puts the path into the database path field and connects, as a start
    // with a database named on the command line does.
    void openAtStart(const QString& path);

    // ---- operations of the window ----
    void setViewMode(bool byObject);
    void disconnectDatabase();
    void connectDatabase();
    void fillAfterConnect();
    void connectSecurityDatabase();
    bool askSecurityConnection();
    // A chosen file in the form its server opens it; empty when cancelled.
    QString browseForFile(const FileFilter& filter);
    // Saves the pending edits (vb_saveClick); true when none is left pending.
    bool saveChanges();
    // Before the pending edits would be dropped: asks whether to save them,
    // drop them or keep them. True when none is left to lose.
    bool pendingEditsMayGo();
    // Puts the user into the user list and the store (with a record for
    // every object) and selects it. An empty name does nothing.
    void addUserToList(const QString& userName);
    // The user names of the security database that the user list does not
    // hold, in the order read. Throws what the security database throws.
    QStringList listUnlistedUsers();

protected:
    // Closing with pending edits asks first; "cancel" keeps the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    // ---- building (main_window_layout.cpp) ----
    void buildWindow();
    void buildStatusStrip();
    void buildSecurityStrip();
    void buildPathStrip();
    void buildGridArea();
    void buildCommandStrips();
    void buildSideColumn();
    void buildGridMenu();
    void buildObjectListMenu();
    controls::VPanel* groupPanel(QWidget* parent, const char* name, const QRect& place,
                                 controls::PanelSides sides, common::Color color);
    controls::VShadow* shadowBehind(QWidget* control);
    controls::VButton* commandButton(QWidget* parent, const char* name, const QRect& place,
                                     const QString& caption, const QString& hint,
                                     void (MainWindow::*handler)());
    controls::VButton* columnButton(const char* name, int width, const QString& caption,
                                    const QString& hint);
    controls::VButton* captionPlate(QWidget* parent, const char* name);
    controls::DropDownList* dropDownList(QWidget* parent, const char* name, bool bold);
    QLineEdit* fieldEdit(QWidget* parent, const char* name, const QRect& place);
    QListWidget* listBox(const char* name, const QRect& place, int rowHeight);
    controls::VLabel* titleLabel(QWidget* parent, const char* name, const QRect& place,
                                 const QString& caption);

    // ---- the grid and the object list's painting (main_window_grid.cpp) ----
    void createGrid(QWidget* parent);
    // Column 0, the names, 230 wide.
    void prepareGrid();
    void resetGrid(int rowCount);
    void repaintGrid();
    void focusGrid();
    void selectAllCells();
    void collapseSelection();
    void showGridMenu(const QPoint& position);
    void showObjectListMenu(const QPoint& position);

    // ---- handlers of the window (main_window.cpp) ----
    void formCreate();
    void formDestroy();
    void rbUserClick();
    void lbClick();
    void xbClick();
    void vbAboutClick();
    void vButton11Click();
    void vButton12Click();
    // "Hide system objects" of the grid's and XB's popups; remembered.
    void hideSystemObjectsClick(bool hide);

    // ---- handlers of editing, saving and cancelling (main_window_edits.cpp) ----
    void vbGrantClick();
    void vbRevokeClick();
    void cbGrantClick(bool grantOption);
    // The column buttons S, I, U, D, R, X.
    void vButton17Click();
    void vButton16Click();
    void vButton15Click();
    void vButton14Click();
    void vButton13Click();
    void vButton10Click();
    void vbSaveClick();
    void vbCancelClick();
    // The popup's "Show pending changes as SQL…".
    void showPendingSql();
    // The users whose check boxes are ticked in LB, in list order.
    std::vector<std::string> tickedUsers() const;
    // Grantees that a save's read-back found in the database join the user
    // list, with a record for every object.
    void listNewGrantees();
    // vb_save and vb_cancel are enabled exactly while edits are pending.
    void setSaveButtons(int changeCount);
    void setSaveButtons();

    // ---- handlers of the connections (connections.cpp) ----
    void vbConnectClick();
    void vbDisconnectClick();
    void cbAliasClick();
    void vbAliasClick();
    void ePathChange();
    void cbPthClick();
    void vbPthListClick();
    void vButton3Click();
    void cbIscClick();
    void vbIscListClick();
    void vButton2Click();
    void ibdbAfterConnect(db::Connection& connection);
    void scdbAfterConnect(db::Connection& connection);
    void serverCheck();

    // ---- handlers of the users and groups panel (main_window_users.cpp) ----
    void vButton6Click();
    void cbUserDropDown();
    void cbUserClick(int index);
    void vbNewUserClick();
    void vButton7Click();
    void vbDelClick();
    void vButton9Click();
    void vbGroupClick();
    void cbGroupDropDown();
    void cbGroupClick(int index);
    // The entry of the user list that stands for a name: the one of exactly
    // that name, else the first that differs only in letter case; -1 for none.
    int userEntry(const QString& userName) const;

    // Runs the action; a failure goes to the default error display, with
    // the data layer's full text.
    void guarded(const std::function<void()>& action);
    void showConnectedLook();
    void refillPathList();
    void refillIscList();
    void fillAliases();
    // Fills XB from the catalogue, without system objects while they are
    // hidden; the selection is the caller's.
    void fillObjectEntries();

    // ---- state ----
    bool m_byObject = false;
    QString m_currentUser;
    QString m_currentObject;
    // The window shows the connected look (set by fillAfterConnect).
    bool m_connectedLook = false;
    bool m_hideSystemObjects = false;
    Prompts m_prompts;
    QString m_mountTablePath;
    QPointer<markup::AboutWindow> m_aboutWindow;
    // What the grid shows, read from the window's state at every paint.
    std::unique_ptr<WindowSlice> m_slice;
    // The grid's editing commands; owned by the window.
    PrivilegeEditor* m_editor = nullptr;
    // IL.
    IconList m_icons;

    // IBDB with IBTR, SCDB with SCTR.
    db::Connection m_database;
    db::Transaction m_transaction{m_database};
    db::Connection m_securityDatabase;
    db::Transaction m_securityTransaction{m_securityDatabase};

    // ---- widgets (owned by the window through their parents) ----
    controls::VPanel* m_background = nullptr; // VPanel1
    // database status strip
    controls::VPanel* m_statusPanel = nullptr;       // VPanel5
    controls::VLabel* m_databaseTitle = nullptr;     // VLabel1
    controls::VButton* m_statusPlate = nullptr;      // vl_dbst
    controls::VButton* m_connectButton = nullptr;    // vb_connect
    controls::VButton* m_disconnectButton = nullptr; // vb_disconnect
    // security database strip
    controls::VPanel* m_securityPanel = nullptr;    // VPanel6
    QLabel* m_isc4Label = nullptr;                  // Label3
    QComboBox* m_iscList = nullptr;                 // cb_isc
    controls::VPanel* m_iscListCover = nullptr;     // VPanel14
    QLineEdit* m_isc4Edit = nullptr;                // e_isc4
    controls::VButton* m_iscBrowseButton = nullptr; // VButton2
    controls::VButton* m_iscListButton = nullptr;   // vb_isc_list
    // database path strip
    controls::VPanel* m_pathPanel = nullptr;         // VPanel4
    QLabel* m_aliasLabel = nullptr;                  // Label1
    controls::VFrame* m_aliasFrame = nullptr;        // VFrame2
    QComboBox* m_aliasList = nullptr;                // cb_alias
    controls::VButton* m_aliasButton = nullptr;      // vb_alias
    QLabel* m_pathLabel = nullptr;                   // Label2
    QComboBox* m_pathList = nullptr;                 // cb_pth
    controls::VPanel* m_pathListCover = nullptr;     // VPanel13
    QLineEdit* m_pathEdit = nullptr;                 // e_path
    controls::VButton* m_pathBrowseButton = nullptr; // VButton3
    controls::VButton* m_pathListButton = nullptr;   // vb_pth_list
    // grid title strip, grid and column header
    controls::VPanel* m_gridTitlePanel = nullptr;  // VPanel3
    controls::VLabel* m_privilegesTitle = nullptr; // VLabel2
    QLabel* m_modeLabel = nullptr;                 // ll_mode
    controls::VButton* m_selectionPlate = nullptr; // vb_obj
    DrawGrid* m_grid = nullptr;                    // SG
    QMenu* m_gridMenu = nullptr;                   // PPSG
    QMenu* m_objectListMenu = nullptr;             // PPXB
    QAction* m_hideSystemAction = nullptr;         // in PPSG and PPXB
    controls::VPanel* m_columnHeader = nullptr;    // VPanel11
    controls::VButton* m_nameHeader = nullptr;     // VButton18
    // S, I, U, D, R, X: VButton17, 16, 15, 14, 13, 10
    std::array<controls::VButton*, 6> m_columnButtons{};
    // command strips
    controls::VPanel* m_progressPanel = nullptr;    // VPanel7
    QProgressBar* m_progressBar = nullptr;          // PB
    controls::VPanel* m_selectionPanel = nullptr;   // VPanel10
    controls::VButton* m_selectAllButton = nullptr; // VButton11
    controls::VButton* m_deselectButton = nullptr;  // VButton12
    controls::VPanel* m_grantPanel = nullptr;       // VPanel9
    controls::VButton* m_grantButton = nullptr;     // vb_grant
    controls::VButton* m_revokeButton = nullptr;    // vb_revoke
    QCheckBox* m_grantOptionCheck = nullptr;        // cb_grant
    controls::VPanel* m_savePanel = nullptr;        // VPanel8
    controls::VButton* m_saveButton = nullptr;      // vb_save
    controls::VButton* m_cancelButton = nullptr;    // vb_cancel
    controls::VPanel* m_aboutPanel = nullptr;       // VPanel15
    controls::VButton* m_aboutButton = nullptr;     // vb_about
    // side column
    controls::VPanel* m_sidePanel = nullptr;             // VPanel2
    controls::VLabel* m_sideTitle = nullptr;             // vl_mode
    FlatGroupBox* m_modeGroup = nullptr;                 // GroupBox1
    QRadioButton* m_byUserRadio = nullptr;               // rb_user
    QRadioButton* m_byObjectRadio = nullptr;             // rb_object
    QListWidget* m_objectList = nullptr;                 // XB
    controls::VPanel* m_groupPanel = nullptr;            // vp_group
    controls::VFrame* m_groupFrame = nullptr;            // VFrame3
    QComboBox* m_groupList = nullptr;                    // cb_group
    controls::VButton* m_groupButton = nullptr;          // vb_group
    QListWidget* m_userList = nullptr;                   // LB
    controls::VPanel* m_userPanel = nullptr;             // vp_user
    QComboBox* m_addableUsers = nullptr;                 // cb_user
    controls::VPanel* m_userButtonsPanel = nullptr;      // VPanel12
    controls::VButton* m_addUserButton = nullptr;        // vb_add
    controls::VButton* m_newUserButton = nullptr;        // vb_new_user
    controls::VButton* m_editUserButton = nullptr;       // VButton1
    controls::VButton* m_dropUserButton = nullptr;       // vb_del
    controls::VButton* m_copyPrivilegesButton = nullptr; // VButton9
};

} // namespace wdx::mainwin
