/*
 * Presents a privilege slice as a grid, with a row for each name and a column for each store slot.
 * Headings, cells and hints are worked out from the slice and its store whenever they are asked
 * for, so a change in the store shows at the next read. The grid counts rows and columns from 0
 * while the slice helpers count from 1, and both indexes are shifted on the way through. Edits are
 * handed to the helpers first and announced with changed() afterwards, so that whoever repaints
 * reads the new state.
 */
#include "mainwin/store_grid_model.h"

#include "mainwin/cell_tool_tip.h"
#include "mainwin/icon_list.h"
#include "mainwin/privilege_editing.h"
#include "mainwin/privilege_slice.h"
#include "mainwin/row_icons.h"

#include <array>

namespace wdx::mainwin {

namespace {

// The model's columns are the store's slots; the grid's data columns, and
// the rules', count them from 1.
constexpr int firstColumn = 1;
constexpr int firstRow = 1;

struct SlotColumn {
    const char* caption;
    const char* hint;
    QRgb marker;
};

// The order must be that of store::SlotIndex: columnHeading() indexes this table with the same
// column number that cell() casts to a slot. A marker is alpha, red, green, blue, so 0xff008000 is
// opaque with green at 0x80.
constexpr std::array<SlotColumn, store::SlotCount> slotColumns = {{
    {"S", "SELECT grant/revoke", 0xff008000},    // green
    {"I", "INSERT grant/revoke", 0xff0000ff},    // blue
    {"U", "UPDATE grant/revoke", 0xffff00ff},    // fuchsia
    {"D", "DELETE grant/revoke", 0xffff0000},    // red
    {"R", "REFERENCE grant/revoke", 0xff000000}, // black
    {"X", "EXECUTE grant", 0xff008000},          // green
}};

bool isSlot(int column) {
    return column >= 0 && column < store::SlotCount;
}

// Only these two slots make cell() look for column grants; the others keep the default of
// onSomeColumns.
bool heldOnColumns(store::SlotIndex slot) {
    return slot == store::SlotIndex::Update || slot == store::SlotIndex::Reference;
}

} // namespace

StoreGridModel::StoreGridModel(const PrivilegeSlice& slice, QObject* parent)
    : EditableGridModel(parent)
    , m_slice(slice) {}

int StoreGridModel::rowCount() const {
    return m_slice.rowNameCount();
}

int StoreGridModel::columnCount() const {
    return store::SlotCount;
}

RowHeading StoreGridModel::rowHeading(int row) const {
    const std::string name = rowNameOf(m_slice, row + firstRow);
    int icon = NoIcon;
    // By object the rows are users, otherwise objects. An object row without a name keeps NoIcon
    // and is not looked up in the catalogue.
    if (m_slice.byObject())
        icon = userIcon(name);
    else if (!name.empty())
        icon = catalogueObjectIcon(m_slice.objectCatalogue().find(name));
    return {QString::fromStdString(name), icon};
}

ColumnHeading StoreGridModel::columnHeading(int column) const {
    if (!isSlot(column))
        return {};
    const SlotColumn& c = slotColumns[static_cast<std::size_t>(column)];
    return {QLatin1String(c.caption), QLatin1String(c.hint), QColor::fromRgb(c.marker)};
}

CellValue StoreGridModel::cell(int row, int column) const {
    if (!isSlot(column))
        return {};
    // No record for the cell gives the same default value as a column outside the slots.
    const store::Privilege* record =
        findCellPrivilege(m_slice, column + firstColumn, row + firstRow);
    if (!record)
        return {};
    const auto slot = static_cast<store::SlotIndex>(column);
    const store::PrivSlot& current = record->current[slot];
    CellValue value;
    value.granted = current.granted;
    value.grantOption = current.grantOption;
    // A slot that is not granted is never foreign, whatever grantor it still carries.
    value.foreign = current.granted && current.grantor.view() != m_slice.connectedUser();
    // Compared with the saved slot rather than tracked edit by edit, so a cell put back to its
    // saved state stops being pending.
    value.pending = current.differsFrom(record->saved[slot]);
    value.applies =
        kindApplies(m_slice.objectCatalogue().find(record->objectName), column + firstColumn);
    // An empty list from slotColumns() means the grant is not limited to some columns. It is asked
    // for only when the slot is granted.
    if (current.granted && heldOnColumns(slot)) {
        const CellNames names = cellNames(m_slice, row + firstRow);
        value.onSomeColumns = !m_slice.slotColumns(names.user, names.object, slot).empty();
    }
    return value;
}

QString StoreGridModel::cellHint(int row, int column) const {
    return privilegeCellToolTip(m_slice, column + firstColumn, row + firstRow);
}

bool StoreGridModel::isEditable(int row, int column) const {
    return cellEditable(m_slice, column + firstColumn, row + firstRow);
}

// The slice is const here, yet its privList() hands out a list that can be changed, which is how
// an edit reaches the store.
int StoreGridModel::editCell(int row, int column, bool granted, bool grantOption) {
    const int pending = applyCellEdit(m_slice, m_slice.tickedUsers(), column + firstColumn,
                                      row + firstRow, granted, grantOption);
    emit changed();
    return pending;
}

int StoreGridModel::editCells(const CellRange& range, SelectionEdit edit, bool grantOption) {
    // The order is column, row, column, row. Columns 0 to 2 of rows 4 to 5 become {1, 5, 3, 6}.
    const GridRect cells{range.firstColumn + firstColumn, range.firstRow + firstRow,
                         range.lastColumn + firstColumn, range.lastRow + firstRow};
    // The namespace is spelled out because this method hides the free function of the same name.
    const int pending =
        mainwin::editCells(m_slice, m_slice.tickedUsers(), cells, edit, grantOption);
    emit changed();
    return pending;
}

// Counts over the whole privilege list, not just the rows the grid shows now.
int StoreGridModel::pendingChanges() const {
    return m_slice.privList().changeCount();
}

void StoreGridModel::refresh() {
    emit changed();
}

void StoreGridModel::refreshRows() {
    emit rowsChanged();
}

} // namespace wdx::mainwin
