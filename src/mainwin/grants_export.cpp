/*
 * Saves a database's grants as an SQL script. The entry point at the end first settles which
 * grants and which file, and leaves when either question is cancelled. Then two jobs run in turn
 * on the session worker: one reads the whole script into memory, the other writes it out in
 * blocks. The lines read are counted afterwards for the status note. The target file is replaced
 * only in the last step of the write, so leaving earlier does not touch it.
 */
#include "mainwin/grants_export.h"

#include "jobs/session_worker.h"
#include "mainwin/dialogs/prompts.h"
#include "mainwin/dialogs/script_file.h"
#include "store/script/grant_script.h"
#include "store/store_session.h"

#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>

namespace wdx::mainwin {

namespace {

std::set<std::string> names(const QStringList& list) {
    std::set<std::string> result;
    for (const QString& name : list)
        result.insert(name.toStdString());
    return result;
}

// The filter chosen; none when the question was cancelled.
std::optional<store::ScriptFilter> chooseFilter(const Prompts& prompts, const GrantsExport& scope) {
    QStringList choices{QStringLiteral("All grants of the database")};
    // Entry i of filters belongs to entry i of choices, so a branch below must add to both. The
    // first filter holds no names and stands for the whole database.
    std::vector<store::ScriptFilter> filters(1);
    if (!scope.tickedUsers.isEmpty()) {
        choices << QStringLiteral("Grants to the ticked users (%1)").arg(scope.tickedUsers.size());
        filters.push_back({names(scope.tickedUsers), {}, {}});
    }
    if (!scope.selectedObjects.isEmpty()) {
        choices << (scope.selectedObjects.size() == 1
                        ? QStringLiteral("Grants on %1").arg(scope.selectedObjects.front())
                        : QStringLiteral("Grants on the selected objects (%1)")
                              .arg(scope.selectedObjects.size()));
        filters.push_back({{}, names(scope.selectedObjects), {}});
    }
    // With nothing ticked or selected there is only one answer, so no question is put.
    if (choices.size() == 1)
        return filters.front();
    const int chosen =
        prompts.choose(QStringLiteral("Which grants are to be saved as SQL?"), choices);
    if (chosen < 0 || chosen >= static_cast<int>(filters.size()))
        return std::nullopt;
    return filters[static_cast<std::size_t>(chosen)];
}

// The text after the last colon is taken as the path and loses its last suffix only:
// "host:/data/x.fdb" gives "x-grants.sql", "a.b.fdb" gives "a.b-grants.sql". When no name is left,
// as for an empty database name, the result is "grants.sql".
QString suggestedName(const QString& database) {
    // A remote path ends with the file's name too ("host:/data/x.fdb").
    const QString base = QFileInfo(database.section(u':', -1)).completeBaseName();
    return (base.isEmpty() ? QStringLiteral("grants") : base + QStringLiteral("-grants")) +
           QStringLiteral(".sql");
}

std::vector<store::ScriptLine> readScript(jobs::SessionWorker& worker,
                                          const store::ScriptFilter& filter,
                                          std::size_t expectedRows) {
    return worker.run(
        QStringLiteral("reading the grants"), QStringLiteral("rows read"),
        [&filter, expectedRows](store::StoreSession& session, jobs::JobProgress& progress) {
            progress.setMaximum(static_cast<std::int64_t>(expectedRows));
            return store::databaseGrantScript(session, filter, nullptr,
                                              [&progress](std::size_t rows) {
                                                  progress.advance(static_cast<std::int64_t>(rows));
                                              });
        });
}

// Writes the lines to the file through a temporary file beside it, which
// only a whole script replaces it with; a cancel between two blocks drops
// the temporary file. Returns the error in words, empty when written.
QString writeScriptFile(const QString& path, const std::vector<store::ScriptLine>& lines,
                        jobs::JobProgress& progress) {
    // Lines are gathered up to 65536 bytes before a write. A block may end past that by part of
    // its last line, hence the extra 4096 bytes reserved below.
    constexpr std::size_t Block = 1 << 16;
    progress.setMaximum(static_cast<std::int64_t>(lines.size()));
    QSaveFile file(path);
    // With the fallback off, a folder that takes no temporary file makes open() fail instead of
    // having the target overwritten in place.
    file.setDirectWriteFallback(false);
    const auto failed = [&path, &file] {
        return QStringLiteral("%1 could not be written: %2").arg(path, file.errorString());
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed();
    std::string block;
    block.reserve(Block + 4096);
    const auto flush = [&file, &block] {
        // A short write counts as a failure too; the sizes are compared before clear() empties the
        // block.
        const bool written = file.write(block.data(), static_cast<qint64>(block.size())) ==
                             static_cast<qint64>(block.size());
        block.clear();
        return written;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        store::appendScriptLine(block, lines[i]);
        if (block.size() >= Block) {
            if (!flush())
                return failed();
            progress.advance(static_cast<std::int64_t>(i + 1));
        }
    }
    // The end goes out with whatever the last block still holds, so even an empty list of lines
    // writes a file.
    block += store::ScriptEnd;
    if (!flush())
        return failed();
    // Reported before the commit: should the report throw for a cancel, the target is still
    // untouched.
    progress.advance(static_cast<std::int64_t>(lines.size()));
    if (!file.commit())
        return failed();
    return {};
}

// The session parameter has no name because the write needs no database, only the job's progress.
QString writeOnWorker(jobs::SessionWorker& worker, const QString& path,
                      const std::vector<store::ScriptLine>& lines) {
    return worker.run(QStringLiteral("writing the script"), QStringLiteral("statements written"),
                      [&path, &lines](store::StoreSession&, jobs::JobProgress& progress) {
                          return writeScriptFile(path, lines, progress);
                      });
}

// Digits are grouped the English way whatever the system's locale: 1234 gives "1,234 statements".
QString statements(std::size_t count) {
    const QString n = QLocale(QLocale::English).toString(static_cast<qulonglong>(count));
    return count == 1 ? QStringLiteral("1 statement") : n + QStringLiteral(" statements");
}

} // namespace

std::optional<StatusNote> saveGrantsAsSql(jobs::SessionWorker& worker, const Prompts& prompts,
                                          const FailureReport& reportFailure,
                                          const GrantsExport& scope) {
    const auto filter = chooseFilter(prompts, scope);
    if (!filter)
        return std::nullopt;
    const QString path = prompts.saveFile(sqlScriptFiles(), suggestedName(scope.database));
    if (path.isEmpty())
        return std::nullopt;
    // Stays empty when the write fails or an exception goes to the report, so the caller gets no
    // note then.
    std::optional<StatusNote> note;
    reportFailures(reportFailure, [&] {
        try {
            // A job started in the background while the dialogs were open ends first.
            worker.waitUntilIdle();
            const std::vector<store::ScriptLine> lines =
                readScript(worker, *filter, scope.expectedRows);
            const QString error = writeOnWorker(worker, path, lines);
            if (!error.isEmpty()) {
                prompts.showError(error + QStringLiteral("\nNothing was written."));
                return;
            }
            // Grants the dialect cannot express are lines too, marked as comments. With 120 lines
            // of which 3 are comments, the note says "117 statements" and the message below speaks
            // of 3.
            const auto unwritten = static_cast<std::size_t>(std::count_if(
                lines.begin(), lines.end(), [](const store::ScriptLine& l) { return l.comment; }));
            note = StatusNote{QStringLiteral("grants saved as SQL in %1: %2")
                                  .arg(path, statements(lines.size() - unwritten)),
                              NoteKind::Done};
            if (unwritten > 0)
                prompts.showMessage(
                    QStringLiteral("%1 of the grants cannot be written as SQL in this database's "
                                   "dialect; the script names them in comments.")
                        .arg(unwritten));
        } catch (const std::exception& e) {
            // Only a cancel becomes a note here; any other exception goes on to reportFailures,
            // which runs this block.
            if (!jobs::isCancellation(e))
                throw;
            note = StatusNote{QStringLiteral("saving grants as SQL cancelled: nothing was "
                                             "written, %1 is as it was")
                                  .arg(QFileInfo(path).fileName()),
                              NoteKind::Refused};
        }
    });
    return note;
}

} // namespace wdx::mainwin
