#include "mainwin/pending_sql.h"

#include "mainwin/cell_tool_tip.h"
#include "store/privilege.h"

namespace wdx::mainwin {

QStringList pendingChangesSql(const store::SavePlan& plan) {
    QStringList lines;
    for (const store::PlannedSlot& slot : plan.changes) {
        if (!slot.refusal.empty()) {
            // One line whatever the reason holds, so that it stays a comment.
            QString reason = QString::fromStdString(slot.refusal).simplified();
            lines << QStringLiteral("-- refused: %1 on %2 for %3: %4")
                         .arg(privilegeName(store::slotOfLetter(slot.letter) + 1),
                              QString::fromStdString(slot.objectName),
                              QString::fromStdString(slot.userName), reason);
            continue;
        }
        for (const std::string& sql : slot.statements)
            lines << QString::fromStdString(sql) + QLatin1Char(';');
    }
    lines << QStringLiteral("COMMIT;");
    return lines;
}

} // namespace wdx::mainwin
