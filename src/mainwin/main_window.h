#pragma once

#include "common/color.h"
#include "controls/panel_edges.h"
#include "mainwin/access/access_source.h"
#include "mainwin/dialogs/columns_dialog.h"
#include "mainwin/dialogs/prompts.h"
#include "mainwin/edit_recovery.h"
#include "mainwin/grid/icon_list.h"
#include "mainwin/grid/privilege_editor.h"
#include "mainwin/lists/connections.h"
#include "mainwin/lists/users_objects_panel.h"
#include "mainwin/pending_edits.h"
#include "mainwin/room_across.h"
#include "mainwin/stretch_layout.h"
#include "store/slot_failure.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;

namespace wdx::controls {
class DropDownList;
class VButton;
class VLabel;
class VPanel;
class VShadow;
} // namespace wdx::controls

namespace wdx::markup {
class AboutWindow;
}

namespace wdx::store {
class StagedLoad;
class StoreSession;
} // namespace wdx::store

namespace wdx::jobs {
class SessionWorker;
}

namespace wdx::mainwin {

class AccessViews;
class NeedMarks;
struct ObjectNeed;
class AccountCommands;
class FilterField;
class StatusLine;
class GridLegend;
class StoreGridModel;
class WindowSlice;
class WindowStore;
class WorkGate;
class WorkStrip;

// The program's one window. It lays out the widgets and connects the parts
// that work them: the connections, the privilege grid and its editor, the
// users and objects panel, the account commands and the pending edits.
//
// Every widget carries the object name under which the window's description
// knows it ("connectButton", "databasePathEdit", ...).
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the window and runs formCreate.
    explicit MainWindow(QWidget* parent = nullptr);
    // Runs formDestroy.
    ~MainWindow() override;

    Connections& connections() { return *m_connections; }
    // The store session of the window's database: its connection, its
    // privileges and catalogue, the login.
    store::StoreSession& session() { return *m_session; }
    const store::StoreSession& session() const { return *m_session; }
    // The worker thread of the session, on which its server work runs.
    jobs::SessionWorker& worker() { return *m_worker; }
    // The progress strip of that work.
    WorkStrip& workStrip() { return *m_workStrip; }
    UsersObjectsPanel& lists() { return *m_lists; }
    AccountCommands& accountCommands() { return *m_accounts; }
    const UsersObjectsPanel& lists() const { return *m_lists; }

    bool byObject() const { return m_lists->byObject(); }
    // What the grid shows.
    const GridModel& gridModel() const;

    // The names of the current grantee and object.
    QString currentUser() const { return QString::fromStdString(m_lists->currentUser().name); }
    QString currentObject() const { return QString::fromStdString(m_lists->currentObject().name); }
    // IBDB and SCDB.
    db::Connection& database() { return m_connections->database(); }
    db::Connection& securityDatabase() { return m_connections->securityDatabase(); }

    // The login prompt of both connections (by default the login dialog).
    void setLoginPrompt(const db::LoginPrompt& prompt) { m_connections->setLoginPrompt(prompt); }
    // The message boxes and file dialog (by default the real ones).
    void setPrompts(Prompts prompts) { m_prompts = std::move(prompts); }
    // The mount table that browsing reads (by default the process's own).
    void setMountTablePath(const QString& path) { m_connections->setMountTablePath(path); }
    // The window that "about" shows modally; not owned.
    void setAboutWindow(markup::AboutWindow* about);

    // Puts the path into the database path field and connects, as a start
    // with a database named on the command line does.
    void openAtStart(const QString& path) { m_connections->openAtStart(path); }

    // The grid's name column at the smallest size, without its line.
    static constexpr int NameColumnWidth = 230;
    // vb_obj as first drawn, right-aligned in the grid's title; it reaches
    // left up to here, beyond the mode's label.
    static constexpr int SelectionPlateWidth = 144;
    static constexpr int SelectionPlateLeft = 141;
    // What a column header needs beside its word's width to show it: the
    // frame, the caption's indents and a little air.
    static constexpr int HeaderWordMargin = 12;

    // The smallest size of the window, at which it looks as first drawn.
    QSize smallestSize() const { return m_smallest; }

    // The effective views opened from the popups of the lists and the grid.
    AccessViews& accessViews() { return *m_accessViews; }
    // What the views, routines and triggers lack, as the object list marks it.
    NeedMarks& needMarks() { return *m_needMarks; }
    // Adds the grant that mends the need to the pending edits, as a cell's
    // edit would, and shows it in the grid (by object, on the object it is
    // on); the status line says why when the rules refuse it.
    void mendNeed(const ObjectNeed& need);
    // The recovery file of the pending edits.
    EditRecovery& editRecovery() { return *m_recovery; }

