/*
 * Builds the main window's parts, ties their signals together and takes the window through
 * connecting, reloading, disconnecting and closing. One store session is shared: jobs given to the
 * worker use it to talk to the database, while the slice and the grid model are built on it for
 * display. Construction goes from widgets to parts to signal connections, then to the window's
 * place and the start of the connection part, and each step uses what the earlier ones made. Edits
 * from the grid, the columns chooser or the object list's menu end in a change count shown by the
 * pending edits, and from there reach the recovery file. After a load the lists are filled before
 * the grid's rows are rebuilt.
 */
#include "mainwin/main_window.h"

#include "accounts/account_store.h"
#include "controls/decorated_button.h"
#include "controls/decorated_panel.h"
#include "db/client_version.h"
#include "db/errors.h"
#include "effective/access_reader.h"
#include "effective/reach_text.h"
#include "effective/uses_reader.h"
#include "jobs/session_worker.h"
#include "login/login_dialog.h"
#include "mainwin/access/access_views.h"
#include "mainwin/access/need_marks.h"
#include "mainwin/edit_recovery.h"
#include "mainwin/grants_export.h"
#include "mainwin/grid/grid_legend.h"
#include "mainwin/grid/privilege_cells.h"
#include "mainwin/grid/privilege_editing.h"
#include "mainwin/grid/store_grid_model.h"
#include "mainwin/lists/account_commands.h"
#include "mainwin/lists/window_store.h"
#include "mainwin/pending_sql.h"
#include "mainwin/save_edits.h"
#include "mainwin/status_line.h"
#include "mainwin/wait_cursor.h"
#include "mainwin/window_placement.h"
#include "mainwin/work_gate.h"
#include "mainwin/work_strip.h"
#include "markup/about_window.h"
#include "store/load/load.h"
#include "store/store_session.h"
#include "store/write/write.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>
#include <memory>
#include <optional>

