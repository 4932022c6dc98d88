#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace wdx::mainwin {

// What a command's failure meant for the window.
enum class FailureKind {
    // The database's connection is gone: the window is disconnected, the
    // pending edits kept for a connect to the same database.
    DatabaseLost,
    // The security database's connection is gone: it is closed, and the next
    // command on the accounts offers to open it again.
    SecurityDatabaseLost,
    // The server refused the command; its connections stay as they were.
    Refused,
    // Anything else: a file not written, input that cannot be sent.
    Failed,
};

// What the window shows for a failure of that kind: the failure's own text,
// then what follows from it.
QString failureText(const std::exception& failure, FailureKind kind);

// Where a window command sends what it throws: the window's one place that
// tells a lost connection, a refusal and a plain error apart
// (Connections::reportFailure).
using FailureReport = std::function<void(const std::exception&)>;

// Runs the action; what it throws goes to the report.
void reportFailures(const FailureReport& report, const std::function<void()>& action);

} // namespace wdx::mainwin
