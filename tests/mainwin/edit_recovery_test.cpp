// The recovery file of pending edits: its text read back as written, and in
// the main window on a copy of the fixture, the file following the edits
// until they are cancelled, and an earlier run's edits offered at the next
// connect: restored (with what no longer applies listed), kept or dropped.
#include "editing_fixture.h"

#include "mainwin/edit_recovery.h"
#include "mainwin/pending_sql.h"
#include "mainwin/recovery_text.h"
#include "store/write/write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace wdx::mainwin::test {
namespace {

using store::ObjectType;
using store::PrivilegeKind;

store::PendingEdit edit(std::string grantee, ObjectType granteeType, std::string object,
                        ObjectType objectType, PrivilegeKind kind, bool granted, bool option,
                        store::ColumnGrants columns = {}) {
    return {{{std::move(grantee), granteeType}, {std::move(object), objectType}, kind, {}},
            granted,
            option,
            std::move(columns)};
}

RecoveryContent someContent() {
    return {QStringLiteral("127.0.0.1/3057:/data/a \"b\".fdb"),
            QStringLiteral("SYSDBA"),
            QDateTime(QDate(2026, 12, 30), QTime(17, 5, 1, 250), Qt::UTC),
            {edit("DAVE", ObjectType::User, "T_ORDERS", ObjectType::Relation, PrivilegeKind::Select,
                  true, true),
             edit("Mary \"Ann\"\nline", ObjectType::User, "P_X", ObjectType::Procedure,
                  PrivilegeKind::Execute, false, false),
             edit("R_CLERK", ObjectType::Role, "T_ORDERS", ObjectType::Relation,
                  PrivilegeKind::Update, true, false, {{"NOTE", false}, {"QTY", true}}),
             edit("ALICE", ObjectType::User, "R_CLERK", ObjectType::Role, PrivilegeKind::Member,
                  true, true)}};
}

QString readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeFile(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

TEST(RecoveryText, ReadsBackWhatItWroteAndIsAScriptWithTheSql) {
    const RecoveryContent content = someContent();
    const QStringList sql{QStringLiteral("GRANT SELECT ON \"T_ORDERS\" TO USER \"DAVE\";"),
                          QStringLiteral("COMMIT;")};
    const QString text = recoveryText(content, sql, {});
    for (const QString& line : sql)
        EXPECT_TRUE(text.contains(u'\n' + line + u'\n')) << qPrintable(line);
    // Every line is SQL or a comment: the file runs in isql as it is.
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.startsWith(QStringLiteral("--")) || sql.contains(line))
            << qPrintable(line);

    const std::optional<RecoveryContent> back = parseRecoveryText(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->database, content.database);
    EXPECT_EQ(back->user, content.user);
    EXPECT_EQ(back->written, content.written);
    EXPECT_EQ(back->edits, content.edits);

    // Without SQL it says why, and reads back the same.
    const QString unplanned = recoveryText(content, {}, QStringLiteral("not\nconnected"));
    EXPECT_TRUE(unplanned.contains(QStringLiteral("-- Not planned as SQL: not connected\n")));
    ASSERT_TRUE(parseRecoveryText(unplanned).has_value());
    EXPECT_EQ(parseRecoveryText(unplanned)->edits, content.edits);
}

TEST(RecoveryText, RefusesWhatIsNotAWholeRecoveryFile) {
    const QString text = recoveryText(someContent(), {}, QStringLiteral("none"));
    QStringList lines = text.split(u'\n');
    lines.removeAt(lines.size() - 2); // the last edit: a file cut short
    const QString unknownFormat =
        QString(text).replace(QStringLiteral("\"format\":1"), QStringLiteral("\"format\":9"));
    const QString badKind =
        QString(text).replace(QStringLiteral("\"kind\":\"X\""), QStringLiteral("\"kind\":\"?\""));
    for (const QString& bad :
         {lines.join(u'\n'), unknownFormat, badKind, QString(),
          QStringLiteral("GRANT SELECT ON T TO U;\n"), text.left(text.size() - 20)})
        EXPECT_FALSE(parseRecoveryText(bad).has_value()) << qPrintable(bad);
}

class EditRecoveryWindowTest : public EditingWindowTest {
protected:
    EditRecovery& recovery() { return m_window->editRecovery(); }
    // Edits DAVE's SELECT on T_ORDERS and waits for its file.
    QString editAndWaitForFile() {
        chooseUser(QStringLiteral("DAVE"));
        doubleClickCell({1, rowOf(QStringLiteral("T_ORDERS"))});
        EXPECT_EQ(pending(), 1);
        QTest::qWait(20);
        const QString path = recovery().filePath();
        EXPECT_TRUE(QFile::exists(path)) << qPrintable(path);
        return path;
    }
};

TEST_F(EditRecoveryWindowTest, TheFileFollowsTheEditsWithTheirSqlUntilTheyAreCancelled) {
    openOnCopy();
    const QString path = editAndWaitForFile();
    std::optional<RecoveryContent> content = parseRecoveryText(readFile(path));
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(content->database, QString::fromStdString(copy.path()));
    EXPECT_EQ(content->user, QStringLiteral("SYSDBA"));
    EXPECT_EQ(content->edits, store::pendingEditsOf(m_store->privList));
    EXPECT_FALSE(QFileInfo(path).permissions() & QFileDevice::ReadOther);

    // A moment later the SQL a save would run is there, as the preview shows it.
    const QStringList sql = pendingChangesSql(store::planChanges(*m_store));
    ASSERT_TRUE(QTest::qWaitFor([&] { return readFile(path).contains(sql.front()); }, 5000))
        << qPrintable(readFile(path));
    EXPECT_TRUE(readFile(path).contains(sql.join(u'\n')));

    // Another edit is in at once; undone by cancel, the file goes.
    doubleClickCell({2, rowOf(QStringLiteral("T_ORDERS"))});
    QTest::qWait(20);
    content = parseRecoveryText(readFile(path));
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(content->edits.size(), 2u);
    key(Qt::Key_F7);
    QTest::qWait(20);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(EditRecovery::folder()).entryList(QDir::Files).isEmpty());
}

