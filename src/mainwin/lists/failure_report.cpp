/*
 * Words a caught exception for the user and routes what an action throws to a callback. The kind
 * is an input here: failureText only picks the advice that goes with it, and reportFailures hands
 * the exception on unsorted, so telling a lost connection from a refusal is the callback's work.
 */
#include "mainwin/lists/failure_report.h"

#include "mainwin/dialogs/prompts.h"

namespace wdx::mainwin {

QString failureText(const std::exception& failure, FailureKind kind) {
    const QString text = errorText(failure);
    switch (kind) {
    case FailureKind::DatabaseLost:
        return text + QStringLiteral("\n\nThe connection to the database was lost, and the window "
                                     "is disconnected: connect again (F3). Changes not saved are "
                                     "kept, and a connect to the same database brings them back.");
    case FailureKind::SecurityDatabaseLost:
        return text + QStringLiteral("\n\nThe connection to the security database was lost: the "
                                     "next command on the accounts offers to open it again.");
    case FailureKind::Refused:
        return text + QStringLiteral("\n\nThe server refused the command; the connection stays "
                                     "open.");
    case FailureKind::Failed:
        break;
    }
    return text;
}

// Catches std::exception and what derives from it; other thrown types, and what the report itself
// throws, pass on to the caller.
void reportFailures(const FailureReport& report, const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        report(e);
    }
}

} // namespace wdx::mainwin
