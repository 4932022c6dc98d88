// The window's side of the privilege grid: everything the window asks of
// the grid goes through these functions, and the grid reads the window's
// state through its slice.
#include "mainwin/main_window.h"

#include "mainwin/privilege_cells.h"
#include "mainwin/privilege_editor.h"
#include "mainwin/window_slice.h"
#include "store/store_module.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMenu>

namespace wdx::mainwin {

namespace {

constexpr int gridColumns = 7;
constexpr int nameColumnWidth = 230;

} // namespace

// ---- the slice ----

bool WindowSlice::byObject() const {
    return m_window.byObject();
}

std::string WindowSlice::currentUser() const {
    return m_window.currentUser().toStdString();
}

std::string WindowSlice::currentObject() const {
    return m_window.currentObject().toStdString();
}

int WindowSlice::rowNameCount() const {
    return m_window.rowNames().count();
}

std::string WindowSlice::rowName(int index) const {
    const QListWidgetItem* item = m_window.rowNames().item(index);
    return item ? item->text().toStdString() : std::string();
}

std::string WindowSlice::connectedUser() const {
    return store::storeModule().connectedUser;
}

store::PrivList& WindowSlice::privList() const {
    return store::storeModule().privList;
}

const store::ObjectCatalogue& WindowSlice::objectCatalogue() const {
    return store::storeModule().objectCatalogue;
}

// The columns of a granted slot that the database holds on some columns only.
std::vector<std::string> WindowSlice::slotColumns(const std::string& user,
                                                  const std::string& object,
                                                  store::SlotIndex slot) const {
    store::PrivList& list = privList();
    const store::Privilege* record = list.findPrivilege(user, object);
    const int index = static_cast<int>(slot);
    if (!record || !record->current[static_cast<std::size_t>(index)].granted)
        return {};
    const store::ColumnGrants* columns = list.columnGrants(*record, index);
    if (!columns)
        return {};
    std::vector<std::string> names;
    for (const store::ColumnGrant& c : *columns)
        names.push_back(c.grantOption ? c.column + " (with grant option)" : c.column);
    return names;
}

// ---- the grid ----

const QListWidget& MainWindow::rowNames() const {
    return m_byObject ? *m_userList : *m_objectList;
}

void MainWindow::createGrid(QWidget* parent) {
    m_grid = new DrawGrid(parent);
    m_grid->setColumnCount(gridColumns);
    showPrivilegeSlice(*m_grid, *m_slice, m_icons);
    // The editor answers the double-click and the space bar itself.
    m_editor = new PrivilegeEditor(
        *m_slice, *m_grid, [this] { return tickedUsers(); },
        [this] { return m_grantOptionCheck->isChecked(); }, this);
    connect(m_editor, &PrivilegeEditor::edited, this, qOverload<int>(&MainWindow::setSaveButtons));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &DrawGrid::customContextMenuRequested, this, &MainWindow::showGridMenu);
}

void MainWindow::prepareGrid() {
    m_grid->setColumnWidth(0, nameColumnWidth);
}

// The grid shows rowCount rows, the first of them fixed; it scrolls to the
// top and its selection collapses to the first data cell.
void MainWindow::resetGrid(int rowCount) {
    m_grid->setRowCount(rowCount);
    m_grid->setTopRow(1);
    m_grid->setCurrentCell({1, 1});
    repaintGrid();
}

void MainWindow::repaintGrid() {
    m_grid->updateAll();
}

void MainWindow::focusGrid() {
    m_grid->setFocus();
}

void MainWindow::selectAllCells() {
    m_editor->selectAll();
}

void MainWindow::collapseSelection() {
    m_editor->deselect();
}

void MainWindow::showGridMenu(const QPoint& position) {
    m_gridMenu->popup(m_grid->mapToGlobal(position));
}

void MainWindow::showObjectListMenu(const QPoint& position) {
    m_objectListMenu->popup(m_objectList->viewport()->mapToGlobal(position));
}

} // namespace wdx::mainwin
