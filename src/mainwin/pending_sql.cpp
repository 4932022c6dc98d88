/*
 * Turns a save plan into lines of SQL that end with the commit. Both public functions go through
 * planSql() and differ only in whether neighbouring statements are merged. Statements collect in a
 * run until a refused slot or the end of the plan writes them out.
 */
#include "mainwin/pending_sql.h"

#include "mainwin/grid/cell_tool_tip.h"
#include "store/privilege.h"
#include "store/write/statement_groups.h"

namespace wdx::mainwin {

namespace {

QString refusalLine(const store::PlannedSlot& slot) {
    // One line whatever the reason holds, so that it stays a comment.
    const QString reason = QString::fromStdString(slot.refusal).simplified();
    return QStringLiteral("-- refused: %1 for %2: %3")
        .arg(privilegeOnObject(slot.slot.kind, slot.slot.object),
             QString::fromStdString(slot.slot.grantee.name), reason);
}

QStringList planSql(const store::SavePlan& plan, bool grouped) {
    QStringList lines;
    // The statements since the last comment, grouped as one run.
    std::vector<std::string> run;
    const auto endRun = [&] {
        for (const std::string& sql : grouped ? store::groupedStatements(run) : run)
            lines << QString::fromStdString(sql) + QLatin1Char(';');
        run.clear();
    };
    for (const store::PlannedSlot& slot : plan.changes) {
        if (!slot.refusal.empty()) {
            // Writes the earlier statements first, so that the comment keeps its place in the
            // order of the plan and no merged statement reaches across it.
            endRun();
            lines << refusalLine(slot);
            continue;
        }
        run.insert(run.end(), slot.statements.begin(), slot.statements.end());
    }
    // No refusal follows the last run, so it is written here.
    endRun();
    lines << QStringLiteral("COMMIT;");
    return lines;
}

} // namespace

QStringList pendingChangesSql(const store::SavePlan& plan) {
    return planSql(plan, true);
}

QStringList plannedStatementsSql(const store::SavePlan& plan) {
    return planSql(plan, false);
}

} // namespace wdx::mainwin