    // Whether a connect's load is still reading the rows beyond its first view.
    bool loadInProgress() const { return m_loadInProgress; }

signals:
    // A connect's first view is painted: the current grantee's (or
    // object's) grants, while the rest of the rows are still to be read.
    void firstViewPainted();
    // The connect's whole load is in and shown.
    void wholeLoadShown();

protected:
    // Closing with pending edits asks first; "cancel" keeps the window open.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The grid and the lists take the room beyond the smallest size.
    void resizeEvent(QResizeEvent* event) override;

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
    // How each widget follows the window's size.
    void planStretching();
    // The data columns' widths at the smallest size.
    std::vector<int> firstColumnWidths() const;
    // That much room across beyond the smallest size, shared out.
    RoomAcross roomAcross(int room) const;
    // The grid's columns as wide as the room gives them, and the header's
    // buttons over them, each with its kind's word where it fits.
    void placeGridColumns(const RoomAcross& room);
    static int headerWordWidth(const controls::VButton& button, const QString& word);
    static void showColumnCaption(controls::VButton& button, const ColumnHeading& heading);
    controls::VPanel* groupPanel(QWidget* parent, const char* name, const QRect& place,
                                 controls::PanelSides sides, common::Color color);
    controls::VShadow* shadowBehind(QWidget* control);
    controls::VButton* commandButton(QWidget* parent, const char* name, const QRect& place,
                                     const QString& caption, const QString& hint);
    controls::VButton* captionPlate(QWidget* parent, const char* name);
    controls::DropDownList* dropDownList(QWidget* parent, const char* name, bool bold);
    // A bold list inside a clipping frame.
    controls::DropDownList* framedList(QWidget* parent, const char* frameName, const QRect& place,
                                       const char* name);
    QLineEdit* fieldEdit(QWidget* parent, const char* name, const QRect& place);
    FilterField* filterField(QWidget* parent, const char* name, const QRect& place);
    QListWidget* listBox(const char* name, const QRect& place, int rowHeight);
    controls::VLabel* titleLabel(QWidget* parent, const char* name, const QRect& place,
                                 const QString& caption);
    struct PathFieldNames {
        const char* recent;
        const char* cover;
        const char* edit;
        const char* browse;
        const char* showRecent;
    };
    QLabel* fieldLabel(QWidget* parent, const char* name, const QString& text, const QRect& place);
    // The edit takes the label's accelerator.
    Connections::PathWidgets pathField(QWidget* strip, QLabel* label, const PathFieldNames& names,
                                       const QRect& recentPlace, const QRect& coverPlace);

    // ---- the parts and their connections (main_window.cpp) ----
    void createParts();
    // Where every command that touches the server sends its failure: the
    // connections, which tell a lost connection, a refusal and an error apart.
    FailureReport failureReport();
    // The recovery file's SQL, planned on the worker.
    bool planRecoverySql(const EditRecovery::PlanDone& done);
    // The effective views' objects and uses, read as a quiet job.
    bool readObjectsQuietly(const AccessSource::PreparedDone& done);
    void connectParts();
    // The connections' hooks; the lists and their popups; the account
    // buttons; the editor, the pending edits, the views and the status line;
    // the popup menus and the about button.
    void connectConnections();
    void connectLists();
    void connectAccounts();
    void connectEditing();
    void connectMenus();
    // The gate and the pointer while the worker runs a job.
    void connectWork();
    void formCreate();
    void formDestroy();
    // The size and place of the last run (settings), and keeping them.
    void restorePlace();
    void storePlace() const;
    // By user the rows are the objects and the user list shows; by object
    // the rows are the users and the object list shows. The grid starts
    // again at its top-left data cell.
    void setViewMode(bool byObject);
    // setViewMode but for the need marks, which read the database.
    void showModeRows(bool byObject);
    // Loads the store once the database is open and shows it; with
    // keepEdits the pending edits are carried onto the new load, and those
    // that could not be kept are listed.
    void fillAfterConnect(bool keepEdits);
    // ---- a connect's load, its first view first (main_window_load.cpp) ----
    // The load of a connect: with keepEdits and edits pending in one step,
    // carrying them (returns those that could not be kept); else in two,
    // the first view shown as soon as its rows are in.
    store::SlotFailures loadForConnect(bool keepEdits);
    // The outline in the lists, the current entry's rows in the grid,
    // painted: what a connect shows before the rest is read.
    void showFirstView(store::StagedLoad& load);
    // Offers the edits that other runs left for the database just loaded:
    // restored onto the store, kept in their file or dropped. Returns the
    // restored edits that could not be kept.
    store::SlotFailures offerRecoveredEdits(const QString& database);
    // Reads the open database anew on its connection (no login), keeping
    // the pending edits as a reconnect does, the current entries and ticks.
    void reloadDatabase();
    // The disconnected look: empty lists, one empty row.
    // Who is connected where, in the title and the status line.
    void showIdentity();
    // The connected look of the status plate, the buttons and the path, and
    // the identity.
    void showConnected();
    // The legend of the grid's markers, made at its first showing.
    void showLegend();
    void showDisconnected();
    // The account marks of the user list and the account buttons' hints, as
    // the accounts and the login's rights on them stand.
    void showAccounts();
    // vb_obj: the current object by object, else the current user.
    void showSelection();
    void showGridMenu(const QPoint& position);
    // The current cell's UPDATE or REFERENCES on the columns chosen.
    void grantOnColumns();
    // The grants of the database, the ticked users or the selected objects
    // as a script in a file.
    void saveGrantsAsSql();
    void showObjectListMenu(const QPoint& position);
    // The popup's entries that mend the needs of the object, after the others.
    void offerMendings(const store::ObjectRef& object);
    // By object: the object current and the grantee's cell of the kind.
    void showGrant(const store::Grantee& grantee, const store::ObjectRef& object,
                   store::PrivilegeKind kind);
    // The effective views' entries in the popups, and the user list's popup.
    void buildAccessMenus();
    void showUserListMenu(const QPoint& position);
    void showAbout();

