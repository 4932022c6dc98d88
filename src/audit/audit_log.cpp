/*
 * Turns statement records into tab-separated lines and appends them to a file. The free function
 * record passes them to the standard log's append, which joins the results of lineOf into one
 * block and writes it at once. Failures come back as false with a text in m_error, and record
 * turns the first of them into a warning instead of throwing.
 */
#include "audit/audit_log.h"

#include "audit/password_mask.h"
#include "settings/settings_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace wdx::audit {

namespace {

// A field on one line: tabs, line breaks and backslashes written as escapes.
void appendField(std::string& line, std::string_view field) {
    // The tab goes before the field, so a line starts with the bare time and ends without a
    // separator.
    line.push_back('\t');
    for (const char c : field) {
        switch (c) {
        case '\t':
            line.append("\\t");
            break;
        case '\n':
            line.append("\\n");
            break;
        case '\r':
            line.append("\\r");
            break;
        // Escaping the backslash itself keeps the text reversible: a real tab becomes \t, while a
        // typed backslash and t become \\t.
        case '\\':
            line.append("\\\\");
            break;
        default:
            line.push_back(c);
        }
    }
}

std::string nowText() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

std::string_view outcomeWord(Outcome outcome) {
    switch (outcome) {
    case Outcome::Done:
        return "done";
    case Outcome::Refused:
        return "refused";
    case Outcome::RolledBack:
        return "rolled back";
    }
    // Reached only by a value outside the enumerators.
    return "done";
}

AuditLog::AuditLog(QString path)
    : m_path(std::move(path)) {}

QString AuditLog::defaultPath() {
    return settings::SettingsFile::stateFolder() + QStringLiteral("/audit.log");
}

AuditLog AuditLog::standard() {
    return AuditLog(defaultPath());
}

std::string AuditLog::lineOf(const Session& session, const Record& record, std::string_view time) {
    std::string line(time);
    appendField(line, record.action);
    appendField(line, session.login);
    appendField(line, session.role.empty() ? std::string_view("-") : session.role);
    appendField(line, session.database);
    appendField(line, outcomeWord(record.outcome));
    // Passwords are masked before escaping, so withoutPasswords sees the statement's own line
    // breaks and not their escapes.
    appendField(line, withoutPasswords(record.statement));
    appendField(line, record.message);
    return line;
}

bool AuditLog::append(const Session& session, const std::vector<Record>& records) {
    m_error.clear();
    // With nothing to log, neither folder nor file is made.
    if (records.empty())
        return true;
    // Taken once, so all records of one call carry the same time, that of logging and not of
    // running.
    const std::string time = nowText();
    std::string block;
    for (const Record& r : records)
        block.append(lineOf(session, r, time)).push_back('\n');

    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder)) {
        m_error = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }
    QFile file(m_path);
    // The permissions apply when the open creates the file; one that exists keeps its own.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append, OwnerOnly)) {
        m_error = file.errorString();
        return false;
    }
    // One write, so that two programs appending at once do not mix their lines.
    const qint64 size = static_cast<qint64>(block.size());
    // QFile buffers, so a full disk may show only at the flush; a short write counts as failure
    // too.
    if (file.write(block.data(), size) != size || !file.flush()) {
        m_error = file.errorString();
        return false;
    }
    return true;
}

void record(const Session& session, const std::vector<Record>& records) {
    AuditLog log = AuditLog::standard();
    if (log.append(session, records))
        return;
    // Lives as long as the process: later failures return silently, though each call still tries
    // to write.
    static bool warned = false;
    if (warned)
        return;
    warned = true;
    std::fprintf(stderr, "wardex: the audit log %s cannot be written: %s\n", qPrintable(log.path()),
                 qPrintable(log.errorText()));
}

} // namespace wdx::audit
