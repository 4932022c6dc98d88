#pragma once

#include "mainwin/recovery_text.h"
#include "mainwin/status_note.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

namespace wdx::store {
class PrivList;
}

namespace wdx::mainwin {

// The recovery file of this run's pending edits, so that nothing of them
// is lost when the program ends without saving them (a signal, a crash, a
// kill): written beside and renamed over as they change, removed when none
// is left. Each run writes a file of its own, named after the database,
// its start and its process, in the state folder's "pending-edits"; a
// connect to a database finds the files other runs left for it.
class EditRecovery : public QObject {
    Q_OBJECT
public:
    // Given the SQL planned, or (sql null) why it could not be planned.
    using PlanDone = std::function<void(const QStringList* sql, const QString& whyNot)>;
    struct Hooks {
        // The database the edits were made on, and who made them.
        std::function<QString()> database;
        std::function<QString()> user;
        // Starts planning the SQL a save would run now, away from the
        // window's thread (it reads the database), and hands it to done
        // once it is planned; false when it cannot start now (the database
        // is busy), to be asked again a moment later.
        std::function<bool(PlanDone done)> planSql;
    };

    // The list must outlive the recovery.
    EditRecovery(const store::PrivList& list, Hooks hooks, QObject* parent = nullptr);
    // Writes what is still due.
    ~EditRecovery() override;

    // The folder of every run's recovery files.
    static QString folder();
    // The recovery files other runs left for the database, newest first,
    // each with its content; damaged files are left out.
    struct Found {
        QString path;
        RecoveryContent content;
    };
    std::vector<Found> filesFor(const QString& database) const;

    // This run's file (it exists only while edits are pending).
    QString filePath() const;

    // The pending edits changed: the file follows at once (as soon as the
    // window is idle), the SQL a save would run a moment later, planned
    // against the database.
    void editsChanged();
    // Writes now what is due, the SQL as last planned.
    void flush();

signals:
    // When the file could not be written or removed.
    void noted(const StatusNote& note);

private:
    void writeEdits();
    void writePlanned();
    void write(const QString& database);

    const store::PrivList& m_list;
    Hooks m_hooks;
    QString m_started;
    // The database of this run's file when it was last written.
    QString m_writtenFor;
    // The SQL planned for the edits as they last changed; empty until then.
    QStringList m_plannedSql;
    QString m_notPlannedWhy;
    // Counts the changes of the edits, so that a plan of edits since
    // changed is not taken.
    quint64 m_editsVersion = 0;
    QTimer m_soon;
    QTimer m_planSoon;
};

} // namespace wdx::mainwin