    Prompts m_prompts;
    QPointer<markup::AboutWindow> m_aboutWindow;
    QSize m_smallest;
    ColumnChooser m_columnChooser;
    bool m_shown = false;
    bool m_loadInProgress = false;
    StretchLayout m_stretch;
    // The width at which every column header shows its kind's word.
    int m_readableColumnWidth = DrawGrid::DefaultCellSize;
    // IL.
    IconList m_icons;
    // What the grid shows, and the store behind it: the session outlives
    // every part that uses it.
    std::unique_ptr<store::StoreSession> m_session;
    std::unique_ptr<jobs::SessionWorker> m_worker;
    std::unique_ptr<WindowStore> m_store;
    std::unique_ptr<WindowSlice> m_slice;
    std::unique_ptr<StoreGridModel> m_model;

    std::unique_ptr<Connections> m_connections;
    std::unique_ptr<AccountCommands> m_accounts;
    std::unique_ptr<UsersObjectsPanel> m_lists;
    std::unique_ptr<PrivilegeEditor> m_editor;
    std::unique_ptr<PendingEdits> m_pendingEdits;
    std::unique_ptr<AccessViews> m_accessViews;
    // Answers from the views' source: goes before them.
    std::unique_ptr<NeedMarks> m_needMarks;
    // The database the store's content and pending edits come from; read
    // by the recovery as it goes.
    QString m_editsDatabase;
    std::unique_ptr<EditRecovery> m_recovery;
    // Holds back the gestures that would conflict with the worker's job.
    std::unique_ptr<WorkGate> m_workGate;

    // ---- widgets (owned by the window through their parents) ----
    // The parts' widgets, as the layout makes them.
    Connections::Widgets m_connectionWidgets;
    UsersObjectsPanel::Widgets m_panelWidgets;
    GridControls m_gridControls;
    PendingEdits::Widgets m_saveWidgets;
    // The window's own.
    controls::VPanel* m_background = nullptr;      // VPanel1
    QLabel* m_modeLabel = nullptr;                 // ll_mode
    controls::VButton* m_selectionPlate = nullptr; // vb_obj
    DrawGrid* m_grid = nullptr;                    // SG
    QMenu* m_gridMenu = nullptr;                   // PPSG
    QAction* m_grantAction = nullptr;              // in PPSG
    QAction* m_revokeAction = nullptr;             // in PPSG
    QAction* m_pendingSqlAction = nullptr;         // in PPSG
    QAction* m_columnsAction = nullptr;            // in PPSG
    QAction* m_saveGrantsAction = nullptr;
    QAction* m_reloadAction = nullptr;          // in PPSG
    QAction* m_legendAction = nullptr;          // in PPSG, F1
    controls::VButton* m_nameHeader = nullptr;  // VButton18
    controls::VPanel* m_columnHeader = nullptr; // VPanel11
    GridLegend* m_legend = nullptr;
    QMenu* m_objectListMenu = nullptr;                   // PPXB
    std::vector<QAction*> m_mendActions;                 // in PPXB, for the object's needs
    QAction* m_hideSystemAction = nullptr;               // in PPSG and PPXB
    QMenu* m_userListMenu = nullptr;                     // PPLB
    controls::VButton* m_aboutButton = nullptr;          // vb_about
    controls::VPanel* m_aboutStrip = nullptr;            // VPanel15
    StatusLine* m_statusLine = nullptr;                  // ll_status, in VPanel7
    WorkStrip* m_workStrip = nullptr;                    // PB, in VPanel7
    controls::VButton* m_newUserButton = nullptr;        // vb_new_user
    controls::VButton* m_editUserButton = nullptr;       // VButton1
    controls::VButton* m_dropUserButton = nullptr;       // vb_del
    controls::VButton* m_copyPrivilegesButton = nullptr; // VButton9
    controls::VButton* m_deleteAccountButton = nullptr;  // vb_delete_account
};

} // namespace wdx::mainwin