// What becomes of an earlier run's file at the next connect, by the answer.
struct Offered {
    int answer;
    int pendingAfter;
    bool fileStays;
};

std::string answerName(const ::testing::TestParamInfo<Offered>& offered) {
    static const char* const names[] = {"Cancelled", "Restored", "Kept", "Dropped"};
    return names[offered.param.answer + 1];
}

class EarlierRunTest : public EditRecoveryWindowTest,
                       public ::testing::WithParamInterface<Offered> {};

TEST_P(EarlierRunTest, ItsEditsAreOfferedAtTheNextConnect) {
    openOnCopy();
    const QString ownPath = editAndWaitForFile();
    // The file as an earlier run left it, with an edit on an object dropped since.
    std::optional<RecoveryContent> content = parseRecoveryText(readFile(ownPath));
    ASSERT_TRUE(content.has_value());
    content->edits.push_back(edit("DAVE", ObjectType::User, "T_GONE", ObjectType::Relation,
                                  PrivilegeKind::Select, true, false));
    const QString earlier = QFileInfo(ownPath).path() + u'/' +
                            QFileInfo(ownPath).fileName().section(u'-', 0, 0) +
                            QStringLiteral("-20261230T000000000-1.sql");
    writeFile(earlier, recoveryText(*content, {}, QStringLiteral("killed")));
    key(Qt::Key_F7);
    closeWindow();

    openWindow();
    isc4Edit().clear();
    choiceAnswer = GetParam().answer;
    connectTo(copy.path());
    ASSERT_TRUE(m_window->database().isConnected()) << qPrintable(errors.join('\n'));
    ASSERT_EQ(choices.size(), 1);
    EXPECT_EQ(choices.front(), (QStringList{QStringLiteral("Restore them"),
                                            QStringLiteral("Keep the file for later"),
                                            QStringLiteral("Drop the file")}));
    EXPECT_TRUE(questions.back().contains(QStringLiteral("2 changes")))
        << qPrintable(questions.back());
    EXPECT_EQ(pending(), GetParam().pendingAfter);
    EXPECT_EQ(QFile::exists(earlier), GetParam().fileStays);
    if (GetParam().answer == 0) {
        EXPECT_TRUE(slot("DAVE", "T_ORDERS", PrivilegeKind::Select).granted);
        EXPECT_TRUE(saveAndCancelEnabled());
        ASSERT_FALSE(listLines.isEmpty());
        EXPECT_EQ(listLines.back().size(), 1);
        EXPECT_TRUE(listLines.back().join(u'\n').contains(QStringLiteral("T_GONE")));
        // Now this run's edits, in this run's file.
        QTest::qWait(20);
        ASSERT_TRUE(QFile::exists(recovery().filePath()));
        EXPECT_EQ(parseRecoveryText(readFile(recovery().filePath()))->edits,
                  store::pendingEditsOf(m_store->privList));
    } else {
        EXPECT_TRUE(listLines.isEmpty());
    }
    // A reconnect of the same run carries its edits without asking again.
    key(Qt::Key_F4);
    connectTo(copy.path());
    EXPECT_EQ(choices.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, EarlierRunTest,
                         ::testing::Values(Offered{0, 1, false}, Offered{1, 0, true},
                                           Offered{2, 0, false}, Offered{-1, 0, true}),
                         answerName);

} // namespace
} // namespace wdx::mainwin::test
