#include "mainwin/main_window.h"

#include "controls/decorated_button.h"
#include "controls/decorated_label.h"
#include "controls/decorated_panel.h"
#include "login/login_dialog.h"
#include "look/classic_look.h"
#include "mainwin/flat_group_box.h"
#include "mainwin/list_rows.h"
#include "mainwin/window_slice.h"
#include "markup/about_window.h"
#include "mounts/mount_table.h"
#include "paths/alias_list.h"
#include "paths/recent_paths.h"
#include "store/store_module.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>

namespace wdx::mainwin {

using common::rgb;
namespace colors = common::colors;

const QString MainWindow::defaultIsc4Path =
    QStringLiteral(R"(\\server\c:\program files\interbase corp\interbase\isc4.gdb)");
const FileFilter MainWindow::databaseFilter{QStringLiteral("interbase database"),
                                            QStringLiteral("*.gdb *.fdb")};
const FileFilter MainWindow::securityFilter{QStringLiteral("security database"),
                                            QStringLiteral("isc4.gdb")};

namespace {

constexpr auto userNameParam = "USER_NAME";

void configure(db::Connection& connection) {
    connection.params().setValue(userNameParam, "SYSDBA");
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint)
    , m_prompts(dialogPrompts(this))
    , m_mountTablePath(mounts::MountTable::defaultPath())
    , m_slice(std::make_unique<WindowSlice>(*this)) {
    configure(m_database);
    configure(m_securityDatabase);
    m_database.setAfterConnect([this](db::Connection& c) { ibdbAfterConnect(c); });
    m_securityDatabase.setAfterConnect([this](db::Connection& c) { scdbAfterConnect(c); });
    setLoginPrompt(login::loginDialogPrompt(this));

    buildWindow();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    formCreate();
}

MainWindow::~MainWindow() {
    formDestroy();
}

void MainWindow::setLoginPrompt(const db::LoginPrompt& prompt) {
    // The login is asked while a connect shows the hourglass: the dialog
    // gets the normal pointer.
    const db::LoginPrompt withPointer = [prompt](db::LoginRequest& request) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const struct Restore {
            ~Restore() { QApplication::restoreOverrideCursor(); }
        } restore;
        return prompt(request);
    };
    m_database.setLoginPrompt(withPointer);
    m_securityDatabase.setLoginPrompt(withPointer);
}

void MainWindow::openAtStart(const QString& path) {
    m_pathEdit->setText(path);
    connectDatabase();
}

// ---- creation and destruction ----

void MainWindow::formCreate() {
    store::StoreModule& store = store::storeModule();
    store.defaultDatabase = &m_database;
    store.defaultTransaction = &m_transaction;

    prepareGrid();

    fillAliases();
    m_aliasList->setCurrentIndex(0);
    cbAliasClick();

    disconnectDatabase();

    refillPathList();
    refillIscList();

    const auto key = paths::openSettingsKey();
    m_isc4Edit->setText(key->readString(QLatin1String(paths::Isc4Value)));
    m_hideSystemObjects =
        key->readString(QLatin1String(paths::HideSystemObjectsValue)) == QLatin1String("1");
    key->close();
    {
        const QSignalBlocker quiet(m_hideSystemAction);
        m_hideSystemAction->setChecked(m_hideSystemObjects);
    }
    if (m_isc4Edit->text().isEmpty())
        m_isc4Edit->setText(defaultIsc4Path);
}

void MainWindow::formDestroy() {
    const auto key = paths::openSettingsKey();
    key->writeString(QLatin1String(paths::Isc4Value), m_isc4Edit->text());
    key->close();
    // The connection goes with the window; the store must not keep it.
    store::StoreModule& store = store::storeModule();
    if (store.defaultDatabase == &m_database) {
        store.defaultDatabase = nullptr;
        store.defaultTransaction = nullptr;
    }
}

void MainWindow::fillAliases() {
    QStringList aliases;
    paths::fillAliasList(aliases);
    // Sorted as the list sorts, with "<manual path>" kept first.
    const QString manual = QLatin1String(paths::ManualPathEntry);
    aliases.removeAll(manual);
    std::sort(aliases.begin(), aliases.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    aliases.prepend(manual);
    m_aliasList->clear();
    m_aliasList->addItems(aliases);
}

// ---- states ----

void MainWindow::setViewMode(bool byObject) {
    m_byObject = byObject;
    const int count = byObject ? m_userList->count() : m_objectList->count();
    m_objectList->setVisible(byObject);
    m_userList->setVisible(!byObject);
    m_userPanel->setVisible(!byObject);
    m_groupPanel->setVisible(!byObject);
    resetGrid(count == 0 ? 2 : count + 1);
    m_sideTitle->setCaption(byObject ? QStringLiteral("Objects") : QStringLiteral("Users"));
    m_modeLabel->setText(byObject ? QStringLiteral("by object") : QStringLiteral("by user"));
    m_selectionPlate->setCaption(byObject ? m_currentObject : m_currentUser);
}

void MainWindow::disconnectDatabase() {
    m_database.close();
    m_currentUser.clear();
    m_currentObject.clear();
    m_statusPlate->setCaptionFont(controls::Font{m_statusPlate->captionFont().face, colors::Red});
    m_statusPlate->setCaption(QStringLiteral("inactive"));
    m_objectList->clear();
    m_userList->clear();
    setViewMode(m_byObject);
    m_selectionPlate->setCaption(QString());
    m_disconnectButton->setEnabled(false);
    m_connectButton->setEnabled(true);
    look::setFieldColor(*m_pathEdit, Qt::white);
    m_pathEdit->setReadOnly(false);
    m_groupList->setCurrentIndex(-1);
    m_modeGroup->setEnabled(false);
    m_userPanel->setEnabled(false);
    m_connectedLook = false;
}

void MainWindow::showConnectedLook() {
    m_statusPlate->setCaptionFont(
        controls::Font{m_statusPlate->captionFont().face, rgb(0, 128, 0)});
    m_statusPlate->setCaption(QStringLiteral("connected"));
    m_connectButton->setEnabled(false);
    m_disconnectButton->setEnabled(true);
    look::setFieldColor(*m_pathEdit, QColor(220, 255, 220));
    m_pathEdit->setReadOnly(true);
    m_connectedLook = true;
}

// ---- handlers ----

void MainWindow::rbUserClick() {
    setViewMode(!m_byUserRadio->isChecked());
}

void MainWindow::lbClick() {
    const QListWidgetItem* item = m_userList->currentItem();
    m_currentUser = item ? item->text() : QString();
    repaintGrid();
    if (!m_byObject)
        m_selectionPlate->setCaption(m_currentUser);
}

void MainWindow::xbClick() {
    const QListWidgetItem* item = m_objectList->currentItem();
    m_currentObject = item ? item->text() : QString();
    repaintGrid();
    if (m_byObject)
        m_selectionPlate->setCaption(m_currentObject);
}

void MainWindow::hideSystemObjectsClick(bool hide) {
    m_hideSystemObjects = hide;
    // Stored at once: the choice outlives a run that ends abnormally.
    const auto key = paths::openSettingsKey();
    key->writeString(QLatin1String(paths::HideSystemObjectsValue),
                     hide ? QStringLiteral("1") : QStringLiteral("0"));
    key->close();
    if (!m_connectedLook)
        return;

    // The current object stays current when it is still listed.
    const QListWidgetItem* current = m_objectList->currentItem();
    const QString name = current ? current->text() : QString();
    const QVariant type = current ? current->data(Qt::UserRole) : QVariant();
    {
        const QSignalBlocker quiet(m_objectList);
        fillObjectEntries();
        int row = 0;
        for (int r = 0; r < m_objectList->count(); ++r) {
            const QListWidgetItem* item = m_objectList->item(r);
            if (item->text() == name && item->data(Qt::UserRole) == type) {
                row = r;
                break;
            }
        }
        m_objectList->setCurrentRow(row);
    }
    xbClick();
    // By user the objects are the grid's rows.
    if (!m_byObject)
        setViewMode(false);
}

void MainWindow::setAboutWindow(markup::AboutWindow* about) {
    m_aboutWindow = about;
}

void MainWindow::vbAboutClick() {
    if (m_aboutWindow)
        m_aboutWindow->showModal();
}

void MainWindow::vButton11Click() {
    selectAllCells();
}

void MainWindow::vButton12Click() {
    collapseSelection();
}

} // namespace wdx::mainwin
