#include "mainwin/main_window.h"

#include "controls/decorated_button.h"
#include "controls/decorated_panel.h"
#include "db/client_version.h"
#include "login/login_dialog.h"
#include "mainwin/account_commands.h"
#include "mainwin/privilege_cells.h"
#include "mainwin/status_line.h"
#include "mainwin/store_grid_model.h"
#include "mainwin/window_placement.h"
#include "mainwin/window_store.h"
#include "markup/about_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>

namespace wdx::mainwin {

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_prompts(dialogPrompts(this))
    , m_store(std::make_unique<WindowStore>())
    , m_slice(std::make_unique<WindowSlice>())
    , m_model(std::make_unique<StoreGridModel>(*m_slice)) {
    buildWindow();
    createParts();
    connectParts();
    restorePlace();
    formCreate();
}

MainWindow::~MainWindow() {
    formDestroy();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int across = std::max(0, width() - m_smallest.width());
    const int down = std::max(0, height() - m_smallest.height());
    m_background->setGeometry(rect());
    m_stretch.apply(across, down);
    m_grid->setColumnWidth(0, NameColumnWidth + StretchLayout::nameShare(across));
    // Moved right with the grid, the about strip no longer meets the save
    // strip, whose border line closed its left side.
    const int gridShare = m_stretch.share(StretchLayout::Share::Grid, across);
    m_aboutStrip->border().setSides(
        gridShare > 0 ? controls::PanelSides::all()
                      : controls::PanelSides{controls::PanelSide::Right, controls::PanelSide::Top,
                                             controls::PanelSide::Bottom});
    // The name of the selection takes the title's room right of the mode.
    m_selectionPlate->resize(m_selectionPlate->parentWidget()->width() - SelectionPlateLeft,
                             m_selectionPlate->height());
    if (m_lists)
        showSelection();
}

// ---- the parts ----

void MainWindow::createParts() {
    m_connections = std::make_unique<Connections>(m_connectionWidgets, m_prompts);
    m_connections->setLoginPrompt(login::loginDialogPrompt(this));
    Connections& connections = *m_connections;
    m_accounts = std::make_unique<AccountCommands>(
        connections.securityDatabase(), connections.securityTransaction(),
        [&connections] { return connections.askSecurityConnection(); }, m_prompts, this);
    m_lists = std::make_unique<UsersObjectsPanel>(m_panelWidgets, *m_store, *m_accounts, m_prompts);
    m_slice->setPanel(*m_lists);
    showGridModel(*m_grid, *m_model, m_icons);
    m_editor = std::make_unique<PrivilegeEditor>(*m_model, *m_grid, nullptr);
    m_editor->connectControls(m_gridControls);
    m_pendingEdits =
        std::make_unique<PendingEdits>(m_store->privileges(), m_saveWidgets, m_prompts);
}

void MainWindow::connectParts() {
    Connections& connections = *m_connections;
    UsersObjectsPanel& lists = *m_lists;
    PendingEdits& pending = *m_pendingEdits;

    connections.setHooks(
        {[&pending] { return pending.mayDrop(); }, [this] { fillAfterConnect(); }});
    connect(&connections, &Connections::disconnected, this, &MainWindow::showDisconnected);
    connect(&connections, &Connections::securityDatabaseOpened, m_grid,
            qOverload<>(&QWidget::setFocus));

    connect(&lists, &UsersObjectsPanel::modeChosen, this, &MainWindow::setViewMode);
    for (auto changed :
         {&UsersObjectsPanel::currentUserChanged, &UsersObjectsPanel::currentObjectChanged}) {
        connect(&lists, changed, m_model.get(), &StoreGridModel::refresh);
        connect(&lists, changed, this, &MainWindow::showSelection);
    }
    // By user the objects are the grid's rows.
    connect(&lists, &UsersObjectsPanel::objectsRefilled, this, [this] {
        if (!m_lists->byObject())
            setViewMode(false);
    });
    connect(m_hideSystemAction, &QAction::toggled, &lists, &UsersObjectsPanel::hideSystemObjects);

    connect(m_newUserButton, &controls::VButton::clicked, m_accounts.get(),
            &AccountCommands::createAccount);
    connect(m_editUserButton, &controls::VButton::clicked, this, [this] {
        // Accounts are users': a role or a procedure of the list has none.
        const store::Grantee& current = m_lists->currentUser();
        m_accounts->editAccount(current.type == store::ObjectType::User
                                    ? QString::fromStdString(current.name)
                                    : QString());
    });
    connect(m_accounts.get(), &AccountCommands::accountCreated, &lists,
            &UsersObjectsPanel::addUserToList);

    connect(m_dropUserButton, &controls::VButton::clicked, m_editor.get(),
            &PrivilegeEditor::dropUserPrivileges);
    connect(m_copyPrivilegesButton, &controls::VButton::clicked, m_editor.get(),
            &PrivilegeEditor::copyPrivilegesToTickedUsers);
    connect(m_grantAction, &QAction::triggered, m_editor.get(), &PrivilegeEditor::grantSelection);
    connect(m_revokeAction, &QAction::triggered, m_editor.get(), &PrivilegeEditor::revokeSelection);
    connect(m_editor.get(), &PrivilegeEditor::edited, &pending, &PendingEdits::showChangeCount);
    connect(m_editor.get(), &PrivilegeEditor::noted, m_statusLine, &StatusLine::showNote);
    connect(&pending, &PendingEdits::noted, m_statusLine, &StatusLine::showNote);

    connect(m_pendingSqlAction, &QAction::triggered, &pending, &PendingEdits::showPendingSql);
    // What the database holds now, also beyond the edited slots.
    connect(&pending, &PendingEdits::saved, this, [this] {
        if (m_lists->listNewGrantees())
            m_model->refreshRows();
        m_model->refresh();
    });
    connect(&pending, &PendingEdits::cancelled, m_model.get(), &StoreGridModel::refresh);

    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &DrawGrid::customContextMenuRequested, this, &MainWindow::showGridMenu);
    connect(m_panelWidgets.objectList, &QListWidget::customContextMenuRequested, this,
            &MainWindow::showObjectListMenu);
    connect(m_aboutButton, &controls::VButton::clicked, this, &MainWindow::showAbout);
}

