/*
 * Puts privileges and their grants into words, one fact to a line. Small helpers word a single
 * grant and a list of columns, and the functions after them join these for one slot or one
 * grantor. The cell tooltip sits on top: it turns a column and a row into a privilege kind, an
 * object and a grantee, looks up the current, saved and per-grantor state in the privilege list,
 * and picks the form that fits.
 */
#include "mainwin/grid/cell_tool_tip.h"

#include "store/write/grant_statement.h"

#include <QStringList>

namespace wdx::mainwin {

namespace {

QString fromStd(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString grantLine(const store::PrivSlot& slot, store::PrivilegeKind kind) {
    if (!slot.granted)
        return QStringLiteral("not granted");
    QString line;
    // NoGrantor is a value of its own, tested before the empty name: the first is said in the
    // text, the second just leaves the grantor out.
    if (slot.grantor == store::NoGrantor)
        line = QStringLiteral("granted, no grantor recorded");
    else if (slot.grantor.empty())
        line = QStringLiteral("granted");
    else
        line = QStringLiteral("granted by %1").arg(fromStd(slot.grantor));
    if (slot.grantOption)
        line += store::kindInfo(kind).adminOption ? QStringLiteral(", with admin option")
                                                  : QStringLiteral(", with grant option");
    return line;
}

QString columnsLine(const QStringList& names) {
    return (names.size() == 1 ? QStringLiteral("on the column %1 only")
                              : QStringLiteral("on the columns %1 only"))
        .arg(names.join(QStringLiteral(", ")));
}

// A null pointer gives an empty list, for which slotDescription adds no line on columns. The
// option is noted per column, since it may differ between them, as in "NOTE, QTY (with grant
// option)".
std::vector<std::string> columnTexts(const store::ColumnGrants* columns) {
    std::vector<std::string> names;
    if (!columns)
        return names;
    for (const store::ColumnGrant& c : *columns)
        names.push_back(c.grantOption ? c.column + " (with grant option)" : c.column);
    return names;
}

} // namespace

QString privilegeOnObject(store::PrivilegeKind kind, const store::ObjectRef& object) {
    if (kind == store::PrivilegeKind::Member)
        return QStringLiteral("membership of role %1").arg(fromStd(object.name));
    // For these classes the store words the privilege and the object together, so no "on" with a
    // name follows.
    if (store::isDdlClass(object.type))
        return fromStd(store::privilegeWords(kind, object));
    return QStringLiteral("%1 on %2")
        .arg(fromStd(store::kindInfo(kind).sqlWord), fromStd(object.name));
}

QString privilegeName(int column) {
    const auto kind = columnKind(column);
    if (!kind)
        return {};
    if (*kind == store::PrivilegeKind::Member)
        return QStringLiteral("membership");
    return fromStd(store::kindInfo(*kind).sqlWord);
}

// A slot granted by ALICE on one column and edited since gives three lines: "granted by ALICE",
// "on the column NOTE only", "changed, not saved yet".
QString slotDescription(const store::PrivSlot& current, const store::PrivSlot& saved,
                        const std::vector<std::string>& columns, store::PrivilegeKind kind) {
    QStringList lines{grantLine(current, kind)};
    if (!columns.empty()) {
        QStringList names;
        for (const std::string& column : columns)
            names << fromStd(column);
        lines << columnsLine(names);
    }
    if (current.differsFrom(saved))
        lines << QStringLiteral("changed, not saved yet");
    return lines.join(QLatin1Char('\n'));
}

QString grantorLine(const store::GrantorGrant& grant, store::PrivilegeKind kind) {
    if (grant.onWholeObject)
        return grantLine({true, grant.grantOption, grant.grantor}, kind);
    QStringList names;
    for (const std::string& column : columnTexts(&grant.columns))
        names << fromStd(column);
    // The option is passed as false because each column's text already carries its own.
    return grantLine({true, false, grant.grantor}, kind) + QLatin1Char(' ') + columnsLine(names);
}

QString privilegeCellToolTip(const PrivilegeSlice& slice, int column, int row) {
    const auto kind = columnKind(column);
    const CellTarget target = cellTarget(slice, row);
    // A valid target is not enough: its object must also be found in the catalogue before the
    // lookups below.
    if (!kind || !target.valid() || !slice.objectCatalogue().find(target.object))
        return {};
    const store::PrivList& list = slice.privList();
    const QString heading =
        QStringLiteral("%1 for %2")
            .arg(privilegeOnObject(*kind, target.object), fromStd(target.grantee.name));
    if (!store::kindAppliesTo(*kind, target.object.type))
        return heading + QLatin1Char('\n') +
               fromStd(store::refusalText(store::EditRefusal::KindDoesNotApply, slice.login(),
                                          target.grantee, target.object, *kind, {}));
    const store::PrivSlot current = list.current(target.grantee, target.object, *kind);
    std::vector<std::string> columns;
    if (store::kindInfo(*kind).onColumns && current.granted) {
        // Asked columns, when there are any, take precedence over the granted ones.
        const store::ColumnGrants* asked = list.askedColumns(target.grantee, target.object, *kind);
        columns =
            columnTexts(asked ? asked : list.columnGrants(target.grantee, target.object, *kind));
    }
    const store::PrivSlot saved = list.saved(target.grantee, target.object, *kind);
    const store::GrantorGrants grantors = list.grantorGrants(target.grantee, target.object, *kind);
    if (grantors.empty())
        return heading + QLatin1Char('\n') + slotDescription(current, saved, columns, *kind);
    // Several grantors: each one's grant, as the database holds them.
    QStringList lines{heading};
    // With an edit pending, the wanted state comes first and the grants after it are marked as the
    // database's: "not granted", "changed, not saved yet", then "in the database: granted by
    // ALICE".
    const bool pending = current.differsFrom(saved);
    if (pending)
        lines << slotDescription(current, saved, columns, *kind);
    for (const store::GrantorGrant& grant : grantors)
        lines << (pending ? QStringLiteral("in the database: ") : QString()) +
                     grantorLine(grant, *kind);
    return lines.join(QLatin1Char('\n'));
}

} // namespace wdx::mainwin
