// Editing, saving and cancelling in the main window, driven by mouse and key
// events on its real widgets, against a private copy of the fixture database
// on the tests' server, read back from RDB$USER_PRIVILEGES.
#include "editing_fixture.h"

#include "../store/attachment_probe.h"
#include "../store/unsettled_writers.h"
#include "jobs/session_worker.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QMenu>
#include <QProgressBar>
#include <QToolTip>

#include <map>
#include <tuple>

namespace wdx::mainwin::test {
namespace {

using store::PrivilegeKind;
using Rows = std::set<std::tuple<std::string, std::string, int>>;

TEST_F(EditingWindowTest, EditsReachTheServerByF2AndAReloadShowsThem) {
    openOnCopy();
    chooseUser("DAVE");
    const int orders = rowOf("T_ORDERS");
    const int procedure = rowOf("P_ORDER_COUNT");
    ASSERT_GT(orders, 0);
    EXPECT_FALSE(saveAndCancelEnabled());

    // A double-click grants; the box ticked gives the cell the grant option.
    doubleClickCell({1, orders});
    EXPECT_TRUE(slot("DAVE", "T_ORDERS", PrivilegeKind::Select).granted);
    EXPECT_TRUE(saveAndCancelEnabled());
    QTest::mouseClick(&widget<QCheckBox>("grantOptionCheckBox"), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_TRUE(slot("DAVE", "T_ORDERS", PrivilegeKind::Select).grantOption);
    // The space bar toggles the current cell as a double-click does.
    clickCell({3, orders});
    QTest::keyClick(&grid(), Qt::Key_Space);
    EXPECT_TRUE(slot("DAVE", "T_ORDERS", PrivilegeKind::Update).granted);
    EXPECT_TRUE(slot("DAVE", "T_ORDERS", PrivilegeKind::Update).grantOption) << "the box is ticked";
    // Unticked, the box takes the option from the selection, U alone now;
    // then F5 grants the dragged selection, here X of the procedure only.
    QTest::mouseClick(&widget<QCheckBox>("grantOptionCheckBox"), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_FALSE(slot("DAVE", "T_ORDERS", PrivilegeKind::Update).grantOption);
    EXPECT_TRUE(slot("DAVE", "T_ORDERS", PrivilegeKind::Select).grantOption);
    dragCells({5, procedure}, {6, procedure});
    key(Qt::Key_F5);
    EXPECT_TRUE(slot("DAVE", "P_ORDER_COUNT", PrivilegeKind::Execute).granted);
    EXPECT_FALSE(slot("DAVE", "P_ORDER_COUNT", PrivilegeKind::Reference).granted);
    EXPECT_EQ(pending(), 3);

    key(Qt::Key_F2);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    EXPECT_TRUE(lists.isEmpty()) << qPrintable(lists.join('\n'));
    EXPECT_EQ(pending(), 0);
    EXPECT_FALSE(saveAndCancelEnabled());
    EXPECT_TRUE(widget<QWidget>("workStrip").isHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (std::set<std::tuple<std::string, std::string, int>>{
                                            {"S", "SYSDBA", 1}, {"U", "SYSDBA", 0}}));
    EXPECT_EQ(rows("DAVE", "P_ORDER_COUNT"),
              (std::set<std::tuple<std::string, std::string, int>>{{"X", "SYSDBA", 0}}));
    // F2 does nothing until the next edit.
    key(Qt::Key_F2);
    EXPECT_TRUE(lists.isEmpty());

    // What a new load reads equals what the window held after the save.
    const auto saved = matrix();
    key(Qt::Key_F4);
    key(Qt::Key_F3);
    ASSERT_TRUE(m_window->database().isConnected());
    EXPECT_EQ(matrix(), saved);
}

TEST_F(EditingWindowTest, ColumnButtonsSelectAndF6RevokesForTickedUsers) {
    openOnCopy();
    chooseUser("ALICE");
    tickUser("CAROL");
    tickUser("SYSDBA");
    const int orders = rowOf("T_ORDERS");
    const int last = grid().rowCount() - 1;

    click("insertColumnButton"); // column I
    EXPECT_EQ(grid().selection(), (GridRect{2, 1, 2, last}));
    EXPECT_EQ(grid().currentCell(), (GridCoord{2, last}));
    // CAROL's INSERT on T_ORDERS is BOB's grant, which SYSDBA may revoke.
    key(Qt::Key_F6);
    EXPECT_FALSE(slot("CAROL", "T_ORDERS", PrivilegeKind::Insert).granted);
    EXPECT_EQ(pending(), 1);
    EXPECT_TRUE(saveAndCancelEnabled());
    key(Qt::Key_F7);

    // Select all and the popup's grant: every relation in S to R and every
    // procedure in X, for ALICE and CAROL, never for SYSDBA.
    const auto sysdbaSlots = [this] {
        auto all = matrix();
        std::erase_if(all, [](const auto& entry) { return std::get<0>(entry.first) != "SYSDBA"; });
        return all;
    };
    const auto sysdbaBefore = sysdbaSlots();
    key(Qt::Key_A, Qt::ControlModifier);
    auto& menu = widget<QMenu>("gridMenu");
    ASSERT_GE(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("Grant selected"));
    menu.actions()[0]->trigger();
    EXPECT_TRUE(slot("ALICE", "T_UNGRANTED", PrivilegeKind::Delete).granted);
    EXPECT_TRUE(slot("CAROL", "T_UNGRANTED", PrivilegeKind::Reference).granted);
    EXPECT_TRUE(slot("CAROL", "P_ORDER_COUNT", PrivilegeKind::Execute).granted);
    EXPECT_FALSE(slot("CAROL", "P_ORDER_COUNT", PrivilegeKind::Select).granted);
    EXPECT_EQ(sysdbaSlots(), sysdbaBefore);
    EXPECT_FALSE(slot("CAROL", "R_CLERK", PrivilegeKind::Select).granted) << "a role is read-only";
    EXPECT_TRUE(saveAndCancelEnabled());

    // F7 puts everything back, grantors too.
    key(Qt::Key_F7);
    EXPECT_EQ(pending(), 0);
    EXPECT_FALSE(saveAndCancelEnabled());
    EXPECT_FALSE(slot("ALICE", "T_UNGRANTED", PrivilegeKind::Delete).granted);
    EXPECT_TRUE(slot("ALICE", "T_UNGRANTED", PrivilegeKind::Delete).grantor.empty());
    EXPECT_TRUE(slot("CAROL", "T_ORDERS", PrivilegeKind::Insert).granted);
    EXPECT_GT(orders, 0);
}

TEST_F(EditingWindowTest, AGranteeTheSaveReadsBackJoinsTheUserList) {
    openOnCopy();
    chooseUser("DAVE");
    // Another administrator grants to a new grantee meanwhile.
    runAsSysdba("GRANT SELECT ON T_ORDERS TO NEWBIE");
    ASSERT_TRUE(userList().findItems(QStringLiteral("NEWBIE"), Qt::MatchExactly).isEmpty());
    doubleClickCell({2, rowOf("T_ORDERS")});
    key(Qt::Key_F2);
    ASSERT_EQ(pending(), 0) << qPrintable(errors.join('\n'));

    const auto newbie = userList().findItems(QStringLiteral("NEWBIE"), Qt::MatchExactly);
    ASSERT_EQ(newbie.size(), 1);
    EXPECT_EQ(newbie.front()->checkState(), Qt::Unchecked);
    EXPECT_EQ(m_window->currentUser(), QStringLiteral("DAVE")) << "the selection stays";
    EXPECT_TRUE(slot("NEWBIE", "T_ORDERS", PrivilegeKind::Select).granted);
    EXPECT_TRUE(m_store->privList.hasGrantee({"NEWBIE"}));

    // By object the grid's rows are the list's entries.
    key(Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(grid().rowCount(), userList().count() + 1);
}

TEST_F(EditingWindowTest, ARefusedSlotIsListedAndStaysPending) {
    openOnCopy();
    chooseUser("DAVE");
    doubleClickCell({1, rowOf("T_UNGRANTED")});
    doubleClickCell({2, rowOf("T_ORDERS")});
    runAsSysdba("drop table T_UNGRANTED");

    key(Qt::Key_F2);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
    ASSERT_EQ(lists.size(), 1);
    ASSERT_EQ(listLines.back().size(), 1);
    EXPECT_TRUE(listLines.back().front().startsWith("SELECT on T_UNGRANTED for DAVE: "))
        << qPrintable(listLines.back().front());
    EXPECT_EQ(pending(), 1);
    EXPECT_TRUE(saveAndCancelEnabled()) << "the refused edit is still pending";
    EXPECT_TRUE(slot("DAVE", "T_UNGRANTED", PrivilegeKind::Select).granted);
    EXPECT_EQ(rows("DAVE", "T_ORDERS"),
              (std::set<std::tuple<std::string, std::string, int>>{{"I", "SYSDBA", 0}}));
}

// ALICE passed her SELECT on T_ORDERS on to CAROL: revoking ALICE's takes
// CAROL's grant by ALICE with it.
TEST_F(EditingWindowTest, TheChainIsShownBeforeSavingAndNoWritesNothing) {
    openOnCopy();
    chooseUser("ALICE");
    doubleClickCell({1, rowOf("T_ORDERS")});
    ASSERT_FALSE(slot("ALICE", "T_ORDERS", PrivilegeKind::Select).granted);
    const auto before = wdx::test::readPrivilegeRows(copy.path());

    confirmListAnswer = false;
    key(Qt::Key_F2);
    ASSERT_EQ(listQuestions.size(), 1);
    EXPECT_EQ(listLines.back(), QStringList{"SELECT on T_ORDERS for CAROL, granted by ALICE"});
    EXPECT_EQ(wdx::test::readPrivilegeRows(copy.path()), before);
    EXPECT_EQ(pending(), 1);
    EXPECT_TRUE(saveAndCancelEnabled());
    EXPECT_TRUE(widget<QWidget>("workStrip").isHidden());

    confirmListAnswer = true;
    key(Qt::Key_F2);
    EXPECT_EQ(listQuestions.size(), 2);
    EXPECT_EQ(pending(), 0);
    EXPECT_TRUE(rows("ALICE", "T_ORDERS").empty());
    EXPECT_EQ(rows("CAROL", "T_ORDERS"), (std::set<std::tuple<std::string, std::string, int>>{
                                             {"S", "BOB", 0}, {"I", "BOB", 1}}));
    EXPECT_EQ(slot("CAROL", "T_ORDERS", PrivilegeKind::Select).grantor, "BOB");
}

// A role named at the login is the server's: CURRENT_ROLE, whatever its case.
TEST_F(EditingWindowTest, TheStatusTellsTheRoleAsTheServerGrantsIt) {
    runAsSysdba("GRANT R_CLERK TO ALICE");
    openWindow();
    isc4Edit().clear();
    // The role as typed at login, in small letters.
    const db::LoginPrompt alice = wdx::test::loginAs("alice", wdx::test::sysdbaPassword());
    m_window->setLoginPrompt([alice](db::LoginRequest& request) {
        request.roleName = "r_clerk";
        return alice(request);
    });
    connectTo(copy.path());
    ASSERT_TRUE(m_window->database().isConnected()) << qPrintable(errors.join('\n'));
    EXPECT_EQ(m_store->login.role, "R_CLERK");
    EXPECT_EQ(button("connectionStatus").hint(),
              QStringLiteral("connected as ALICE with the role R_CLERK"));
}

// ALICE and BOB both granted CAROL's SELECT on T_ORDERS; the grid shows one
// grantor, the revoke takes both rows: the other one is asked about first.
TEST_F(EditingWindowTest, ARevokeOfASlotOfSeveralGrantorsShowsTheOthersRowsFirst) {
    openOnCopy();
    chooseUser("CAROL");
    ASSERT_EQ(slot("CAROL", "T_ORDERS", PrivilegeKind::Select).grantor, "ALICE");
    doubleClickCell({1, rowOf("T_ORDERS")});
    ASSERT_FALSE(slot("CAROL", "T_ORDERS", PrivilegeKind::Select).granted);
    const auto before = wdx::test::readPrivilegeRows(copy.path());

    confirmListAnswer = false;
    key(Qt::Key_F2);
    ASSERT_EQ(listQuestions.size(), 1);
    EXPECT_TRUE(listQuestions[0].contains(QStringLiteral("other grantors")))
        << qPrintable(listQuestions[0]);
    EXPECT_EQ(listLines.back(), QStringList{"SELECT on T_ORDERS for CAROL, granted by BOB"});
    EXPECT_EQ(wdx::test::readPrivilegeRows(copy.path()), before) << "no means nothing is written";
    EXPECT_EQ(pending(), 1);

    confirmListAnswer = true;
    key(Qt::Key_F2);
    EXPECT_EQ(listQuestions.size(), 2);
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(rows("CAROL", "T_ORDERS"), (Rows{{"I", "BOB", 1}}));
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join('\n'));
}

TEST_F(EditingWindowTest, ASaveThatFailsShowsTheErrorAndKeepsTheEdits) {
    openOnCopy();
    chooseUser("DAVE");
    doubleClickCell({2, rowOf("T_ORDERS")});
    key(Qt::Key_F4); // the edits stay in the store
    EXPECT_TRUE(saveAndCancelEnabled());
    key(Qt::Key_F2);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(pending(), 1);
    EXPECT_TRUE(saveAndCancelEnabled());
    EXPECT_TRUE(widget<QWidget>("workStrip").isHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Another session commits a change to the privileges read before every
// commit of the save: F2 gives up after its walks and says so.
TEST_F(EditingWindowTest, ASaveWhoseRecheckNeverHoldsGivesUpWithTheMessage) {
    openOnCopy();
    chooseUser("DAVE");
    doubleClickCell({2, rowOf("T_ORDERS")});
    const Rows before = rows("DAVE", "T_ORDERS");
    wdx::test::Unsettled unsettled;
    m_store->writers = unsettled.writers();

    key(Qt::Key_F2);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().startsWith("Other sessions kept changing these privileges while "
                                          "saving. Nothing was saved; save again."))
        << qPrintable(errors.front());
    EXPECT_EQ(unsettled.rechecks, store::MostWalks);
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), before);
    EXPECT_EQ(pending(), 1);
    EXPECT_TRUE(saveAndCancelEnabled());
    EXPECT_TRUE(m_window->database().isConnected()) << "no connection was lost";
    EXPECT_TRUE(widget<QWidget>("workStrip").isHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(EditingWindowTest, PendingEditsAreNotDroppedWithoutAsking) {
    {
        const auto key = paths::openSettingsKey();
        key->writeString(QStringLiteral("DB_PATHS_0"), QString::fromStdString(fixture()));
        key->close();
    }
    openOnCopy();
    chooseUser("DAVE");
    doubleClickCell({2, rowOf("T_ORDERS")});

    // Closing: cancel keeps the window and the edit.
    pendingAnswer = PendingEditsAnswer::Cancel;
    EXPECT_FALSE(m_window->close());
    EXPECT_EQ(pendingQuestions, QList<int>{1});
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(pending(), 1);

    // Loading another database (here a recent path): cancel loads nothing.
    auto& recent = widget<QComboBox>("databaseRecentList");
    const int other = recent.findText(QString::fromStdString(fixture()));
    ASSERT_GE(other, 0);
    recent.setCurrentIndex(other);
    emit recent.activated(other);
    EXPECT_EQ(pendingQuestions.size(), 2);
    EXPECT_TRUE(m_window->database().isConnected());
    EXPECT_EQ(m_window->database().databaseName(), copy.path());
    EXPECT_EQ(pending(), 1);

    // Save, then close.
    pendingAnswer = PendingEditsAnswer::Save;
    EXPECT_TRUE(m_window->close());
    EXPECT_EQ(rows("DAVE", "T_ORDERS"),
              (std::set<std::tuple<std::string, std::string, int>>{{"I", "SYSDBA", 0}}));
}

TEST_F(EditingWindowTest, DiscardDropsTheEditsAndGoesOn) {
    openOnCopy();
    chooseUser("DAVE");
    doubleClickCell({2, rowOf("T_ORDERS")});
    pendingAnswer = PendingEditsAnswer::Discard;
    key(Qt::Key_F4);
    connectTo(fixture()); // another database
    EXPECT_EQ(pendingQuestions, QList<int>{1});
    EXPECT_TRUE(m_window->database().isConnected());
    EXPECT_EQ(pending(), 0);
    EXPECT_FALSE(saveAndCancelEnabled());
    EXPECT_TRUE(rows("DAVE", "T_ORDERS").empty());
}

// The server cuts the window's attachment: the window is disconnected at the
// first failure it meets, the edits stay, and a connect to the same database
// brings them back onto what it holds then, to be saved from there.
TEST_F(EditingWindowTest, ALostConnectionDisconnectsAtOnceAndTheEditsSurviveAReconnect) {
    openOnCopy();
    chooseUser("DAVE");
    doubleClickCell({2, rowOf("T_ORDERS")});    // INSERT
    doubleClickCell({4, rowOf("T_ORDERS")});    // DELETE, granted meanwhile by another
    doubleClickCell({1, rowOf("T_UNGRANTED")}); // SELECT, its table dropped meanwhile
    ASSERT_EQ(pending(), 3);
    const int loginsBefore = logins;
    // The connection is the test's own once the read ahead has ended.
    m_window->worker().waitForQuiet();
    wdx::test::killAttachment(copy.path(), wdx::test::attachmentId(m_window->database()));

    key(Qt::Key_F2);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("connection to the database was lost")))
        << qPrintable(errors[0]);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("(F3)"))) << qPrintable(errors[0]);
    EXPECT_FALSE(m_window->database().isConnected());
    EXPECT_EQ(status(), QStringLiteral("inactive"));
    EXPECT_TRUE(button("connectButton").isEnabled());
    EXPECT_FALSE(button("disconnectButton").isEnabled())
        << "nothing left to disconnect or ask about";
    EXPECT_FALSE(pathEdit().isReadOnly());
    EXPECT_EQ(userList().count(), 0);
    EXPECT_EQ(pending(), 3);
    EXPECT_TRUE(saveAndCancelEnabled());

