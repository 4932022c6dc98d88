/*
 * Writes pending privilege edits into a SQL script as marked comment lines of JSON, and reads them
 * back. recoveryText puts out one header object and then one object per edit; parseRecoveryText
 * skips unmarked lines, takes the first marked one as the header and hands the others to editOf.
 * The edit count in the header ties the two together: a text with more or fewer edits is rejected
 * whole. Keys and value forms must stay the same on the writing and the reading side.
 */
#include "mainwin/recovery_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace wdx::mainwin {

namespace {

// Marks the lines the program reads; every other line is for people or isql.
const QString dataMark = QStringLiteral("--@ ");
// Written into the header and compared for equality on reading, so a changed number makes texts
// with the former one unreadable.
constexpr int formatVersion = 1;

// Compact JSON has no line breaks of its own and escapes those inside strings, so an object stays
// on one line, as the reader's split at line ends needs.
QString line(const QJsonObject& object) {
    return dataMark + QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QJsonObject headerObject(const RecoveryContent& content) {
    return {{QStringLiteral("format"), formatVersion},
            {QStringLiteral("database"), content.database},
            {QStringLiteral("user"), content.user},
            {QStringLiteral("written"), content.written.toString(Qt::ISODateWithMs)},
            {QStringLiteral("edits"), static_cast<int>(content.edits.size())}};
}

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// Types go out as numbers and the kind as its letter. The columns key is left out when there are
// none; editOf reads an absent key as an empty array, so such an edit comes back without columns.
QJsonObject editObject(const store::PendingEdit& edit) {
    QJsonObject object{{QStringLiteral("grantee"), fromStd(edit.slot.grantee.name)},
                       {QStringLiteral("granteeType"), typeCode(edit.slot.grantee.type)},
                       {QStringLiteral("object"), fromStd(edit.slot.object.name)},
                       {QStringLiteral("objectType"), typeCode(edit.slot.object.type)},
                       {QStringLiteral("kind"), QString(QLatin1Char(edit.slot.letter()))},
                       {QStringLiteral("granted"), edit.granted},
                       {QStringLiteral("grantOption"), edit.grantOption}};
    if (!edit.columns.empty()) {
        QJsonArray columns;
        for (const store::ColumnGrant& c : edit.columns)
            columns.append(QJsonObject{{QStringLiteral("column"), fromStd(c.column)},
                                       {QStringLiteral("grantOption"), c.grantOption}});
        object.insert(QStringLiteral("columns"), columns);
    }
    return object;
}

// Rebuilds one edit, or gives none when the kind, a name or the object type is missing or
// unusable. An absent granted or grantOption does not refuse the edit but reads as false.
std::optional<store::PendingEdit> editOf(const QJsonObject& object) {
    const QString kind = object.value(QStringLiteral("kind")).toString();
    // The letter is looked up only when the text is exactly one character long; an empty or longer
    // one gives no kind.
    const auto parsedKind =
        kind.size() == 1 ? store::kindOfLetter(kind.at(0).toLatin1()) : std::nullopt;
    const QString grantee = object.value(QStringLiteral("grantee")).toString();
    const QString name = object.value(QStringLiteral("object")).toString();
    if (!parsedKind || grantee.isEmpty() || name.isEmpty())
        return std::nullopt;
    store::PendingEdit edit;
    // A grantee without a readable type counts as a user, whereas the object's type below has no
    // such default.
    edit.slot.grantee = {
        grantee.toStdString(),
        static_cast<store::ObjectType>(
            object.value(QStringLiteral("granteeType")).toInt(typeCode(store::ObjectType::User)))};
    edit.slot.object = {
        name.toStdString(),
        static_cast<store::ObjectType>(object.value(QStringLiteral("objectType")).toInt(-1))};
    // An absent object type, or one that is not a whole number, was read as -1 above, and the edit
    // is refused here.
    if (typeCode(edit.slot.object.type) < 0)
        return std::nullopt;
    edit.slot.kind = *parsedKind;
    edit.granted = object.value(QStringLiteral("granted")).toBool();
    edit.grantOption = object.value(QStringLiteral("grantOption")).toBool();
    for (const QJsonValue& c : object.value(QStringLiteral("columns")).toArray()) {
        const QJsonObject column = c.toObject();
        const QString columnName = column.value(QStringLiteral("column")).toString();
        // One column without a name refuses the whole edit, and through the caller the whole text,
        // rather than restoring the edit with fewer columns.
        if (columnName.isEmpty())
            return std::nullopt;
        store::addColumnGrant(edit.columns, columnName.toStdString(),
                              column.value(QStringLiteral("grantOption")).toBool());
    }
    return edit;
}

} // namespace

QString recoveryText(const RecoveryContent& content, const QStringList& plannedSql,
                     const QString& notPlannedWhy) {
    QStringList lines;
    // This form of arg fills all three places in one pass, so a "%2" inside the database path
    // stays as it is.
    lines << QStringLiteral("-- Changes not saved to %1, made by %2; written %3.")
                 .arg(content.database, content.user, content.written.toString(Qt::ISODate));
    lines << QStringLiteral("-- The program offers them again at the next connect to that "
                            "database.");
    if (plannedSql.isEmpty()) {
        // The reason may span several lines; simplified() folds them into one, since a second line
        // would stand in the script without its comment mark.
        lines << QStringLiteral("-- Not planned as SQL: %1").arg(notPlannedWhy.simplified());
    } else {
        lines << QStringLiteral("-- A save would run:");
        lines << plannedSql;
    }
    lines << QStringLiteral("-- What the program reads back to restore them:");
    lines << line(headerObject(content));
    for (const store::PendingEdit& edit : content.edits)
        lines << line(editObject(edit));
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

std::optional<RecoveryContent> parseRecoveryText(const QString& text) {
    std::optional<RecoveryContent> content;
    int expected = -1;
    for (const QStringView row : QStringView(text).split(QLatin1Char('\n'))) {
        if (!row.startsWith(dataMark))
            continue;
        QJsonParseError error{};
        const QJsonDocument document =
            QJsonDocument::fromJson(row.mid(dataMark.size()).toUtf8(), &error);
        // A single damaged data line rejects the whole text, so edits are never restored in part.
        if (error.error != QJsonParseError::NoError || !document.isObject())
            return std::nullopt;
        const QJsonObject object = document.object();
        if (!content) {
            // The header comes first, and names the edits that follow.
            if (object.value(QStringLiteral("format")).toInt() != formatVersion)
                return std::nullopt;
            content.emplace();
            content->database = object.value(QStringLiteral("database")).toString();
            content->user = object.value(QStringLiteral("user")).toString();
            content->written = QDateTime::fromString(
                object.value(QStringLiteral("written")).toString(), Qt::ISODateWithMs);
            // A missing count becomes -1 and is refused below, while 0 is valid and expects no
            // edit lines. With a count of 3 and only two edit lines left, the check at the end
            // finds 2 and gives none.
            expected = object.value(QStringLiteral("edits")).toInt(-1);
            if (content->database.isEmpty() || expected < 0)
                return std::nullopt;
            continue;
        }
        const std::optional<store::PendingEdit> edit = editOf(object);
        if (!edit)
            return std::nullopt;
        content->edits.push_back(*edit);
    }
    // A file cut short is not taken for a whole one.
    if (!content || static_cast<int>(content->edits.size()) != expected)
        return std::nullopt;
    return content;
}

} // namespace wdx::mainwin