namespace wdx::mainwin {

namespace {

// Who the connection acts as, as the server names it.
QString actingAs(const store::Login& login) {
    // The role is named only if the login has one: user ANNA with role CLERK gives "connected as
    // ANNA with the role CLERK", without a role just "connected as ANNA".
    QString text = QStringLiteral("connected as %1").arg(QString::fromStdString(login.user));
    if (!login.role.empty())
        text += QStringLiteral(" with the role %1").arg(QString::fromStdString(login.role));
    return text;
}

} // namespace

// The worker holds the session, the store the worker, the slice the session and the model the
// slice, each by reference. C++ initialises members in the order the class declares them and
// destroys them in reverse, so the declarations must keep this order too.
MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_prompts(dialogPrompts(this))
    , m_columnChooser(columnsDialogChooser(this))
    , m_session(std::make_unique<store::StoreSession>())
    , m_worker(std::make_unique<jobs::SessionWorker>(*m_session))
    , m_store(std::make_unique<WindowStore>(*m_worker))
    , m_slice(std::make_unique<WindowSlice>(*m_session))
    , m_model(std::make_unique<StoreGridModel>(*m_slice)) {
    // createParts dereferences the grid and hands out the widget groups, so the widgets must exist
    // by then. connectParts passes raw pointers to the parts, so it can only follow createParts.
    // formCreate comes last because its calls may already reach slots connected before it.
    buildWindow();
    createParts();
    connectParts();
    restorePlace();
    formCreate();
}

// Runs in the destructor's body, while all members are still alive: the window's place is written
// and the connections are finished before the worker and the session are destroyed.
MainWindow::~MainWindow() {
    formDestroy();
}

const GridModel& MainWindow::gridModel() const {
    return *m_model;
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the room beyond the smallest size is shared out. A window 200 pixels wider than
    // m_smallest has 200 to give; a narrower one counts as 0, so no share turns negative.
    const int across = std::max(0, width() - m_smallest.width());
    const int down = std::max(0, height() - m_smallest.height());
    m_background->setGeometry(rect());
    const RoomAcross room = roomAcross(across);
    // Sums what the privilege columns gained over their first widths: first widths 20 and 20 grown
    // to 23 and 22 give 5. The loop indexes room.columns by the first widths, so roomAcross must
    // return at least as many columns as firstColumnWidths.
    int columnsRoom = 0;
    const std::vector<int> first = firstColumnWidths();
    for (std::size_t c = 0; c < first.size(); ++c)
        columnsRoom += room.columns[c] - first[c];
    const StretchLayout::Across shares{room.name + columnsRoom, room.side};
    m_stretch.apply(shares, down);
    placeGridColumns(room);
    // Moved right with the grid, the about strip no longer meets the save
    // strip, whose border line closed its left side.
    const int gridShare = m_stretch.share(StretchLayout::Share::Grid, shares);
    m_aboutStrip->border().setSides(
        gridShare > 0 ? controls::PanelSides::all()
                      : controls::PanelSides{controls::PanelSide::Right, controls::PanelSide::Top,
                                             controls::PanelSide::Bottom});
    // The name of the selection takes the title's room right of the mode.
    m_selectionPlate->resize(m_selectionPlate->parentWidget()->width() - SelectionPlateLeft,
                             m_selectionPlate->height());
    // The name is cut to the plate's width, so it has to be cut anew after the plate is resized
    // above. A resize can also come before createParts has made the lists, which showSelection
    // dereferences.
    if (m_lists)
        showSelection();
}

// ---- the parts ----

void MainWindow::createParts() {
    // The order follows the references: the accounts take the connections, the lists take the
    // accounts, and the editor takes the model and the grid. What changes at run time, such as the
    // user's name, is passed as a function, so it is read when asked for and not now, when nobody
    // is connected.
    m_connections = std::make_unique<Connections>(*m_worker, m_connectionWidgets, m_prompts);
    m_connections->setLoginPrompt(login::loginDialogPrompt(this));
    Connections& connections = *m_connections;
    m_accounts = std::make_unique<AccountCommands>(
        connections, *m_worker, [this] { return m_slice->login().user; }, m_prompts, this);
    m_lists =
        std::make_unique<UsersObjectsPanel>(m_panelWidgets, *m_store, *m_accounts, failureReport());
    // The slice was made in the constructor, before there was a panel, so it gets the panel here,
    // ahead of the grid showing the model built on that slice.
    m_slice->setPanel(*m_lists);
    showGridModel(*m_grid, *m_model, m_icons);
    m_editor = std::make_unique<PrivilegeEditor>(*m_model, *m_grid, nullptr);
    m_editor->connectControls(m_gridControls);
    m_pendingEdits = std::make_unique<PendingEdits>(*m_worker, m_saveWidgets, m_prompts);
    // The effective views read the objects and what they use on the worker.
    m_accessViews = std::make_unique<AccessViews>(
        *m_slice,
        [this] {
            // The session's connection is used only inside the job, and the lambda hands back what
            // the job returns. Reading it directly here would bypass the worker, which shares the
            // same session with other jobs.
            return m_worker->run(QStringLiteral("reading the objects"), QString(),
                                 [](store::StoreSession& session, jobs::JobProgress&) {
                                     return effective::readAccessObjects(session.connection());
                                 });
        },
        [this] {
            return m_worker->run(QStringLiteral("reading what the objects use"), QString(),
                                 [](store::StoreSession& session, jobs::JobProgress&) {
                                     return effective::readObjectUses(session.connection());
                                 });
        },
        m_icons, [this] { return m_lists->hidesSystemObjects(); }, failureReport(), this);
    // A second way to the same two readings: readObjectsQuietly gets both in one job and delivers
    // them through done, and the other function lets the source wait for a quiet job under way.
    m_accessViews->source().setBackgroundReader(
        [this](const AccessSource::PreparedDone& done) { return readObjectsQuietly(done); },
        [this] { m_worker->waitForQuiet(); });
    // True only for a job that is not quiet, so a quiet reading in the background does not count
    // as the worker being taken.
    m_needMarks = std::make_unique<NeedMarks>(m_accessViews->source(), failureReport(), [this] {
        return m_worker->busy() && !m_worker->quiet();
    });
    // Has to follow the access views and the lists, since it takes actions from the first and the
    // plugin menu from the second.
    buildAccessMenus();
    // The database is named by m_editsDatabase, which fillAfterConnect sets, and not by the
    // connection. showDisconnected leaves it as it is, so the recovery can still tell which
    // database the edits belong to after a disconnect.
    m_recovery = std::make_unique<EditRecovery>(
        m_store->privileges(),
        EditRecovery::Hooks{
            [this] { return m_editsDatabase; },
            [this] { return QString::fromStdString(m_slice->login().user); },
            [this](const EditRecovery::PlanDone& done) { return planRecoverySql(done); }});
}

// The job fills the shared object and the completion reads it afterwards; both lambdas hold it, so
// it outlives this call. The result of start is passed on to the caller.
bool MainWindow::readObjectsQuietly(const AccessSource::PreparedDone& done) {
    auto prepared = std::make_shared<AccessSource::Prepared>();
    return m_worker->start({QStringLiteral("reading the objects"), QString(),
                            [prepared](store::StoreSession& session, jobs::JobProgress&) {
                                prepared->objects = std::make_shared<const effective::AccessInput>(
                                    effective::readAccessObjects(session.connection()));
                                prepared->uses = std::make_shared<const effective::ObjectUses>(
                                    effective::readObjectUses(session.connection()));
                            },
                            nullptr, true},
                           // A failed read is read again, and reported, by the first view.
                           [prepared, done](const jobs::JobOutcome& outcome) {
                               // It is both readings or neither: if the objects were read but the
                               // reading of their uses failed, done still gets an empty Prepared,
                               // not half of one.
                               done(outcome.succeeded() ? *prepared : AccessSource::Prepared{});
                           });
}

// Answers through done, with either the statements and an empty text, or a null list and the
// reason. Returning false while the worker is busy means done has not been called and the request
// has to come again.
bool MainWindow::planRecoverySql(const EditRecovery::PlanDone& done) {
    // One job at a time: asked again after the one that runs (a connect, too).
    if (m_worker->busy())
        return false;
    // Having no connection is a final answer, not a cause to ask again: done is called at once,
    // before this function returns, and true marks the request as dealt with.
    if (!database().isConnected()) {
        done(nullptr, QStringLiteral("the database is not connected"));
        return true;
    }
    // Shared by the job that writes the list and the completion that reads it. done gets a plain
    // pointer into it, good for the length of the call, so whoever wants to keep the statements
    // has to copy them.
    auto sql = std::make_shared<QStringList>();
    return m_worker->start({QStringLiteral("planning the recovery file"), QString(),
                            [sql](store::StoreSession& session, jobs::JobProgress&) {
                                *sql = pendingChangesSql(store::planChanges(session));
                            }},
                           [this, sql, done](const jobs::JobOutcome& outcome) {
                               if (outcome.succeeded()) {
                                   done(sql.get(), {});
                                   return;
                               }
                               // Rethrowing brings the failure back with its own type, which the
                               // cast below needs to tell a server error from others. The recovery
                               // hears of the failure first, before it is reported any further.
                               try {
                                   outcome.rethrow();
                               } catch (const std::exception& e) {
                                   done(nullptr, QString::fromLocal8Bit(e.what()));
                                   // A connection given up on, or lost, goes the
                                   // failure's road; a refusal only the file tells.
                                   const auto* server = dynamic_cast<const db::ServerError*>(&e);
                                   if (outcome.gaveUp || (server && server->isLostConnection()))
                                       m_connections->reportFailure(e);
                               }
                           });
}

FailureReport MainWindow::failureReport() {
    // Looks up m_connections when called, not when made, so the function can be handed to many
    // parts. It must not be called once the connections are destroyed.
    return [this](const std::exception& e) { m_connections->reportFailure(e); };
}

// The same action objects sit in two menus each: the user action in the grid's and the user
// list's, the object action in the grid's and the object list's. They carry no target of their
// own, so each menu has to call aimAt before it pops up.
void MainWindow::buildAccessMenus() {
    m_gridMenu->addSeparator();
    m_gridMenu->addAction(m_accessViews->userAction());
    m_gridMenu->addAction(m_accessViews->objectAction());
    m_objectListMenu->addSeparator();
    m_objectListMenu->addAction(m_accessViews->objectAction());
    m_userListMenu = new QMenu(this);
    m_userListMenu->setObjectName(QStringLiteral("userListMenu"));
    m_userListMenu->addAction(m_accessViews->userAction());
    m_userListMenu->addMenu(&m_lists->pluginMenu());
    // Qt emits customContextMenuRequested only under this policy; without it showUserListMenu
    // would not be called.
    m_panelWidgets.userList->setContextMenuPolicy(Qt::CustomContextMenu);
}

void MainWindow::connectParts() {
    connectConnections();
    connectLists();
    connectAccounts();
    connectEditing();
    connectMenus();
    connectWork();
}

void MainWindow::connectWork() {
    WorkStrip& strip = *m_workStrip;
    m_workGate = std::make_unique<WorkGate>(
        strip.stopButton(),
        WorkGate::Hooks{[&strip] { strip.stop(); }, [&strip] { strip.refuseGesture(); }});
    // A quiet job leaves both gate and cursor alone. Override cursors form a stack in Qt, so each
    // one set here has to be taken off exactly once when the job finishes.
    connect(m_worker.get(), &jobs::SessionWorker::started, this, [this] {
        if (m_worker->quiet())
            return;
        m_workGate->close();
        QApplication::setOverrideCursor(Qt::BusyCursor);
    });
    // The closed gate, and not the kind of the job, tells that started had set a cursor to take
    // off. Slots of one signal run in the order they were connected, so the gate is open and both
    // parts know the worker is free before NeedMarks::refresh, connected below, runs.
    connect(m_worker.get(), &jobs::SessionWorker::finished, this, [this] {
        if (m_workGate->isClosed()) {
            QApplication::restoreOverrideCursor();
            m_workGate->open();
        }
        m_accessViews->workerFree();
        m_needMarks->workerFree();
    });
    // The needs asked for while the worker had the session.
    connect(m_worker.get(), &jobs::SessionWorker::finished, m_needMarks.get(), &NeedMarks::refresh);
}

void MainWindow::connectConnections() {
    Connections& connections = *m_connections;
    PendingEdits& pending = *m_pendingEdits;
    // Connections and PendingEdits need each other, so neither can get the other when it is made;
    // these hooks close the circle. Capturing pending and connections by reference binds to the
    // objects they name, not to the local names, so the hooks stay good after this function
    // returns.
    connections.setHooks({[&pending] { return pending.mayDrop(); },
                          [this](bool keepEdits) { fillAfterConnect(keepEdits); }});
    pending.setHooks({[&connections] { return connections.database().isConnected(); },
                      [&connections] { return connections.reopenStoreDatabase(); },
                      failureReport()});
    connect(&connections, &Connections::disconnected, this, &MainWindow::showDisconnected);
    connect(&connections, &Connections::noted, m_statusLine, &StatusLine::showNote);
    connect(&connections, &Connections::securityDatabaseOpened, m_grid,
            qOverload<>(&QWidget::setFocus));
}

void MainWindow::connectLists() {
    UsersObjectsPanel& lists = *m_lists;
    connect(&lists, &UsersObjectsPanel::modeChosen, this, &MainWindow::setViewMode);
    // Both signals have the same signature, which lets one loop connect them. The cells are
    // refreshed first, then the name plate.
    for (auto changed :
         {&UsersObjectsPanel::currentUserChanged, &UsersObjectsPanel::currentObjectChanged}) {
        connect(&lists, changed, m_model.get(), &StoreGridModel::refresh);
        connect(&lists, changed, this, &MainWindow::showSelection);
    }
    // By user the objects are the grid's rows.
    connect(&lists, &UsersObjectsPanel::objectsRefilled, this, [this] {
        // The mode does not change here. Setting it again rebuilds the grid's rows and puts the
        // current cell back on the first one, since row numbers of the old object list no longer
        // hold.
        if (!m_lists->byObject())
            setViewMode(false);
    });
    // Connected before refreshViews on purpose of order: the views ask the lists whether system
    // objects are hidden, so the lists must have the new setting when the views are refreshed.
    connect(m_hideSystemAction, &QAction::toggled, &lists, &UsersObjectsPanel::hideSystemObjects);
    connect(m_hideSystemAction, &QAction::toggled, m_accessViews.get(), &AccessViews::refreshViews);
    connect(m_needMarks.get(), &NeedMarks::marked, this,
            [this] { m_lists->markNeeds(m_needMarks->hints()); });
}

void MainWindow::connectAccounts() {
    connect(m_newUserButton, &controls::VButton::clicked, m_accounts.get(),
            &AccountCommands::createAccount);
    // Accounts are users': a role or a procedure of the list has none.
    const auto currentAccount = [this] {
        // With the role CLERK current, the name handed on is empty, so editing or deleting is not
        // aimed at a user who happens to be called CLERK too. It is read at each click, not once
        // at connecting.
        const store::Grantee& current = m_lists->currentUser();
        return current.type == store::ObjectType::User ? QString::fromStdString(current.name)
                                                       : QString();
    };
    connect(m_editUserButton, &controls::VButton::clicked, this,
            [this, currentAccount] { m_accounts->editAccount(currentAccount()); });
    connect(m_deleteAccountButton, &controls::VButton::clicked, this,
            [this, currentAccount] { m_accounts->deleteAccount(currentAccount()); });
    connect(m_accounts.get(), &AccountCommands::accountCreated, m_lists.get(),
            &UsersObjectsPanel::addUserToList);
    connect(m_accounts.get(), &AccountCommands::accountDeleted, m_lists.get(),
            &UsersObjectsPanel::removeDeletedUser);
    connect(m_accounts.get(), &AccountCommands::accountsChanged, this, &MainWindow::showAccounts);
}

// An edit in the grid sends edited, which updates the change count, then the effective views, then
// the needs; the count in turn tells the recovery. Edits made without the editor do not pass here,
// so grantOnColumns and mendNeed call showChangeCount themselves.
void MainWindow::connectEditing() {
    PendingEdits& pending = *m_pendingEdits;
    connect(m_dropUserButton, &controls::VButton::clicked, m_editor.get(),
            &PrivilegeEditor::dropUserPrivileges);
    connect(m_copyPrivilegesButton, &controls::VButton::clicked, m_editor.get(),
            &PrivilegeEditor::copyPrivilegesToTickedUsers);
    connect(m_grantAction, &QAction::triggered, m_editor.get(), &PrivilegeEditor::grantSelection);
    connect(m_revokeAction, &QAction::triggered, m_editor.get(), &PrivilegeEditor::revokeSelection);
    connect(m_editor.get(), &PrivilegeEditor::edited, &pending, &PendingEdits::showChangeCount);
    // The effective views show what will hold after saving.
    connect(m_editor.get(), &PrivilegeEditor::edited, m_accessViews.get(),
            &AccessViews::refreshViews);
    connect(&pending, &PendingEdits::saved, m_accessViews.get(), &AccessViews::refreshViews);
    connect(&pending, &PendingEdits::cancelled, m_accessViews.get(), &AccessViews::refreshViews);
    // The object list's needs too.
    connect(m_editor.get(), &PrivilegeEditor::edited, m_needMarks.get(), &NeedMarks::refresh);
    connect(&pending, &PendingEdits::saved, m_needMarks.get(), &NeedMarks::refresh);
    connect(&pending, &PendingEdits::cancelled, m_needMarks.get(), &NeedMarks::refresh);
    connect(m_editor.get(), &PrivilegeEditor::noted, m_statusLine, &StatusLine::showNote);
    connect(&pending, &PendingEdits::noted, m_statusLine, &StatusLine::showNote);
    connect(&pending, &PendingEdits::changeCountShown, m_recovery.get(),
            &EditRecovery::editsChanged);
    connect(m_recovery.get(), &EditRecovery::noted, m_statusLine, &StatusLine::showNote);
    // What the database holds now, also beyond the edited slots.
    connect(&pending, &PendingEdits::saved, this, [this] {
        // Rows are rebuilt only if the list took in new grantees; the cells are refreshed in
        // either case.
        if (m_lists->listNewGrantees())
            m_model->refreshRows();
        m_model->refresh();
    });
    connect(&pending, &PendingEdits::cancelled, m_model.get(), &StoreGridModel::refresh);
}

void MainWindow::connectMenus() {
    connect(m_pendingSqlAction, &QAction::triggered, m_pendingEdits.get(),
            &PendingEdits::showPendingSql);
    connect(m_columnsAction, &QAction::triggered, this, &MainWindow::grantOnColumns);
    // Set each time the menu opens, for the current cell, because that is the one grantOnColumns
    // works on. The grid counts its fixed heading rows and columns and the model does not: with
    // one fixed row, grid row 4 is model row 3.
    connect(m_gridMenu, &QMenu::aboutToShow, this, [this] {
        const GridCoord cell = m_grid->currentCell();
        m_columnsAction->setEnabled(m_model->takesColumns(cell.row - DrawGrid::FixedRows,
                                                          cell.column - DrawGrid::FixedColumns));
    });
    connect(m_saveGrantsAction, &QAction::triggered, this, &MainWindow::saveGrantsAsSql);
    connect(m_reloadAction, &QAction::triggered, this, &MainWindow::reloadDatabase);
    connect(m_legendAction, &QAction::triggered, this, &MainWindow::showLegend);
    connect(m_nameHeader, &controls::VButton::clicked, this, &MainWindow::showLegend);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &DrawGrid::customContextMenuRequested, this, &MainWindow::showGridMenu);
    connect(m_panelWidgets.objectList, &QListWidget::customContextMenuRequested, this,
            &MainWindow::showObjectListMenu);
    connect(m_panelWidgets.userList, &QListWidget::customContextMenuRequested, this,
            &MainWindow::showUserListMenu);
    connect(m_aboutButton, &controls::VButton::clicked, this, &MainWindow::showAbout);
}