    // F2 now says what to do instead of trying.
    key(Qt::Key_F2);
    ASSERT_EQ(errors.size(), 2);
    EXPECT_TRUE(errors[1].contains(QStringLiteral("(F3)"))) << qPrintable(errors[1]);
    EXPECT_EQ(logins, loginsBefore);

    runAsSysdba("drop table T_UNGRANTED");
    runAsSysdba("GRANT DELETE ON T_ORDERS TO DAVE");
    key(Qt::Key_F3);
    ASSERT_TRUE(m_window->database().isConnected()) << qPrintable(errors.join('\n'));
    EXPECT_TRUE(pendingQuestions.isEmpty()) << "the same database: nothing to ask";
    EXPECT_EQ(logins, loginsBefore + 1);
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(listLines.back(),
              QStringList{"SELECT on T_UNGRANTED for DAVE: the relation T_UNGRANTED is no longer "
                          "in the database"});
    EXPECT_EQ(pending(), 1) << "DELETE is granted already";
    EXPECT_TRUE(slot("DAVE", "T_ORDERS", PrivilegeKind::Insert).granted);
    EXPECT_TRUE(saveAndCancelEnabled());

    key(Qt::Key_F2);
    EXPECT_EQ(errors.size(), 2) << qPrintable(errors.join('\n'));
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (Rows{{"I", "SYSDBA", 0}, {"D", "SYSDBA", 0}}));
}