// ---- creation and destruction ----

void MainWindow::formCreate() {
    m_store->attach(m_connections->database(), m_connections->transaction());
    m_connections->start();
    m_lists->readSettings();
    const QSignalBlocker quiet(m_hideSystemAction);
    m_hideSystemAction->setChecked(m_lists->hidesSystemObjects());
}

void MainWindow::formDestroy() {
    storePlace();
    m_connections->finish();
    m_store->detach(m_connections->database());
}

// Where the window was last, within the screen now; else centred at its
// smallest size.
void MainWindow::restorePlace() {
    const std::optional<WindowPlace> stored = readWindowPlace();
    if (!stored) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        return;
    }
    const QRect area = availableAreaFor(stored->geometry);
    setGeometry(area.isNull() ? stored->geometry : placeWithin(stored->geometry, m_smallest, area));
    if (stored->maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::storePlace() const {
    // A window never shown has no place of its own to keep.
    if (!m_shown)
        return;
    const bool maximized = isMaximized();
    writeWindowPlace({maximized ? normalGeometry() : geometry(), maximized});
}

void MainWindow::showEvent(QShowEvent* event) {
    m_shown = true;
    QWidget::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_pendingEdits->mayDrop())
        event->accept();
    else
        event->ignore();
}

// ---- states ----

void MainWindow::setViewMode(bool byObject) {
    m_lists->showMode(byObject);
    m_model->refreshRows();
    m_grid->setTopRow(DrawGrid::FixedRows);
    m_grid->setCurrentCell({DrawGrid::FixedColumns, DrawGrid::FixedRows});
    m_modeLabel->setText(byObject ? QStringLiteral("by object") : QStringLiteral("by user"));
    showSelection();
}

void MainWindow::fillAfterConnect() {
    m_store->load();
    m_lists->fill();
    m_grid->setFocus();
    m_connections->showConnectedLook();
    setViewMode(m_lists->byObject());
    m_lists->enableCommands(true);
    m_connections->serverCheck();
    m_lists->chooseByUserIfNone();
}

void MainWindow::showDisconnected() {
    m_lists->clear();
    setViewMode(m_lists->byObject());
}

void MainWindow::showSelection() {
    const QString name = m_lists->byObject() ? currentObject() : currentUser();
    // A long name keeps its end in view, cut from the left; the hint shows it whole.
    const controls::Font3DStyle& style = m_selectionPlate->font3DStyle();
    const int room = m_selectionPlate->width() - style.shadowDelta() - style.indentH() - 1;
    const QString shown =
        QFontMetrics(m_selectionPlate->captionFont().face).elidedText(name, Qt::ElideLeft, room);
    m_selectionPlate->setCaption(shown);
    m_selectionPlate->setHint(shown == name ? QString() : name);
}

void MainWindow::showGridMenu(const QPoint& position) {
    m_gridMenu->popup(m_grid->mapToGlobal(position));
}

void MainWindow::showObjectListMenu(const QPoint& position) {
    m_objectListMenu->popup(m_panelWidgets.objectList->viewport()->mapToGlobal(position));
}

void MainWindow::setAboutWindow(markup::AboutWindow* about) {
    m_aboutWindow = about;
    if (about)
        about->setVersions(QStringLiteral(WARDEX_VERSION),
                           QString::fromStdString(db::clientLibraryVersion()));
}

void MainWindow::showAbout() {
    if (m_aboutWindow)
        m_aboutWindow->showModal();
}

} // namespace wdx::mainwin
