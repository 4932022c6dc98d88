// The grants as SQL in the main window: "Save grants as SQL…" of the whole
// database, of the ticked users and of the selected objects, and the
// pending changes' dialog with Copy and Save, through the real widgets;
// the files are read back.
#include "dialog_answers.h"
#include "window_fixture.h"

#include "db/transaction.h"
#include "mainwin/dialogs/list_dialog.h"
#include "mainwin/status_line.h"
#include "store/script/grant_script.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace wdx::mainwin::test {
namespace {

const QString SaveGrants = QStringLiteral("Save grants as SQL\u2026");
const QString ShowPending = QStringLiteral("Show pending changes as SQL\u2026");

// An unreadable file gives a marker text instead of a failure here, so the comparison at the call
// fails and shows why; an empty file still reads as an empty string.
QString readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    return QString::fromUtf8(file.readAll());
}

// Returns void because ASSERT_TRUE needs it; a failed open ends only this helper, not the test
// that called it. The bytes are on disk at the return, when QFile's destructor closes the file.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class ScriptWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(m_files.isValid());
        openWindow();
        isc4Edit().clear(); // no server check
        connectTo(fixture());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can take the
        // connection for granted.
        ASSERT_TRUE(m_window->database().isConnected()) << qPrintable(errors.join('\n'));
    }

    QString file(const char* name) const { return m_files.filePath(QLatin1String(name)); }

    // The script as a connection of its own reads it from the fixture.
    static QString expectedScript(const store::ScriptFilter& filter) {
        // Declared before the transaction and its scope, so it is destroyed after both.
        db::Connection connection;
        wdx::test::openAsSysdba(connection, fixture());
        db::Transaction t(connection);
        db::TransactionScope scope(t);
        // The window's files are compared with what the store's own generator gives for a filter.
        // That checks the filter chosen and the writing of the file, not the wording of the SQL.
        const auto lines = store::databaseGrantScript(connection, t, filter);
        scope.commit();
        return QString::fromStdString(store::scriptText(lines));
    }

    void saveGrantsFromPopup() { clickPopupEntry(*grid().viewport(), "gridMenu", SaveGrants); }

    // The grid's rows follow the object list, moved down by the fixed rows. A name that is not in
    // the list gives -1, which the callers' check for a row above 0 catches.
    int rowOf(const QString& object) const {
        const auto found = objectList().findItems(object, Qt::MatchExactly);
        return found.isEmpty() ? -1 : objectList().row(found.front()) + DrawGrid::FixedRows;
    }

    // Removed with its contents when the fixture object goes; GoogleTest makes a new one for each
    // test, so the directory listings below see one test's files only.
    QTemporaryDir m_files;
};

TEST_F(ScriptWindowTest, SaveGrantsAsSqlWritesTheScriptOfTheChoiceOverTheFile) {
    chooseUser(QStringLiteral("ALICE"));
    const int orders = rowOf(QStringLiteral("T_ORDERS"));
    ASSERT_GT(orders, 0);
    // With no user ticked, the current cell's row decides the second choice offered, "Grants on
    // T_ORDERS".
    grid().setCurrentCell({1, orders});

    // The whole database, over a longer file that was there: nothing of it stays.
    fileToSave = file("all.sql");
    writeFile(fileToSave, QByteArray(200000, 'x'));
    // An index into the choices offered: 0 is the whole database, and -1 further down cancels.
    choiceAnswer = 0;
    saveGrantsFromPopup();
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    // back() on an empty list is undefined, so both lists are asserted first.
    ASSERT_FALSE(choices.isEmpty());
    ASSERT_FALSE(suggestedNames.isEmpty());
    EXPECT_EQ(choices.back(), (QStringList{QStringLiteral("All grants of the database"),
                                           QStringLiteral("Grants on T_ORDERS")}));
    EXPECT_EQ(suggestedNames.back(), QStringLiteral("privs-grants.sql"));
    EXPECT_EQ(filters.back(), QStringLiteral("*.sql"));
    EXPECT_EQ(readFile(fileToSave), expectedScript({}));
    EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files), QStringList{"all.sql"})
        << "no temporary file is left beside it";
    // The status line counts the statements written.
    const qsizetype statements = readFile(fileToSave).count(QStringLiteral(";\n")) - 1;
    EXPECT_EQ(
        widget<StatusLine>("statusLine").text(),
        QStringLiteral("grants saved as SQL in %1: %2 statements").arg(fileToSave).arg(statements));

    // The ticked users.
    for (const char* user : {"CAROL", "DAVE"})
        userList()
            .findItems(QLatin1String(user), Qt::MatchExactly)
            .front()
            ->setCheckState(Qt::Checked);
    fileToSave = file("users.sql");
    // The ticks put the users' entry at index 1, which pushes the entry for the objects from 1 to
    // 2.
    choiceAnswer = 1;
    saveGrantsFromPopup();
    EXPECT_EQ(choices.back().size(), 3);
    EXPECT_EQ(choices.back()[1], QStringLiteral("Grants to the ticked users (2)"));
    // The filter's first set holds grantees, the second objects; an empty set does not limit, as
    // {} above stands for the whole database.
    EXPECT_EQ(readFile(fileToSave), expectedScript({{"CAROL", "DAVE"}, {}, {}}));
    // A fixed phrase as well, since two equally empty scripts would pass the comparison.
    EXPECT_TRUE(readFile(fileToSave).contains(QStringLiteral("TO USER \"CAROL\"")));

    // The objects of the selected rows.
    const int procedure = rowOf(QStringLiteral("P_ORDER_COUNT"));
    grid().setSelection(GridRect::spanning({1, orders}, {2, procedure}));
    fileToSave = file("objects.sql");
    choiceAnswer = 2;
    saveGrantsFromPopup();
    std::set<std::string> objects;
    // Either object may come first in the list, hence min and max: rows 7 and 4 would give the
    // four names of rows 4 to 7. Subtracting FixedRows undoes what rowOf added.
    for (int row = std::min(orders, procedure); row <= std::max(orders, procedure); ++row)
        objects.insert(objectList().item(row - DrawGrid::FixedRows)->text().toStdString());
    EXPECT_EQ(choices.back()[2],
              QStringLiteral("Grants on the selected objects (%1)").arg(objects.size()));
    // CAROL and DAVE are still ticked, yet the choice of objects is not narrowed to them.
    EXPECT_EQ(readFile(fileToSave), expectedScript({{}, objects, {}}));
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));

    // Cancelled, nothing is asked further.
    const qsizetype asked = suggestedNames.size();
    choiceAnswer = -1;
    saveGrantsFromPopup();
    EXPECT_EQ(suggestedNames.size(), asked);
}

