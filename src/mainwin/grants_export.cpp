#include "mainwin/grants_export.h"

#include "mainwin/dialogs/prompts.h"
#include "mainwin/dialogs/script_file.h"
#include "mainwin/wait_cursor.h"
#include "store/script/grant_script.h"
#include "store/store_session.h"

#include <QFileInfo>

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
    if (choices.size() == 1)
        return filters.front();
    const int chosen =
        prompts.choose(QStringLiteral("Which grants are to be saved as SQL?"), choices);
    if (chosen < 0 || chosen >= static_cast<int>(filters.size()))
        return std::nullopt;
    return filters[static_cast<std::size_t>(chosen)];
}

QString suggestedName(const QString& database) {
    // A remote path ends with the file's name too ("host:/data/x.fdb").
    const QString base = QFileInfo(database.section(u':', -1)).completeBaseName();
    return (base.isEmpty() ? QStringLiteral("grants") : base + QStringLiteral("-grants")) +
           QStringLiteral(".sql");
}

} // namespace

void saveGrantsAsSql(store::StoreSession& session, const Prompts& prompts,
                     const FailureReport& reportFailure, const GrantsExport& scope) {
    const auto filter = chooseFilter(prompts, scope);
    if (!filter)
        return;
    const QString path = prompts.saveFile(sqlScriptFiles(), suggestedName(scope.database));
    if (path.isEmpty())
        return;
    reportFailures(reportFailure, [&] {
        std::vector<store::ScriptLine> lines;
        {
            const WaitCursor wait;
            lines = store::databaseGrantScript(session, *filter);
        }
        const QString error = writeTextFile(path, QString::fromStdString(store::scriptText(lines)));
        if (!error.isEmpty()) {
            prompts.showError(error + QStringLiteral("\nNothing was written."));
            return;
        }
        const auto unwritten = std::count_if(lines.begin(), lines.end(),
                                             [](const store::ScriptLine& l) { return l.comment; });
        if (unwritten > 0)
            prompts.showMessage(
                QStringLiteral("%1 of the grants cannot be written as SQL in this database's "
                               "dialect; the script names them in comments.")
                    .arg(unwritten));
    });
}

} // namespace wdx::mainwin
