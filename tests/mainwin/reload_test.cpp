// Reloading the open database (Ctrl+R) on the main window's real widgets,
// against a private copy of the fixture: what other sessions changed comes
// in, the pending edits, the current user and the ticks stay, and no login
// is asked; without a connection nothing is reloaded, and it says so.
#include "editing_fixture.h"

#include "mainwin/status_line.h"

namespace wdx::mainwin::test {
namespace {

using store::PrivilegeKind;

class ReloadTest : public EditingWindowTest {
protected:
    StatusNote note() const { return widget<StatusLine>("statusLine").note(); }
    void reload() { key(Qt::Key_R, Qt::ControlModifier); }
};

TEST_F(ReloadTest, ReadsWhatOthersChangedKeepingEditsCurrentUserAndTicksWithoutALogin) {
    openOnCopy();
    const int loginsBefore = logins;
    chooseUser(QStringLiteral("DAVE"));
    doubleClickCell({1, rowOf(QStringLiteral("T_ORDERS"))});
    ASSERT_EQ(pending(), 1);
    // Ticked after the edit, which would else reach BOB too.
    tickUser(QStringLiteral("BOB"));
    // Another session grants meanwhile.
    runAsSysdba("GRANT INSERT ON T_ORDERS TO USER DAVE");
    runAsSysdba("GRANT SELECT ON T_UNGRANTED TO USER NEWCOMER");
    EXPECT_FALSE(slot("DAVE", "T_ORDERS", PrivilegeKind::Insert).granted);

    reload();
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    EXPECT_EQ(logins, loginsBefore) << "a reload of the open database asks no login";
    EXPECT_TRUE(slot("DAVE", "T_ORDERS", PrivilegeKind::Insert).granted);
    EXPECT_EQ(pending(), 1);
    EXPECT_TRUE(slot("DAVE", "T_ORDERS", PrivilegeKind::Select).granted);
    EXPECT_TRUE(saveAndCancelEnabled());
    EXPECT_EQ(m_window->currentUser(), QStringLiteral("DAVE"));
    EXPECT_EQ(userList().findItems(QStringLiteral("BOB"), Qt::MatchExactly).front()->checkState(),
              Qt::Checked);
    EXPECT_EQ(userList().findItems(QStringLiteral("NEWCOMER"), Qt::MatchExactly).size(), 1);
    EXPECT_EQ(note(), (StatusNote{QStringLiteral("reloaded from the database, 1 change kept"),
                                  NoteKind::Done}));

    // The edit another session made meanwhile is no edit any more.
    runAsSysdba("GRANT SELECT ON T_ORDERS TO USER DAVE");
    reload();
    EXPECT_EQ(pending(), 0);
    EXPECT_FALSE(saveAndCancelEnabled());
    EXPECT_EQ(note().text, QStringLiteral("reloaded from the database"));

    key(Qt::Key_F4);
    reload();
    EXPECT_EQ(logins, loginsBefore);
    EXPECT_FALSE(m_window->database().isConnected());
    EXPECT_EQ(note(), (StatusNote{QStringLiteral("nothing reloaded: the database is not "
                                                 "connected (F3 connects)"),
                                  NoteKind::Refused}));
}

} // namespace
} // namespace wdx::mainwin::test