// ---- creation and destruction ----

void MainWindow::formCreate() {
    m_connections->start();
    m_lists->readSettings();
    // setChecked would send toggled and so make the lists and the views follow a setting the lists
    // have just read themselves. The blocker lasts to the end of this function, and readSettings
    // has to come before the tick is copied.
    const QSignalBlocker quiet(m_hideSystemAction);
    m_hideSystemAction->setChecked(m_lists->hidesSystemObjects());
}

void MainWindow::formDestroy() {
    storePlace();
    m_connections->finish();
}

// Where the window was last, within the screen now; else centred at its
// smallest size.
void MainWindow::restorePlace() {
    const std::optional<WindowPlace> stored = readWindowPlace();
    if (!stored) {
        // Puts the middle of the window on the middle of the free screen area: for an area centred
        // at 960, 520 and a window of 800 by 600, whose own centre is 399, 299, the top left
        // corner lands at 561, 221. Without a screen the window is not moved.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        return;
    }
    // A null area means no screen was found to fit the place to, and the stored geometry is used
    // unchanged.
    const QRect area = availableAreaFor(stored->geometry);
    setGeometry(area.isNull() ? stored->geometry : placeWithin(stored->geometry, m_smallest, area));
    // Set after the geometry, so that the window has a normal place to go back to when it is no
    // longer maximized.
    if (stored->maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::storePlace() const {
    // A window never shown has no place of its own to keep.
    if (!m_shown)
        return;
    // A maximized window's geometry is that of the whole screen area, so the normal geometry is
    // kept instead, with the maximized state as a flag beside it. restorePlace reads both.
    const bool maximized = isMaximized();
    writeWindowPlace({maximized ? normalGeometry() : geometry(), maximized});
}

void MainWindow::showEvent(QShowEvent* event) {
    // Stays true once set, also when the window is hidden again, so a window closed before it is
    // destroyed still has its place written.
    m_shown = true;
    QWidget::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // What the worker does is waited for, or cancelled, first; a quiet
    // read is only waited for.
    m_worker->waitForQuiet();
    if (m_worker->busy()) {
        m_workStrip->refuseGesture();
        event->ignore();
        return;
    }
    // The question about unsaved edits comes only once no job stands in the way; a no keeps the
    // window open.
    if (m_pendingEdits->mayDrop())
        event->accept();
    else
        event->ignore();
}

// ---- states ----

void MainWindow::setViewMode(bool byObject) {
    // Called not only when the mode changes: connecting, disconnecting and a refilled object list
    // go through it with the mode as it is, to rebuild the rows and to decide anew whether needs
    // are worked out.
    showModeRows(byObject);
    // The needs are worked out while the object list shows.
    m_needMarks->setActive(byObject && database().isConnected());
}

// The lists switch first, because the grid's rows are taken from them; then the rows are rebuilt,
// and only then are the top row and the current cell set, against the new rows. A cell is given as
// column, then row.
void MainWindow::showModeRows(bool byObject) {
    m_lists->showMode(byObject);
    m_model->refreshRows();
    m_grid->setTopRow(DrawGrid::FixedRows);
    m_grid->setCurrentCell({DrawGrid::FixedColumns, DrawGrid::FixedRows});
    m_modeLabel->setText(byObject ? QStringLiteral("by object") : QStringLiteral("by user"));
    showSelection();
}

void MainWindow::fillAfterConnect(bool keepEdits) {
    // Told before the load, so that what the views and the need marks hold of the former database
    // is given up before the new one is shown.
    m_accessViews->databaseChanged();
    m_needMarks->databaseChanged();
    const store::SlotFailures dropped = loadForConnect(keepEdits);
    const QString path = QString::fromStdString(database().databaseName());
    // Has to be set before the change count is shown below: that signal reaches the recovery,
    // which asks for this path to know whose edits it keeps.
    m_editsDatabase = path;
    // Edits of this run are carried; those of other runs are offered.
    const store::SlotFailures notRestored =
        keepEdits ? store::SlotFailures{} : offerRecoveredEdits(path);
    // Shown after the recovered edits are put back, so the count covers those as well as edits
    // carried over.
    m_pendingEdits->showChangeCount(m_store->privileges().changeCount());
    m_lists->fill();
    m_grid->setFocus();
    showConnected();
    setViewMode(m_lists->byObject());
    m_lists->enableCommands(true);
    m_connections->serverCheck();
    m_lists->chooseByUserIfNone();
    showAccounts();
    m_accessViews->prepareForViews();
    emit wholeLoadShown();
    // Both lists of refusals come at the very end, when the window already shows the new database
    // and the accounts.
    if (!dropped.empty())
        m_prompts.showList(QStringLiteral("Connect"),
                           QStringLiteral("These changes could not be kept, as the database now "
                                          "stands:"),
                           refusalLines(dropped));
    if (!notRestored.empty())
        m_prompts.showList(QStringLiteral("Connect"),
                           QStringLiteral("These changes of an earlier run could not be "
                                          "restored, as the database now stands:"),
                           refusalLines(notRestored));
}

// Unlike a new connection, this keeps the mode and the current cell and offers no recovery files.
void MainWindow::reloadDatabase() {
    if (!database().isConnected()) {
        m_statusLine->showNote({QStringLiteral("nothing reloaded: the database is not connected "
                                               "(F3 connects)"),
                                NoteKind::Refused});
        return;
    }
    store::SlotFailures dropped;
    try {
        // What load returns are the edits it could not carry over. If it throws, nothing below
        // runs: views, lists and grid go on showing what they had.
        dropped = m_store->load(true);
    } catch (const std::exception& e) {
        // A cancelled reload is the user's own wish and gets just a note; any other failure goes
        // to the connections.
        if (jobs::isCancellation(e))
            m_statusLine->showNote(
                {QStringLiteral("reload cancelled: the store is as it was"), NoteKind::Refused});
        else
            m_connections->reportFailure(e);
        return;
    }
    m_accessViews->databaseChanged();
    m_needMarks->databaseChanged();
    m_accessViews->prepareForViews();
    m_pendingEdits->showChangeCount(m_store->privileges().changeCount());
    m_lists->refill();
    // The grid keeps its place: its rows are the same entries, read anew.
    m_model->refreshRows();
    m_model->refresh();
    showSelection();
    // Counted after the load, so dropped edits are not in it. Two kept changes give "reloaded from
    // the database, 2 changes kept"; with none left the second half is missing.
    const int kept = m_store->privileges().changeCount();
    m_statusLine->showNote({kept == 0
                                ? QStringLiteral("reloaded from the database")
                                : QStringLiteral("reloaded from the database, %1 kept")
                                      .arg(kept == 1 ? QStringLiteral("1 change")
                                                     : QStringLiteral("%1 changes").arg(kept)),
                            NoteKind::Done});
    if (!dropped.empty())
        m_prompts.showList(QStringLiteral("Reload"),
                           QStringLiteral("These changes could not be kept, as the database now "
                                          "stands:"),
                           refusalLines(dropped));
}

// Asks about each file found on its own and gathers the refused edits of all of them, which the
// caller shows in one list.
store::SlotFailures MainWindow::offerRecoveredEdits(const QString& database) {
    store::SlotFailures notRestored;
    for (const EditRecovery::Found& found : m_recovery->filesFor(database)) {
        const RecoveryContent& content = found.content;
        const int count = static_cast<int>(content.edits.size());
        const QString question =
            QStringLiteral("Changes not saved in an earlier run wait for this database:\n"
                           "%1, made by %2, written %3,\nkept in %4.")
                .arg(count == 1 ? QStringLiteral("1 change")
                                : QStringLiteral("%1 changes").arg(count),
                     content.user,
                     content.written.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                     found.path);
        const int answer = m_prompts.choose(question, {QStringLiteral("Restore them"),
                                                       QStringLiteral("Keep the file for later"),
                                                       QStringLiteral("Drop the file")});
        // The answer is the place of the choice in the list above: 0 restores, 1 keeps, 2 drops.
        // Any other number acts like 1, since the file is removed only on 0 and 2.
        if (answer == 0) {
            const store::SlotFailures failed = m_store->restoreEdits(content.edits);
            notRestored.insert(notRestored.end(), failed.begin(), failed.end());
        }
        // Restored, they are this run's edits, in this run's file.
        if (answer == 0 || answer == 2)
            QFile::remove(found.path);
    }
    return notRestored;
}

void MainWindow::showLegend() {
    // Made at the first call, from the headings the model has then, and owned by this window.
    // Later calls only bring the same legend back to the front.
    if (!m_legend) {
        std::vector<ColumnHeading> columns;
        for (int c = 0; c < m_model->columnCount(); ++c)
            columns.push_back(m_model->columnHeading(c));
        m_legend = new GridLegend(columns, this);
    }
    m_legend->show();
    m_legend->raise();
    m_legend->activateWindow();
}

void MainWindow::showConnected() {
    m_connections->showConnectedLook(actingAs(m_slice->login()));
    showIdentity();
}

void MainWindow::showIdentity() {
    const store::Login& login = m_slice->login();
    const QString database = QString::fromStdString(m_connections->database().databaseName());
    QString who = QString::fromStdString(login.user);
    if (!login.role.empty())
        who += QStringLiteral(" with the role %1").arg(QString::fromStdString(login.role));
    // The title names who is connected where; the status line starts anew,
    // without what an earlier connection said.
    setWindowTitle(QStringLiteral(WARDEX_TITLE " - %1 on %2").arg(who, database));
    // One arg call fills both places in a single pass, so a user name that itself contains "%2" is
    // not filled with the database's name. Two calls in a row would do that.
    m_statusLine->showNote(
        {QStringLiteral("connected as %1 to %2").arg(who, database), NoteKind::Plain});
}

void MainWindow::showAccounts() {
    // Accounts out of reach (a security database not open) show no marks.
    std::vector<accounts::AccountSummary> accounts;
    // Stays without a value when no account is within reach or the reading fails; the button hints
    // are then the plain ones.
    std::optional<accounts::AccountRights> rights;
    try {
        accounts = m_accounts->reachableAccounts();
        if (!accounts.empty())
            rights = m_accounts->rights();
    } catch (const std::exception& e) {
        // If the accounts were read but the rights were not, the accounts are dropped as well, so
        // no marks are shown from a half finished reading.
        accounts.clear();
        m_connections->reportFailure(e);
    }
    m_lists->markAccounts(accounts);
    // A second line is added only when the rights are known and do not cover managing all
    // accounts; it says why the action would be refused.
    const auto hint = [&rights](const QString& plain, std::string_view action) {
        return rights && !rights->manageAll
                   ? plain + u'\n' + QString::fromStdString(rights->refusal(action))
                   : plain;
    };
    m_newUserButton->setHint(hint(QStringLiteral("create new user"), "create accounts"));
    m_deleteAccountButton->setHint(hint(QStringLiteral("delete account"), "delete accounts"));
}

// Setting the mode again, after the lists are cleared, rebuilds the grid from the empty lists and
// lets the needs follow the connection's state. The hints go back to plain, since a refusal
// belonged to the login that is gone.
void MainWindow::showDisconnected() {
    setWindowTitle(QStringLiteral(WARDEX_TITLE));
    m_accessViews->databaseChanged();
    m_needMarks->databaseChanged();
    m_lists->clear();
    m_newUserButton->setHint(QStringLiteral("create new user"));
    m_deleteAccountButton->setHint(QStringLiteral("delete account"));
    setViewMode(m_lists->byObject());
}

void MainWindow::showSelection() {
    const QString name = m_lists->byObject() ? currentObject() : currentUser();
    // A long name keeps its end in view, cut from the left; the hint shows it whole.
    const controls::Font3DStyle& style = m_selectionPlate->font3DStyle();
    // The shadow and the indent take their part of the plate: a width of 200 with a shadow of 2
    // and an indent of 4 leaves 193 for the text.
    const int room = m_selectionPlate->width() - style.shadowDelta() - style.indentH() - 1;
    const QString shown =
        QFontMetrics(m_selectionPlate->captionFont().face).elidedText(name, Qt::ElideLeft, room);
    m_selectionPlate->setCaption(shown);
    // The hint appears only when the name was cut; an empty one clears what a longer name left
    // behind.
    m_selectionPlate->setHint(shown == name ? QString() : name);
}

void MainWindow::grantOnColumns() {
    const GridCoord cell = m_grid->currentCell();
    const int row = cell.row - DrawGrid::FixedRows;
    const int column = cell.column - DrawGrid::FixedColumns;
    // Whether the action is enabled was decided when the grid's menu last opened, so the current
    // cell is tested again.
    if (!m_model->takesColumns(row, column))
        return;
    reportFailures(failureReport(), [&] {
        QStringList columns;
        for (const std::string& name :
             store::relationColumns(*m_session, m_model->cellRelation(row)))
            columns << QString::fromStdString(name);
        const auto chosen = m_columnChooser(m_model->cellTitle(row, column), columns,
                                            m_model->cellColumns(row, column));
        // No value means the chooser was left without an answer, and the cell stays as it is. An
        // empty list is an answer and does reach editCellColumns.
        if (chosen)
            m_pendingEdits->showChangeCount(m_model->editCellColumns(row, column, *chosen));
    });
}

void MainWindow::showGridMenu(const QPoint& position) {
    // The cell under the pointer, else the current one.
    const GridCoord under = m_grid->cellAt(position);
    // A point on the heading, or anywhere cellAt gives a row before the first data row, falls back
    // to the current row. The aim has to be set before the popup, because the menu's actions take
    // their target from it.
    const CellTarget target = cellTarget(
        *m_slice, under.row >= DrawGrid::FixedRows ? under.row : m_grid->currentCell().row);
    m_accessViews->aimAt(target.grantee, target.object);
    m_gridMenu->popup(m_grid->mapToGlobal(position));
}

void MainWindow::saveGrantsAsSql() {
    if (!database().isConnected()) {
        m_prompts.showMessage(QStringLiteral("Connect to a database first."));
        return;
    }
    GrantsExport scope;
    scope.database = QString::fromStdString(database().databaseName());
    scope.expectedRows = m_store->rowsLastRead();
    for (const store::Grantee& user : m_lists->tickedUsers())
        scope.tickedUsers << QString::fromStdString(user.name);
    // By user the grid's selected rows are objects; by object, it shows one.
    const GridRect selected = m_grid->selection();
    // The start is held to the first data row, so a selection that reaches into the heading adds
    // nothing for it. By user, rows 2 to 4 give three objects; by object, each of them gives the
    // same object and the contains test keeps its name once. Empty names are left out.
    for (int row = std::max(selected.top, DrawGrid::FixedRows); row <= selected.bottom; ++row) {
        const store::ObjectRef object = m_lists->byObject()
                                            ? m_lists->currentObject()
                                            : m_lists->rowObject(row - DrawGrid::FixedRows);
        const QString name = QString::fromStdString(object.name);
        if (!name.isEmpty() && !scope.selectedObjects.contains(name))
            scope.selectedObjects << name;
    }
    // The namespace is needed: inside this member its own name hides the free function of the same
    // name. Without a returned note the status line stays as it was.
    if (const auto note = mainwin::saveGrantsAsSql(*m_worker, m_prompts, failureReport(), scope))
        m_statusLine->showNote(*note);
}

void MainWindow::showObjectListMenu(const QPoint& position) {
    const QListWidgetItem* item = m_panelWidgets.objectList->itemAt(position);
    // -1 stands for a click on the empty part of the list; the menu then speaks of the current
    // object.
    const int row = item ? m_panelWidgets.objectList->row(item) : -1;
    const store::ObjectRef object = row >= 0 ? m_lists->rowObject(row) : m_lists->currentObject();
    m_accessViews->aimAt({}, object);
    // Done before the popup, so the menu opens with the entries of this object and not those of
    // the last one.
    offerMendings(object);
    m_objectListMenu->popup(m_panelWidgets.objectList->viewport()->mapToGlobal(position));
}

void MainWindow::offerMendings(const store::ObjectRef& object) {
    // Deleting an action also takes it out of the menu. The separator is in this list too, so
    // nothing piles up as the menu is opened again and again.
    for (QAction* action : m_mendActions)
        delete action;
    m_mendActions.clear();
    const std::vector<const ObjectNeed*> needs = m_needMarks->of(object);
    if (needs.empty())
        return;
    m_mendActions.push_back(m_objectListMenu->addSeparator());
    for (const ObjectNeed* need : needs) {
        QAction* action = m_objectListMenu->addAction(mendingText(*need));
        action->setObjectName(QStringLiteral("mendNeed"));
        action->setToolTip(QString::fromStdString(effective::needText(need->need)));
        // need points to an entry held by m_needMarks, while the action stays until the menu is
        // next opened. The copy keeps the action independent of how long that entry lives.
        connect(action, &QAction::triggered, this, [this, mend = *need] { mendNeed(mend); });
        m_mendActions.push_back(action);
    }
}

// Grants one missing privilege as an unsaved edit. The tally tells three outcomes apart: changed,
// refused, or neither, which means the grantee already holds it. The returned count goes to the
// pending edits.
void MainWindow::mendNeed(const ObjectNeed& need) {
    EditTally tally;
    const int count = grantSlot(*m_slice, need.grantee, need.on, need.kind, &tally);
    // Puts together the words for the note: for SELECT on a table STOCK the text is "SELECT on
    // STOCK". Users are named plainly, other grantees with their kind in front, so that a role and
    // a user of the same name can be told apart.
    const QString grant = QString::fromStdString(effective::sqlWords(need.kind, need.on.type) +
                                                 " on " + need.on.name);
    const QString grantee =
        need.grantee.type == store::ObjectType::User
            ? QString::fromStdString(need.grantee.name)
            : QString::fromStdString(std::string(effective::kindWord(need.grantee.type)) + " " +
                                     need.grantee.name);
    if (tally.changed > 0) {
        // A grantee not listed so far gets a row first; showGrant searches the rows and would not
        // find it otherwise.
        if (m_lists->listNewGrantees())
            m_model->refreshRows();
        showGrant(need.grantee, need.on, need.kind);
        m_statusLine->showNote({grant + QStringLiteral(" granted to ") + grantee +
                                    QStringLiteral(", to be saved with F2"),
                                NoteKind::Plain});
    } else if (tally.refused > 0) {
        m_statusLine->showNote({QString::fromStdString(tally.firstRefusal), NoteKind::Refused});
    } else {
        m_statusLine->showNote(
            {QStringLiteral("nothing to grant: ") + grantee + QStringLiteral(" holds ") + grant,
             NoteKind::Plain});
    }
    // This edit does not go through the editor and sends no edited signal, so the count, the
    // cells, the effective views and the needs are brought up to date here.
    m_pendingEdits->showChangeCount(count);
    m_model->refresh();
    m_accessViews->refreshViews();
    m_needMarks->refresh();
}

void MainWindow::showGrant(const store::Grantee& grantee, const store::ObjectRef& object,
                           store::PrivilegeKind kind) {
    // By user this does nothing, and chooseObject is not even called. By object it selects the
    // object first, and a false from it ends the matter.
    if (!m_lists->byObject() || !m_lists->chooseObject(object))
        return;
    const QListWidget& rows = m_lists->rowList();
    for (int row = 0; row < rows.count(); ++row) {
        if (m_lists->rowGrantee(row) == grantee) {
            m_lists->chooseGrantee(grantee);
            // The column comes first, then the row, both moved past the fixed ones: kind index 2
            // in row 5, with one fixed column and one fixed row, is cell 3, 6. If no row holds the
            // grantee, the current cell stays.
            m_grid->setCurrentCell(
                {store::kindIndex(kind) + DrawGrid::FixedColumns, row + DrawGrid::FixedRows});
            return;
        }
    }
}

void MainWindow::showUserListMenu(const QPoint& position) {
    const QListWidgetItem* item = m_panelWidgets.userList->itemAt(position);
    const int row = item ? m_panelWidgets.userList->row(item) : -1;
    // The object is left empty, as the grantee is in showObjectListMenu: this menu offers only
    // what concerns a user. Below the last entry the current user is meant.
    m_accessViews->aimAt(row >= 0 ? m_lists->rowGrantee(row) : m_lists->currentUser(), {});
    m_userListMenu->popup(m_panelWidgets.userList->viewport()->mapToGlobal(position));
}

// Null is allowed and makes showAbout do nothing. The title and version macros are joined with the
// brackets at compile time, so they must be string literals; "Name" and "1.2" would give "Name
// (1.2)".
void MainWindow::setAboutWindow(markup::AboutWindow* about) {
    m_aboutWindow = about;
    if (about)
        about->setVersions(QStringLiteral(WARDEX_TITLE " (" WARDEX_VERSION ")"),
                           QString::fromStdString(db::clientLibraryVersion()));
}

void MainWindow::showAbout() {
    if (m_aboutWindow)
        m_aboutWindow->showModal();
}

} // namespace wdx::mainwin