// Before the edits of a lost connection would be dropped, Cancel changes
// nothing and Save opens their database again first, then saves.
TEST_F(EditingWindowTest, AfterALossThePromptsCancelKeepsAllAndItsSaveReconnectsFirst) {
    openOnCopy();
    chooseUser("DAVE");
    doubleClickCell({2, rowOf("T_ORDERS")});
    // The connection is the test's own once the read ahead has ended.
    m_window->worker().waitForQuiet();
    wdx::test::killAttachment(copy.path(), wdx::test::attachmentId(m_window->database()));
    const QList<QAction*> actions = widget<QMenu>("gridMenu").actions();
    const auto preview = std::find_if(actions.begin(), actions.end(), [](const QAction* a) {
        return a->text().startsWith(QStringLiteral("Show pending changes as SQL"));
    });
    ASSERT_NE(preview, actions.end());
    (*preview)->trigger(); // the preview meets the loss
    ASSERT_EQ(errors.size(), 1);
    ASSERT_FALSE(m_window->database().isConnected());
    const int loginsBefore = logins;

    pendingAnswer = PendingEditsAnswer::Cancel;
    connectTo(fixture()); // another database
    EXPECT_EQ(pendingQuestions, QList<int>{1});
    EXPECT_EQ(logins, loginsBefore);
    EXPECT_FALSE(m_window->database().isConnected());
    EXPECT_EQ(status(), QStringLiteral("inactive"));
    EXPECT_EQ(pending(), 1);

    pendingAnswer = PendingEditsAnswer::Save;
    EXPECT_TRUE(m_window->close());
    EXPECT_EQ(pendingQuestions.size(), 2);
    EXPECT_EQ(logins, loginsBefore + 1);
    EXPECT_EQ(loginDatabase, copy.path());
    EXPECT_EQ(errors.size(), 1) << qPrintable(errors.join('\n'));
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(rows("DAVE", "T_ORDERS"), (Rows{{"I", "SYSDBA", 0}}));
}