TEST_F(ScriptWindowTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft) {
    writeFile(file("plain"), "not a folder");
    // A path below a plain file cannot be opened whatever the user's rights, so the failure does
    // not depend on permissions.
    fileToSave = file("plain") + QStringLiteral("/grants.sql");
    choiceAnswer = 0;
    saveGrantsFromPopup();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("could not be written")))
        << qPrintable(errors.front());
    EXPECT_TRUE(errors.front().contains(QStringLiteral("Nothing was written")));
    EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files), QStringList{"plain"});
    EXPECT_EQ(readFile(file("plain")), QStringLiteral("not a folder"));
}

// The real dialog: Copy puts the statements on the clipboard, Save writes
// the same text to the file chosen, and the edits stay pending.
TEST_F(ScriptWindowTest, ThePendingChangesDialogCopiesAndSavesTheScript) {
    Prompts prompts = answers();
    // Only this prompt is replaced by the real dialog; the file name still comes from the
    // fixture's answers.
    prompts.showScript = [this](const QString& title, const QString& text, const QStringList& lines,
                                const std::function<void()>& save) {
        showScriptDialog(m_window.get(), title, text, lines, save);
    };
    m_window->setPrompts(prompts);
    chooseUser(QStringLiteral("DAVE"));
    const int orders = rowOf(QStringLiteral("T_ORDERS"));
    // Column 2 is INSERT, which the space bar then grants to DAVE.
    grid().setCurrentCell({2, orders});
    QTest::keyClick(&grid(), Qt::Key_Space);
    ASSERT_EQ(m_store->privList.changeCount(), 1);

    const QString expected = QStringLiteral("GRANT INSERT ON \"T_ORDERS\" TO USER \"DAVE\";\n"
                                            "COMMIT;\n");
    fileToSave = file("pending.sql");
    // Emptied so that text left from earlier cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    bool answered = false;
    // Set up before the click that opens the dialog, as the answer has to come while that click is
    // being handled. The flag proves that it ran; otherwise the checks inside could be skipped
    // unnoticed.
    wdx::test::answerNextDialog([&](QWidget& dialog) {
        answered = true;
        // Compares the full text, mnemonic ampersand and ellipsis included.
        const auto buttonNamed = [&dialog](const QString& text) -> QPushButton* {
            for (QPushButton* b : dialog.findChildren<QPushButton*>())
                if (b->text() == text)
                    return b;
            return nullptr;
        };
        QPushButton* copy = buttonNamed(QStringLiteral("&Copy"));
        QPushButton* save = buttonNamed(QStringLiteral("&Save\u2026"));
        QPushButton* close = buttonNamed(QStringLiteral("Close"));
        if (!copy || !save || !close) {
            ADD_FAILURE() << "Copy, Save and Close are the dialog's buttons";
            // Closed by hand before returning, so that a missing button ends in a failure and not
            // in a dialog left open.
            dialog.close();
            return;
        }
        QTest::mouseClick(copy, Qt::LeftButton);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible()) << "saving leaves the dialog open";
        QTest::mouseClick(close, Qt::LeftButton);
    });
    clickPopupEntry(*grid().viewport(), "gridMenu", ShowPending);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    ASSERT_FALSE(suggestedNames.isEmpty()) << "Save asked for a file";
    EXPECT_EQ(suggestedNames.back(), QStringLiteral("pending-changes.sql"));
    EXPECT_EQ(readFile(fileToSave), expected);
    EXPECT_EQ(m_store->privList.changeCount(), 1) << "saved as SQL, not applied";
}

} // namespace
} // namespace wdx::mainwin::test
