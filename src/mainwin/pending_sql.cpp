#include "mainwin/pending_sql.h"

#include "mainwin/grid/cell_tool_tip.h"
#include "store/privilege.h"

namespace wdx::mainwin {

QStringList pendingChangesSql(const store::SavePlan& plan) {
    QStringList lines;
    for (const store::PlannedSlot& slot : plan.changes) {
        if (!slot.refusal.empty()) {
            // One line whatever the reason holds, so that it stays a comment.
            QString reason = QString::fromStdString(slot.refusal).simplified();
            lines << QStringLiteral("-- refused: %1 for %2: %3")
                         .arg(privilegeOnObject(slot.slot.kind, slot.slot.object),
                              QString::fromStdString(slot.slot.grantee.name), reason);
            continue;
        }
        for (const std::string& sql : slot.statements)
            lines << QString::fromStdString(sql) + QLatin1Char(';');
    }
    lines << QStringLiteral("COMMIT;");
    return lines;
}

} // namespace wdx::mainwin
