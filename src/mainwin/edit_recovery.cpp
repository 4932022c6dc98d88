/*
 * Keeps a file on disk in step with the pending edits by means of two single-shot timers.
 * editsChanged() starts both: the first soon writes the edits themselves, the second later has
 * their SQL planned and writes the file again with it. Both paths end in write(), which also
 * removes the file when no edits are left or the database has changed. A version counter ties a
 * plan to the edits it was made for, and m_writtenFor remembers which database the present file
 * belongs to. filesFor() reads what other runs left.
 */
#include "mainwin/edit_recovery.h"

#include "settings/settings_file.h"
#include "store/privilege_list.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSaveFile>

#include <algorithm>

namespace wdx::mainwin {

namespace {

// A moment after the last change the edits are planned as SQL: a burst of
// edits plans once.
constexpr int planDelayMs = 1000;
// More edits than this are not planned in the background: planning reads
// the rows of every object they touch, which takes a while on many.
constexpr int planLimit = 5000;

// The part of a file name that names the database.
QString databaseKey(const QString& database) {
    // Hashing turns a name with slashes or other special characters into 16 hex digits fit for a
    // file name. Two databases could share these digits, which is why filesFor() also compares the
    // full name.
    return QString::fromLatin1(
        QCryptographicHash::hash(database.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

// The start time is taken once here, so the file name stays the same for the whole run as long as
// the database does.
EditRecovery::EditRecovery(const store::PrivList& list, Hooks hooks, QObject* parent)
    : QObject(parent)
    , m_list(list)
    , m_hooks(std::move(hooks))
    , m_started(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzz"))) {
    m_soon.setSingleShot(true);
    // An interval of 0 fires when control is back in the event loop, so many edits made in one go
    // lead to a single write.
    m_soon.setInterval(0);
    connect(&m_soon, &QTimer::timeout, this, &EditRecovery::writeEdits);
    m_planSoon.setSingleShot(true);
    m_planSoon.setInterval(planDelayMs);
    connect(&m_planSoon, &QTimer::timeout, this, &EditRecovery::writePlanned);
}

EditRecovery::~EditRecovery() {
    // A write that is due happens here, so the list and whatever the hooks refer to must still
    // exist at this point.
    flush();
}

QString EditRecovery::folder() {
    return settings::SettingsFile::stateFolder() + QStringLiteral("/pending-edits");
}

QString EditRecovery::filePath() const {
    // Once a file has been written, its name follows the database it was written for, even if the
    // hook already names another. write() depends on this to find the old file.
    const QString database = m_writtenFor.isEmpty() ? m_hooks.database() : m_writtenFor;
    return folder() + QLatin1Char('/') + databaseKey(database) + QLatin1Char('-') + m_started +
           QLatin1Char('-') + QString::number(QCoreApplication::applicationPid()) +
           QStringLiteral(".sql");
}

std::vector<EditRecovery::Found> EditRecovery::filesFor(const QString& database) const {
    std::vector<Found> found;
    const QDir dir(folder());
    const QString own = QFileInfo(filePath()).fileName();
    for (const QString& name :
         dir.entryList({databaseKey(database) + QStringLiteral("-*.sql")}, QDir::Files)) {
        // This run's own file holds edits that are still in the window, so it is not something to
        // recover.
        if (name == own)
            continue;
        const QString path = dir.filePath(name);
        std::optional<RecoveryContent> content = parseRecoveryText(readText(path));
        // Another database of the same key is not this one's.
        if (content && content->database == database)
            found.push_back({path, std::move(*content)});
    }
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.content.written > b.content.written; });
    return found;
}

void EditRecovery::editsChanged() {
    ++m_editsVersion;
    // The old SQL goes at once; otherwise the next write would put it beside edits it does not
    // match.
    m_plannedSql.clear();
    m_notPlannedWhy = QStringLiteral("the changes were not yet planned against the database");
    m_soon.start();
    // Starting a running timer restarts it: edits at 0, 400 and 900 ms are planned at about 1900
    // ms. With no edits left there is nothing to plan.
    if (m_list.changeCount() > 0)
        m_planSoon.start();
    else
        m_planSoon.stop();
}

void EditRecovery::flush() {
    // An active timer means a write is still due, and the event loop may not run again to do it.
    // Planning is not waited for; the file then gives the reason why the SQL is absent.
    if (m_soon.isActive()) {
        m_soon.stop();
        writeEdits();
    }
    m_planSoon.stop();
}

void EditRecovery::writeEdits() {
    write(m_hooks.database());
}

void EditRecovery::writePlanned() {
    const int count = m_list.changeCount();
    if (count == 0)
        return;
    // Exactly 5000 changes are still planned, 5001 are not. The write that follows puts the reason
    // into the file.
    if (count > planLimit) {
        m_notPlannedWhy = QStringLiteral("%1 changes, more than are planned in the background; "
                                         "\"Show pending changes as SQL…\" plans them")
                              .arg(count);
        write(m_hooks.database());
        return;
    }
    const QPointer<EditRecovery> self(this);
    const quint64 version = m_editsVersion;
    const bool started =
        m_hooks.planSql([self, version](const QStringList* sql, const QString& whyNot) {
            // The answer may arrive after this object is gone or after further edits. If planning
            // began at version 3 and an edit has made it 4, the result is dropped; editsChanged()
            // has already seen to the timer for the newer state.
            if (!self || version != self->m_editsVersion)
                return;
            self->m_plannedSql = sql ? *sql : QStringList();
            if (!sql)
                self->m_notPlannedWhy = whyNot;
            self->write(self->m_hooks.database());
        });
    // The edits are in the file already; their SQL follows once it can.
    if (!started)
        m_planSoon.start();
}

void EditRecovery::write(const QString& database) {
    // A file written for another database goes: the store's edits are of one.
    if (!m_writtenFor.isEmpty() && (m_writtenFor != database || m_list.changeCount() == 0)) {
        // The path must be taken before m_writtenFor is cleared, as filePath() would then name the
        // current database's file instead.
        const QString old = filePath();
        if (QFile::exists(old) && !QFile::remove(old))
            emit noted({QStringLiteral("the recovery file %1 could not be removed").arg(old),
                        NoteKind::Refused});
        m_writtenFor.clear();
    }
    if (m_list.changeCount() == 0 || database.isEmpty())
        return;
    // Set before filePath() is asked, so that name and content agree on the database. It stays set
    // even if the write fails, so the removal above first checks that the file exists.
    m_writtenFor = database;
    const RecoveryContent content{database, m_hooks.user(), QDateTime::currentDateTimeUtc(),
                                  store::pendingEditsOf(m_list)};
    const QString path = filePath();
    QSaveFile file(path);
    // The order matters: the folder must exist before the temporary file can be opened in it, and
    // access is narrowed to the owner before any text goes in. commit() comes last, so a failure
    // in an earlier step leaves the previous file in place.
    const bool written =
        QDir().mkpath(folder()) && file.open(QIODevice::WriteOnly) &&
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
        file.write(recoveryText(content, m_plannedSql, m_notPlannedWhy).toUtf8()) >= 0 &&
        file.commit();
    if (!written)
        emit noted({QStringLiteral("the changes could not be written to their recovery file %1: %2")
                        .arg(path, file.errorString()),
                    NoteKind::Refused});
}

} // namespace wdx::mainwin