// A connect whose load fails (here the server cuts the attachment once it is
// open, before the load) closes what it opened: the window ends disconnected
// with empty lists, and the store keeps what it held, edits included.
TEST_F(EditingWindowTest, AConnectWhoseLoadFailsClosesWhatItOpenedAndKeepsTheStore) {
    MainWindow& window = openWindow();
    isc4Edit().clear();
    bool cut = true;
    // The open puts the path into the recent list before the load runs.
    QObject::connect(widget<QComboBox>("databaseRecentList").model(),
                     &QAbstractItemModel::rowsInserted, &window, [&] {
                         if (std::exchange(cut, false))
                             wdx::test::killAttachment(copy.path(),
                                                       wdx::test::attachmentId(window.database()));
                     });
    connectTo(copy.path());
    ASSERT_FALSE(cut);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(window.database().isConnected()) << "the first connect leaves nothing open";
    EXPECT_EQ(status(), QStringLiteral("inactive"));
    EXPECT_EQ(objectList().count(), 0);
    EXPECT_EQ(userList().count(), 0);
    EXPECT_TRUE(m_store->privList.grantees().empty());

    key(Qt::Key_F3);
    ASSERT_TRUE(window.database().isConnected()) << qPrintable(errors.join('\n'));
    chooseUser("DAVE");
    doubleClickCell({2, rowOf("T_ORDERS")});
    const Matrix held = matrix();
    const std::size_t grantees = m_store->privList.grantees().size();
    key(Qt::Key_F4);
    cut = true;
    key(Qt::Key_F3);
    ASSERT_FALSE(cut);
    EXPECT_EQ(errors.size(), 2);
    EXPECT_FALSE(window.database().isConnected());
    EXPECT_EQ(status(), QStringLiteral("inactive"));
    EXPECT_EQ(userList().count(), 0);
    EXPECT_EQ(m_store->privList.grantees().size(), grantees);
    EXPECT_EQ(matrix(), held) << "the store as it was, its edit included";
    EXPECT_EQ(pending(), 1);

    key(Qt::Key_F3);
    ASSERT_TRUE(window.database().isConnected()) << qPrintable(errors.join('\n'));
    EXPECT_EQ(matrix(), held);
    EXPECT_EQ(pending(), 1);
}

