/*
 * Words the tooltip of a privilege grid cell. privilegeCellToolTip() finds the cell's record,
 * fetches column names where the privilege can have them, and has slotDescription() turn the
 * current and saved slots into lines. Data columns count from 1 but names and slots from 0, hence
 * the subtractions of one.
 */
#include "mainwin/cell_tool_tip.h"

#include <QStringList>

#include <array>

namespace wdx::mainwin {

namespace {

// Indexed by column - 1, as the record's slots are, so the order must be that of store::SlotIndex.
constexpr std::array<const char*, store::SlotCount> privilegeNames = {
    "SELECT", "INSERT", "UPDATE", "DELETE", "REFERENCES", "EXECUTE"};

QString fromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A slot that is not granted ends here, so a grantor or grant option left in it is not shown.
QString grantLine(const store::PrivSlot& slot) {
    if (!slot.granted)
        return QStringLiteral("not granted");
    QString line;
    if (slot.grantor.view() == store::NoGrantor)
        line = QStringLiteral("granted, no grantor recorded");
    else if (slot.grantor.isEmpty())
        line = QStringLiteral("granted");
    else
        line = QStringLiteral("granted by %1").arg(fromStd(slot.grantor.view()));
    if (slot.grantOption)
        line += QStringLiteral(", with grant option");
    return line;
}

} // namespace

QString privilegeName(int column) {
    // Column 5 reads index 4, REFERENCES; column 0 gives an empty text.
    if (column < 1 || column > store::SlotCount)
        return {};
    return QString::fromLatin1(privilegeNames[static_cast<std::size_t>(column - 1)]);
}

QString slotDescription(const store::PrivSlot& current, const store::PrivSlot& saved,
                        const std::vector<std::string>& columns) {
    QStringList lines{grantLine(current)};
    if (!columns.empty()) {
        QStringList names;
        for (const std::string& column : columns)
            names << fromStd(column);
        lines << QStringLiteral("on the columns %1 only").arg(names.join(QStringLiteral(", ")));
    }
    if (current.differsFrom(saved))
        lines << QStringLiteral("changed, not saved yet");
    return lines.join(QLatin1Char('\n'));
}

QString privilegeCellToolTip(const PrivilegeSlice& slice, int column, int row) {
    const store::Privilege* record = findCellPrivilege(slice, column, row);
    // findCellPrivilege() has to give no record for column 0, because column - 1 serves as an
    // index below.
    if (!record || column > store::SlotCount)
        return {};
    const CellNames names = cellNames(slice, row);
    const auto slot = static_cast<store::SlotIndex>(column - 1);
    std::vector<std::string> columns;
    // SQL grants these two on single columns; for the others the list stays empty and
    // slotDescription() leaves its line out.
    if (slot == store::SlotIndex::Update || slot == store::SlotIndex::Reference)
        columns = slice.slotColumns(names.user, names.object, slot);
    const auto index = static_cast<std::size_t>(column - 1);
    // One arg() call with all the texts replaces the markers in a single pass, so a name
    // containing "%1" is not itself filled in.
    return QStringLiteral("%1 on %2 for %3\n%4")
        .arg(privilegeName(column), fromStd(names.object), fromStd(names.user),
             slotDescription(record->current[index], record->saved[index], columns));
}

} // namespace wdx::mainwin
