#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace wdx::audit {

// What became of a statement.
enum class Outcome {
    Done,       // ran and was committed
    Refused,    // the server refused it; its text says why
    RolledBack, // ran, but its transaction was rolled back
};

// The word the log writes for an outcome: "done", "refused", "rolled back".
std::string_view outcomeWord(Outcome outcome);

// Who ran the statements, and where.
struct Session {
    std::string login;
    // Empty when the connection named no role.
    std::string role;
    std::string database;
};

// One statement as it ran. A password in it (a PASSWORD '...' clause) never
// reaches the file: the log writes it as '***'.
struct Record {
    // What ran it: "save", "apply", "account".
    std::string action;
    std::string statement;
    Outcome outcome = Outcome::Done;
    // The server's text of a refusal or of what rolled the transaction back.
    std::string message;
};

// An append-only log of statements, one line per statement:
//   time  action  login  role  database  outcome  statement  message
// separated by tabs; the time is UTC in ISO 8601 with milliseconds, the role
// "-" when none; a tab, line break or backslash inside a field is written
// \t, \n, \r or \\. The file and its folder are made on first use, readable
// by the user alone.
class AuditLog {
public:
    explicit AuditLog(QString path);

    // The running program's log: audit.log in its state folder.
    static QString defaultPath();
    // The log at defaultPath.
    static AuditLog standard();

    const QString& path() const { return m_path; }

    // Appends the records of one session in one write. Returns false, with
    // the reason in errorText, when the file cannot be written.
    bool append(const Session& session, const std::vector<Record>& records);
    const QString& errorText() const { return m_error; }

    // The line a record is written as, without its line break.
    static std::string lineOf(const Session& session, const Record& record, std::string_view time);

private:
    QString m_path;
    QString m_error;
};

// Appends to the standard log; a failure prints one warning on standard
// error per run, and never stops what was logged.
void record(const Session& session, const std::vector<Record>& records);

} // namespace wdx::audit