TEST_F(EditingWindowTest, ThePreviewAndTheToolTipTellWhatTheSaveWillDo) {
    openOnCopy();
    chooseUser("DAVE");
    doubleClickCell({2, rowOf("T_ORDERS")});
    const QList<QAction*> actions = widget<QMenu>("gridMenu").actions();
    const auto preview = std::find_if(actions.begin(), actions.end(), [](const QAction* a) {
        return a->text().startsWith(QStringLiteral("Show pending changes as SQL"));
    });
    ASSERT_NE(preview, actions.end());
    (*preview)->trigger();
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(listLines.back(),
              (QStringList{R"(GRANT INSERT ON "T_ORDERS" TO USER "DAVE";)", "COMMIT;"}));
    EXPECT_EQ(pending(), 1) << "the preview writes nothing";

    // ERIN holds UPDATE on two columns of T_ORDERS only.
    chooseUser("ERIN");
    const GridCoord cell{3, rowOf("T_ORDERS")};
    const QPoint at = centreOf(cell);
    QHelpEvent help(QEvent::ToolTip, at, grid().viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid().viewport(), &help);
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("on the columns NOTE, QTY only")))
        << qPrintable(QToolTip::text());
    QToolTip::hideText();
}

} // namespace
} // namespace wdx::mainwin::test
