// The audit log's file: one line per statement, its fields apart by tabs,
// appended, made with its folder on first use and readable by its user alone.
#include "audit/audit_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wdx::audit;

namespace {

// Gives the file's lines without the empty ones, so the line break that ends the last record adds
// no entry of its own. A file that cannot be opened gives an empty list, which shows up as a wrong
// count of lines in the tests.
std::vector<std::string> linesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<std::string> lines;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            lines.push_back(line.toStdString());
    }
    return lines;
}

// Cuts at each tab and keeps empty fields, so a field's index does not shift when a neighbour is
// empty: "a\t\tb" gives "a", "" and "b", and a line that ends in a tab ends in an empty field.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', at);
        // For the last field tab is npos, and npos - at is at least as long as what is left;
        // substr cuts such a count to the end of the line.
        fields.push_back(line.substr(at, tab - at));
        if (tab == std::string::npos)
            return fields;
        at = tab + 1;
    }
}

// The empty role is there on purpose: the log has to write it as "-".
const Session Kim{"KIM", "", "localhost:/data/sales.fdb"};

} // namespace

TEST(AuditLog, EachStatementIsOneLineOfItsFields) {
    // The reason holds a real line break, which must come out as a backslash and an n, or one
    // record would take two lines.
    const Record refused{"save", "GRANT INSERT ON \"T\" TO USER \"BOB\"", Outcome::Refused,
                         "no permission\nfor INSERT"};
    EXPECT_EQ(fieldsOf(AuditLog::lineOf(Kim, refused, "2026-12-30T17:00:00.000Z")),
              (std::vector<std::string>{"2026-12-30T17:00:00.000Z", "save", "KIM", "-",
                                        "localhost:/data/sales.fdb", "refused",
                                        "GRANT INSERT ON \"T\" TO USER \"BOB\"",
                                        "no permission\\nfor INSERT"}));
    // The tab in the database's name must be escaped, or fieldsOf would find nine fields instead
    // of eight. The backslash is doubled, so a real one stays distinct from the start of an
    // escape.
    const Session withRole{"ADA", "RDB$ADMIN", "db\tname\\x"};
    // The empty reason still has its field, the eighth, behind the line's last tab.
    const Record done{"account", "CREATE USER K PASSWORD 'pw'", Outcome::Done, {}};
    EXPECT_EQ(fieldsOf(AuditLog::lineOf(withRole, done, "T")),
              (std::vector<std::string>{"T", "account", "ADA", "RDB$ADMIN", "db\\tname\\\\x",
                                        "done", "CREATE USER K PASSWORD '***'", ""}));
    EXPECT_EQ(outcomeWord(Outcome::RolledBack), "rolled back");
}

TEST(AuditLog, AppendsToAFileItMakesWithItsFolderForItsUserAlone) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Neither state nor wardex exists yet, so the first append has to make both folders.
    const QString path = folder.filePath("state/wardex/audit.log");
    AuditLog log(path);
    ASSERT_TRUE(log.append(
        Kim, {{"save", "GRANT SELECT ON T TO USER BOB", Outcome::Done, {}},
              {"save", "REVOKE SELECT ON T FROM USER ANN", Outcome::RolledBack, "lost"}}))
        << log.errorText().toStdString();
    ASSERT_TRUE(
        log.append(Kim, {{"apply", "GRANT USAGE ON SEQUENCE S TO USER BOB", Outcome::Done, {}}}));
    EXPECT_TRUE(log.append(Kim, {})) << "nothing to log is no failure";

    const std::vector<std::string> lines = linesOf(path);
    // Two records and then one, with none from the empty append. The count is asserted because the
    // lines below index into the list.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(fieldsOf(lines[0])[6], "GRANT SELECT ON T TO USER BOB");
    EXPECT_EQ(fieldsOf(lines[1])[5], "rolled back");
    EXPECT_EQ(fieldsOf(lines[1])[7], "lost");
    EXPECT_EQ(fieldsOf(lines[2])[1], "apply");
    // The time is UTC in ISO 8601, the same for the records of one append.
    EXPECT_EQ(fieldsOf(lines[0])[0], fieldsOf(lines[1])[0]);
    EXPECT_EQ(fieldsOf(lines[0])[0].back(), 'Z');
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

TEST(AuditLog, AFileThatCannotBeWrittenIsToldAndNothingElseChanges) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A plain file where the log's folder would be.
    QFile blocker(folder.filePath("state"));
    // Opening for writing creates the file, so making a folder of the same name must fail.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AuditLog log(folder.filePath("state/audit.log"));
    EXPECT_FALSE(log.append(Kim, {{"save", "GRANT SELECT ON T TO USER BOB", Outcome::Done, {}}}));
    EXPECT_FALSE(log.errorText().isEmpty());
    EXPECT_TRUE(QFileInfo(folder.filePath("state")).isFile());
}

TEST(AuditLog, TheStandardLogIsInTheProgramsStateFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", folder.path().toUtf8());
    const QString path = AuditLog::defaultPath();
    // This has to run before the variable is put back, since the record is looked for in the file
    // that defaultPath named under the temporary folder.
    record(Kim, {{"save", "GRANT SELECT ON T TO USER BOB", Outcome::Done, {}}});
    qputenv("XDG_STATE_HOME", saved);
    EXPECT_TRUE(path.startsWith(folder.path() + "/")) << path.toStdString();
    EXPECT_TRUE(path.endsWith("/audit.log"));
    EXPECT_EQ(linesOf(path).size(), 1u);
}
