/*
 * Answers the grid by reading the slice anew at each call, and hands the edits to the privilege
 * editing functions. The model counts rows and columns from 0, while the slice's helpers and the
 * editing functions count from 1, so calls to them add firstRow and firstColumn. An edit of cells
 * stores its report before it emits the changed signal, so that a slot can already read lastEdit.
 */
#include "mainwin/grid/store_grid_model.h"

#include "mainwin/grid/cell_tool_tip.h"
#include "mainwin/grid/grid_legend.h"
#include "mainwin/grid/icon_list.h"
#include "mainwin/grid/privilege_editing.h"
#include "mainwin/grid/privilege_slice.h"
#include "mainwin/grid/row_icons.h"

#include <array>
#include <optional>

namespace wdx::mainwin {

namespace {

// The model's columns are the store's kinds; the grid's data columns, and
// the rules', count them from 1.
constexpr int firstColumn = 1;
constexpr int firstRow = 1;

// The marker colour of each kind, in kind order.
constexpr std::array<QRgb, store::KindCount> markers = {{
    0xff008000, // S green
    0xff0000ff, // I blue
    0xffff00ff, // U fuchsia
    0xffff0000, // D red
    0xff000000, // R black
    0xff008000, // X green
    0xff800080, // M purple
    0xff008080, // G teal
    0xff808000, // C olive
    0xff000080, // L navy
    0xff800000, // O maroon
}};

// Column 0 becomes data column 1 and so kind 0; column -1 and column KindCount fall outside and
// give none.
std::optional<store::PrivilegeKind> kindOf(int column) {
    return columnKind(column + firstColumn);
}

// The length is passed along because a string_view need not end in a null character.
QString fromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

EditReport reportOf(const EditTally& tally) {
    // Cells that do not apply say why only when no cell of the edit did.
    return {tally.changed, tally.refused, fromStd(tally.firstRefusal),
            tally.allowed == 0 ? fromStd(tally.firstNotApplying) : QString()};
}

} // namespace

ColumnHeading kindColumnHeading(store::PrivilegeKind kind) {
    // The marker is looked up by kind index, so the colours must stay in the store's kind order. A
    // kind added there without a colour here would compile and get a zero entry, which shows as
    // black.
    const store::KindInfo& info = store::kindInfo(kind);
    // The kind in words first: a newcomer does not know the letters.
    const QString caption = fromStd(info.caption);
    return {caption, columnHint(caption) + QLatin1Char('\n') + fromStd(info.columnHint),
            QColor::fromRgb(markers[static_cast<std::size_t>(store::kindIndex(kind))]),
            columnWord(caption)};
}

StoreGridModel::StoreGridModel(const PrivilegeSlice& slice, QObject* parent)
    : EditableGridModel(parent)
    , m_slice(slice) {}

// This may be 0 while the grid still shows one empty row, so the methods that take a row must bear
// one past the end.
int StoreGridModel::rowCount() const {
    return m_slice.rowCount();
}

int StoreGridModel::columnCount() const {
    return store::KindCount;
}

RowHeading StoreGridModel::rowHeading(int row) const {
    // Past the rows, the single empty row: a user's icon by object.
    if (row < 0 || row >= m_slice.rowCount())
        return {{}, m_slice.byObject() ? userIcon({}) : NoIcon};
    if (m_slice.byObject()) {
        const store::Grantee grantee = m_slice.rowGrantee(row);
        return {fromStd(grantee.name), granteeIcon(grantee)};
    }
    const store::ObjectRef object = m_slice.rowObject(row);
    // An object without a catalogue entry still shows its name, with NoIcon.
    return {fromStd(object.name), catalogueObjectIcon(m_slice.objectCatalogue().find(object))};
}

ColumnHeading StoreGridModel::columnHeading(int column) const {
    const auto kind = kindOf(column);
    return kind ? kindColumnHeading(*kind) : ColumnHeading();
}

// A column without a kind, or a row that lacks its grantee or its object, gives a default cell.
CellValue StoreGridModel::cell(int row, int column) const {
    const auto kind = kindOf(column);
    const CellTarget target = cellTarget(m_slice, row + firstRow);
    if (!kind || !target.valid())
        return {};
    const store::PrivList& list = m_slice.privList();
    const store::PrivSlot current = list.current(target.grantee, target.object, *kind);
    CellValue value;
    value.granted = current.granted;
    value.grantOption = current.grantOption;
    // Only a granted cell can be foreign, whatever grantor the slot of a revoked one carries.
    value.foreign = current.granted && current.grantor != m_slice.login().user;
    // Pending is worked out from the saved slot at each call and not remembered, so it needs no
    // resetting after a save or an undone edit.
    value.pending = current.differsFrom(list.saved(target.grantee, target.object, *kind));
    // Either mismatch is enough: the kind does not fit the type of object, or it cannot be granted
    // to that type of grantee.
    value.notApplicable = !store::kindAppliesTo(*kind, target.object.type) ||
                          !store::kindGrantableTo(*kind, target.grantee.type);
    // The column grants are looked up only when the slot itself does not already say that it is on
    // columns.
    if (current.granted && store::kindInfo(*kind).onColumns)
        value.onSomeColumns =
            current.onColumns || list.columnGrants(target.grantee, target.object, *kind);
    return value;
}

QString StoreGridModel::cellHint(int row, int column) const {
    return privilegeCellToolTip(m_slice, column + firstColumn, row + firstRow);
}

bool StoreGridModel::isEditable(int row, int column) const {
    return cellEditable(m_slice, column + firstColumn, row + firstRow);
}

// The ticked users are read at the moment of the edit. The signal goes out even when the rules
// refused everything, and the result is the pending count that applyCellEdit gives.
int StoreGridModel::editCell(int row, int column, bool granted, bool grantOption) {
    EditTally tally;
    const int pending = applyCellEdit(m_slice, m_slice.tickedUsers(), column + firstColumn,
                                      row + firstRow, granted, grantOption, &tally);
    m_lastEdit = reportOf(tally);
    emit changed();
    return pending;
}

int StoreGridModel::editCells(const CellRange& range, SelectionEdit edit, bool grantOption) {
    // Both ends shift alike: columns 0 to 2 of model row 4 become columns 1 to 3 of row 5.
    const GridRect cells{range.firstColumn + firstColumn, range.firstRow + firstRow,
                         range.lastColumn + firstColumn, range.lastRow + firstRow};
    EditTally tally;
    // The namespace is spelled out because the member of the same name hides the free function.
    const int pending =
        mainwin::editCells(m_slice, m_slice.tickedUsers(), cells, edit, grantOption, &tally);
    m_lastEdit = reportOf(tally);
    emit changed();
    return pending;
}

// Takes no tally, so lastEdit goes on telling of the edit before this one.
int StoreGridModel::editCellColumns(int row, int column, const store::ColumnGrants& columns) {
    const int pending = applyColumnsEdit(m_slice, m_slice.tickedUsers(), column + firstColumn,
                                         row + firstRow, columns);
    emit changed();
    return pending;
}

// Only an editable cell on an object stored as a relation qualifies; one stored under the view
// type does not, even for a kind that can be granted on columns.
bool StoreGridModel::takesColumns(int row, int column) const {
    const auto kind = kindOf(column);
    const CellTarget target = cellTarget(m_slice, row + firstRow);
    return kind && target.valid() && store::kindInfo(*kind).onColumns &&
           target.object.type == store::ObjectType::Relation &&
           cellEditable(m_slice, column + firstColumn, row + firstRow);
}

store::ColumnGrants StoreGridModel::cellColumns(int row, int column) const {
    return mainwin::cellColumns(m_slice, column + firstColumn, row + firstRow);
}

// By object this is the current object's name for every row in range; outside the rows it is
// empty. The object's type is not checked here, which is what takesColumns is for.
std::string StoreGridModel::cellRelation(int row) const {
    return cellTarget(m_slice, row + firstRow).object.name;
}

QString StoreGridModel::cellTitle(int row, int column) const {
    const auto kind = kindOf(column);
    const CellTarget target = cellTarget(m_slice, row + firstRow);
    if (!kind || !target.valid())
        return {};
    // Both texts go into one arg call, so a "%2" inside an object's name is not taken for a
    // placeholder.
    return QStringLiteral("%1 for %2")
        .arg(privilegeOnObject(*kind, target.object), fromStd(target.grantee.name));
}

int StoreGridModel::pendingChanges() const {
    return m_slice.privList().changeCount();
}

void StoreGridModel::refresh() {
    emit changed();
}

// The model holds no copy of the rows, so the signal is all that is needed for them to be read
// again.
void StoreGridModel::refreshRows() {
    emit rowsChanged();
}

} // namespace wdx::mainwin
