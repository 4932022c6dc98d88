// The user editor dialog driven with Qt Test events on its real widgets,
// against both kinds of security database on the real server.
#include "accounts/account_store.h"
#include "accounts/password_hash.h"
#include "controls/decorated_button.h"
#include "controls/decorated_panel.h"
#include "controls/decorated_shadow.h"
#include "db/connection.h"
#include "db/transaction.h"
#include "security_fixture.h"
#include "support/freed_blocks.h"
#include "support/typing.h"
#include "user_editor/drop_down_combo.h"
#include "user_editor/user_editor.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cctype>
#include <functional>
#include <utility>

#include <unistd.h>

using namespace wdx;
using namespace wdx::accounts::test;
using user_editor::DropDownCombo;
using user_editor::UserEditor;

namespace {

// Drives the user editor by key presses and mouse clicks and then reads the stored account back
// through the fixture's helpers. Most tests use Editor, which shows the dialog without a modal
// loop and plays the part of editUser in starting and committing the transaction; the others call
// editUser itself through runEditUser. In both, MessageBoxes answers boxes from a timer and keeps
// their texts, and a text that no test takes is a failure. Saved data has to be committed before
// the helpers can see it, so the tests look at the tables after the dialog has closed or the
// Editor has gone.
const QString elevenBlanks = QStringLiteral("           ");

// Answers every message box that comes up while it lives with its OK
// button, a question with `reply`, noting the texts.
class MessageBoxes {
public:
    // A message box runs an event loop of its own and blocks the code that opened it. The timer
    // still fires inside that loop, so the box is answered within the test's own call, such as
    // Editor::save().
    MessageBoxes() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start(5);
    }
    QStringList texts;
    // Empties the list as it returns it. A test that expects a message has to take it, since
    // Editor's destructor fails on whatever is left.
    QStringList take() { return std::exchange(texts, {}); }
    // Must name a button that the question really has, as it is looked up with button() and
    // clicked. Cancel holds until a test sets another.
    QMessageBox::StandardButton reply = QMessageBox::Cancel;
    // The buttons' texts of the last question.
    QStringList buttons;
    // The width of the last box.
    int width = 0;

private:
    void answer() {
        // The active modal widget may also be the user editor itself, when editUser runs it. The
        // cast then gives null and the timer simply tries again 5 ms later.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        texts << box->text();
        // Text, width and buttons are noted before the click, because the click closes the box.
        width = box->width();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        // A box without an OK button counts as a question. Its button texts replace those of the
        // question before, while the message texts add up.
        if (!ok) {
            buttons.clear();
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
        }
        QTest::mouseClick(ok ? ok : box->button(reply), Qt::LeftButton);
    }
    QTimer m_timer;
};

// Finds a widget by object name at any depth below the dialog. A missing or differently typed
// widget records a failure and gives null; it does not end the test, so a caller that must not go
// on needs an ASSERT of its own.
template <typename T> T* child(QWidget& dialog, const char* name) {
    T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Adds text where the cursor is, after what the edit holds.
void typeAfter(QWidget& dialog, const char* name, const QString& text) {
    // End moves the cursor behind the existing text and drops a selection, so the blanks of an
    // edited account's password field stay in front of what is typed. An empty text changes
    // nothing.
    auto* edit = child<QLineEdit>(dialog, name);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, text);
}

// Reads combo boxes and line edits alike. For a name that fits neither it returns a text such as
// "<no userCombo>", so that the comparison in the test fails with the name in its output.
QString text(QWidget& dialog, const char* name) {
    QWidget* w = dialog.findChild<QWidget*>(QString::fromLatin1(name));
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    return QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

QString modeShown(QWidget& dialog) {
    return child<controls::VButton>(dialog, "modePlate")->caption();
}

// A key pressed in the dialog's window, where the shortcuts are taken.
void press(UserEditor& dialog, Qt::Key key) {
    // windowHandle() is null until the dialog's native window exists, so the dialog must have been
    // shown before a key is pressed here.
    QTest::keyClick(dialog.windowHandle(), key);
}

// Opens the list of a drop-down with its key and returns its entries.
QStringList dropDown(UserEditor& dialog, const char* name) {
    auto* combo = child<DropDownCombo>(dialog, name);
    combo->setFocus();
    // The key comes before the entries are read because the dialog fills the list when it opens.
    // The list stays open afterwards, ready for choose().
    QTest::keyClick(combo, Qt::Key_F4);
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    return entries;
}

// Chooses an entry of the open list with the keyboard.
void choose(UserEditor& dialog, const char* name, const QString& entry) {
    auto* combo = child<DropDownCombo>(dialog, name);
    // findText matches the whole text with its case, so "sales" does not find "Sales". The list
    // must have been filled by dropDown() first, or the index is -1 and the ASSERT leaves this
    // function, though not the test that called it.
    const int index = combo->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    QAbstractItemView* list = combo->view();
    list->setCurrentIndex(combo->model()->index(index, 0));
    // Return in the open list makes the choice as a user would, so the dialog gets the signal of a
    // user's choice. Setting the combo's index from code would not send that signal.
    QTest::keyClick(list, Qt::Key_Return);
}

// The dialog on a security database, shown without a modal loop of its own,
// with the record's transaction started as editUser starts it.
class Editor {
public:
    // The connection has to be open before the store is picked for it and before the transaction
    // starts. The dialog comes last, as it is given all three.
    explicit Editor(const std::string& database) {
        wdx::test::openAsSysdba(connection, database);
        store = accounts::openAccountStore(connection);
        transaction.start();
        dialog = std::make_unique<UserEditor>(*store, connection, transaction);
    }
    // The dialog goes first, while the store, connection and transaction it was given still exist.
    // The transaction is still active here if the dialog was never saved or was refused;
    // committing it lets a test see in the table whatever a refused dialog might have written all
    // the same.
    ~Editor() {
        EXPECT_EQ(messages.texts, QStringList{}) << "messages that no test step expected";
        dialog.reset();
        if (transaction.isActive())
            transaction.commit();
    }

    // An empty name begins a new account; another name loads that account, or begins a new one
    // under that name if none is held.
    void open(const QString& name) {
        dialog->openAccount(name);
        dialog->show();
        QApplication::processEvents();
    }
    // F2, then the end of the dialog as editUser ends it when it closed.
    void save() {
        // Any message box has been answered by the time press() returns, so its text can be taken
        // straight after save().
        press(*dialog, Qt::Key_F2);
        // A visible dialog means the save was refused or cancelled. The transaction then stays
        // open, and a test can correct the field and call save() again.
        if (!dialog->isVisible())
            transaction.commit();
    }

    db::Connection connection;
    std::unique_ptr<accounts::AccountStore> store;
    // Declared after the connection, so it is built after it and destroyed before it.
    db::Transaction transaction{connection};
    std::unique_ptr<UserEditor> dialog;
    // Every message box is answered, so that none can stop a test.
    MessageBoxes messages;
};

// Runs editUser on the database, acting on the dialog once it shows. A
// dialog still open after a while is cancelled, and the test fails.
QString runEditUser(const std::string& database, const QString& name,
                    std::function<void(UserEditor&)> act, bool* transactionEnded = nullptr) {
    db::Connection connection;
    wdx::test::openAsSysdba(connection, database);
    db::Transaction transaction(connection);
    MessageBoxes messages;
    // editUser blocks until its dialog closes, so the action is queued beforehand and runs once
    // the dialog's event loop turns. Holding act by reference works because this function is still
    // waiting in editUser at that time.
    QTimer::singleShot(0, [&act] {
        auto* dialog = qobject_cast<UserEditor*>(QApplication::activeModalWidget());
        // Leaves only the lambda. If a dialog is open after all, the watchdog closes it.
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Rejecting the dialog lets editUser return, so a dialog that does not close costs 20 seconds
    // and a failure and does not hang the whole run. The timer is local and ends with this
    // function, so it cannot fire into a later test.
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        ADD_FAILURE() << "the dialog did not close";
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<UserEditor*>(w))
                dialog->reject();
    });
    watchdog.start(20000);
    const QString result = user_editor::editUser(name, connection, transaction);
    EXPECT_EQ(messages.texts, QStringList{}) << "messages that no test step expected";
    // Asked before the local transaction goes out of scope, so it tells whether editUser itself
    // ended the transaction on the way out.
    if (transactionEnded)
        *transactionEnded = !transaction.isActive();
    return result;
}

} // namespace

// ---- layout ----

TEST(UserEditorLayout, IsTheSmallToolWindowOfTheLayoutTable) {
    Editor e(isc4Database());
    e.open(QString());
    UserEditor& d = *e.dialog;
    EXPECT_EQ(d.size(), QSize(521, 151));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("modify user"));
    // The mask leaves the window type alone and drops the hint flags, which may be set besides it.
    EXPECT_EQ(d.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    struct Place {
        const char* name;
        const char* parent;
        // Relative to the parent named beside it: userCombo at (92, 8) in parametersPanel at (8,
        // 28) lies at (100, 36) on the ground panel. The right edges agree, as 264 + 245 and 436 +
        // 73 both make 509.
        QRect geometry;
    } const places[] = {
        {"groundPanel", nullptr, {0, 0, 521, 151}},
        {"parametersTitle", "groundPanel", {8, 8, 100, 17}},
        {"additionalTitle", "groundPanel", {264, 8, 100, 17}},
        {"modePanel", "groundPanel", {108, 8, 145, 17}},
        {"parametersPanel", "groundPanel", {8, 28, 245, 109}},
        {"userCombo", "parametersPanel", {92, 8, 145, 21}},
        {"groupCombo", "parametersPanel", {92, 32, 145, 21}},
        {"passwordEdit", "parametersPanel", {92, 56, 145, 21}},
        {"confirmEdit", "parametersPanel", {92, 80, 145, 21}},
        {"additionalPanel", "groundPanel", {264, 28, 245, 89}},
        {"firstNameEdit", "additionalPanel", {92, 8, 145, 21}},
        {"middleNameEdit", "additionalPanel", {92, 32, 145, 21}},
        {"lastNameEdit", "additionalPanel", {92, 56, 145, 21}},
        {"buttonPanel", "groundPanel", {436, 116, 73, 25}},
        {"saveButton", "buttonPanel", {4, 2, 33, 17}},
        {"cancelButton", "buttonPanel", {36, 2, 33, 17}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.name);
        auto* w = child<QWidget>(d, p.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), p.geometry);
        // The ground panel has no named parent in the table: its parent is the dialog, whose
        // object name is expected to be empty.
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromLatin1(p.parent ? p.parent : ""));
    }
    for (const char* name : {"passwordEdit", "confirmEdit"}) {
        EXPECT_EQ(child<QLineEdit>(d, name)->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(child<QLineEdit>(d, name)->font().bold());
    }
    EXPECT_TRUE(child<QComboBox>(d, "userCombo")->font().bold());
    // Every panel and title casts a teal shadow on the ground.
    const QList<controls::VShadow*> shadows = d.findChildren<controls::VShadow*>();
    QStringList shaded;
    for (const controls::VShadow* shadow : shadows) {
        EXPECT_EQ(shadow->color(), common::colors::Teal);
        EXPECT_EQ(shadow->borderSize(), 6);
        EXPECT_EQ(shadow->deltaShadow(), 6);
        // A shadow is a child of the ground panel, beside the control it belongs to;
        // parentControl() tells which control that is.
        EXPECT_EQ(shadow->parentWidget()->objectName(), QStringLiteral("groundPanel"));
        shaded << shadow->parentControl()->objectName();
    }
    // Sorted so that the order in which the shadows were created does not matter.
    shaded.sort();
    EXPECT_EQ(shaded, (QStringList{"additionalPanel", "additionalTitle", "buttonPanel", "modePanel",
                                   "parametersPanel", "parametersTitle"}));
    auto* ground = child<controls::VPanel>(d, "groundPanel");
    EXPECT_EQ(ground->color(), common::colors::Aqua);
    EXPECT_EQ(ground->wallpaper().bitmapMode(), controls::WallImageMode::HBlue);
    EXPECT_EQ(ground->wallpaper().style(), controls::WallpaperStyle::Stretch);
    QStringList plates;
    for (const char* panel : {"parametersPanel", "additionalPanel"})
        for (const controls::VButton* plate :
             child<QWidget>(d, panel)->findChildren<controls::VButton*>())
            plates << plate->caption();
    // The first four captions come from parametersPanel and the last three from additionalPanel,
    // each panel in the order of its children. The underscore in "last_name" is part of the
    // expected caption.
    EXPECT_EQ(plates, (QStringList{"name", "group", "password", "confirm psw", "first name",
                                   "middle name", "last_name"}));
    auto* save = child<controls::VButton>(d, "saveButton");
    auto* cancel = child<controls::VButton>(d, "cancelButton");
    EXPECT_EQ(save->shortCut(), 113);
    EXPECT_EQ(cancel->shortCut(), 118);
    EXPECT_EQ(save->hint(), QStringLiteral("SAVE changes"));
    EXPECT_EQ(cancel->hint(), QStringLiteral("CANCEL changes"));
}

// ---- the InterBase layout ----

TEST(UserEditor, ANewAccountIsStoredWithTheHashOfItsTrimmedPassword) {
    // The password is typed with blanks around it and the confirmation without, so the save
    // succeeds only if both are trimmed before they are compared. The stored hash must be that of
    // the trimmed text.
    WritableIsc4 copy("UserEditor_new");
    Editor e(copy.path());
    e.open(QString());
    UserEditor& d = *e.dialog;
    EXPECT_TRUE(d.isNewUser());
    EXPECT_EQ(modeShown(d), QStringLiteral("new user"));
    EXPECT_EQ(text(d, "passwordEdit"), QString()) << "a new record empties the password fields";
    wdx::test::typeInto(d, "userCombo", QStringLiteral("Zoë"));
    wdx::test::typeInto(d, "groupCombo", QStringLiteral("staff"));
    wdx::test::typeInto(d, "passwordEdit", QStringLiteral("  zoe-pw "));
    wdx::test::typeInto(d, "confirmEdit", QStringLiteral("zoe-pw"));
    wdx::test::typeInto(d, "firstNameEdit", QStringLiteral("Zoë"));
    wdx::test::typeInto(d, "lastNameEdit", QStringLiteral("O'Hara"));
    e.save();

    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.userName(), QStringLiteral("Zoë"));
    // Read on a connection of its own, so the row is found only because save() has committed.
    const std::optional<UsersRow> row = usersRow(copy.path(), "Zoë");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->passwd, accounts::hashPassword("zoe-pw"));
    EXPECT_EQ(row->passwd.size(), 11u);
    // The group is optional, and a NULL in the column would not equal "staff".
    EXPECT_EQ(row->groupName, "staff");
    EXPECT_EQ(row->firstName, "Zoë");
    EXPECT_EQ(row->lastName, "O'Hara");
}

TEST(UserEditor, RefusedEntriesShowTheirMessageAndWriteNothing) {
    // An empty open starts a new account. Blanks alone count as no password and as no name, the
    // confirmation is compared with its case, and 32 letters N are one more than the 31 bytes a
    // name may have.
    struct Case {
        const char* what;
        QString open;
        QString name; // typed when not empty
        QString password;
        QString confirmation;
        QString message;
        const char* focused; // null: not checked
    } const cases[] = {
        {"new without password",
         {},
         "NEWBIE",
         {},
         {},
         "Password must be specified!",
         "passwordEdit"},
        {"new with blanks only",
         {},
         "NEWBIE",
         "   ",
         "   ",
         "Password must be specified!",
         "passwordEdit"},
        {"confirmation in another case",
         {},
         "NEWBIE",
         "Secret",
         "secret",
         "Entered password and confirmation must be equal!",
         nullptr},
        {"password without confirmation",
         "ALICE",
         {},
         "abc",
         {},
         "Entered password and confirmation must be equal!",
         nullptr},
        {"no name", {}, " ", "pw", "pw", "User name must be specified!", "userCombo"},
        {"a password longer than a login can send",
         {},
         "NEWBIE",
         QString(256, QLatin1Char('p')),
         QString(256, QLatin1Char('p')),
         QString::fromStdString(db::passwordTooLongMessage()),
         "passwordEdit"},
        {"a name longer than a login can carry",
         {},
         QString(32, QLatin1Char('N')),
         "pw",
         "pw",
         QStringLiteral("\"%1\" is too long: a user name can have at most 31 bytes in UTF-8 "
                        "(as many letters A to Z, fewer of others).")
             .arg(QString(32, QLatin1Char('N'))),
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh copy, so nothing that one case might write can reach the next.
        WritableIsc4 copy("UserEditor_refused");
        {
            // The inner block ends the Editor, and with it the transaction, before the table is
            // read. A row written in spite of the message would be committed and counted below.
            Editor e(copy.path());
            e.open(c.open);
            UserEditor& d = *e.dialog;
            // ALICE is opened by name and keeps it, so only her password fields are typed into.
            if (!c.name.isEmpty())
                wdx::test::typeInto(d, "userCombo", c.name);
            wdx::test::typeInto(d, "passwordEdit", c.password);
            wdx::test::typeInto(d, "confirmEdit", c.confirmation);
            e.save();
            EXPECT_EQ(e.messages.take(), QStringList{c.message});
            EXPECT_TRUE(d.isVisible());
            if (c.focused) {
                // The focus of a combo box's edit is the combo box's.
                QWidget* focused = d.focusWidget();
                if (focused && qobject_cast<QComboBox*>(focused->parentWidget()))
                    focused = focused->parentWidget();
                EXPECT_EQ(focused, child<QWidget>(d, c.focused));
            }
        }
        // The template has nine rows, so a stored NEWBIE would make ten. ALICE's hash is checked
        // for the case that opens her account.
        EXPECT_EQ(usersTableNames(copy.path()).size(), 9u);
        EXPECT_EQ(usersRow(copy.path(), "ALICE")->passwd, "/r08GYFA2/c");
    }
}

TEST(UserEditor, AnEditedAccountKeepsItsHashUnlessAPasswordIsTyped) {
    // Blanks alone in the password field mean that no password was typed. The confirmation is then
    // not compared, so "other" gives no message and the old hash stays. With "newpw" typed, the
    // field holds eleven blanks and the word, and trimming leaves the word to be hashed.
    struct Case {
        const char* what;
        QString password; // typed after the eleven blanks; none: left alone
        QString confirmation;
        std::string stored;
    } const cases[] = {
        {"password fields left alone", {}, {}, "/r08GYFA2/c"},
        {"only the confirmation typed", {}, "other", "/r08GYFA2/c"},
        {"a password after the blanks", "newpw", "newpw", accounts::hashPassword("newpw")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WritableIsc4 copy("UserEditor_edit");
        Editor e(copy.path());
        e.open(QStringLiteral("ALICE"));
        UserEditor& d = *e.dialog;
        EXPECT_FALSE(d.isNewUser());
        EXPECT_EQ(modeShown(d), QStringLiteral("edit user"));
        // An existing account shows eleven blanks in place of its password, as many as a stored
        // hash has characters. The hash itself is not shown.
        EXPECT_EQ(text(d, "passwordEdit"), elevenBlanks);
        EXPECT_EQ(text(d, "confirmEdit"), elevenBlanks);
        EXPECT_EQ(text(d, "groupCombo"), QStringLiteral("sales"));
        EXPECT_EQ(text(d, "middleNameEdit"), QStringLiteral("B."));
        typeAfter(d, "passwordEdit", c.password);
        typeAfter(d, "confirmEdit", c.confirmation);
        // Changes another field in every case, so the save has something to write and the last
        // name proves that it took place.
        wdx::test::typeInto(d, "lastNameEdit", QStringLiteral("Archer-Smith"));
        e.save();
        EXPECT_FALSE(d.isVisible());
        const std::optional<UsersRow> row = usersRow(copy.path(), "ALICE");
        ASSERT_TRUE(row);
        EXPECT_EQ(row->passwd, c.stored);
        EXPECT_EQ(row->lastName, "Archer-Smith");
        EXPECT_EQ(row->firstName, "Alice");
    }
}

TEST(UserEditor, ANameNotHeldInExactlyThatCaseBeginsANewAccountOfThatName) {
    WritableIsc4 copy("UserEditor_case");
    Editor e(copy.path());
    // The table holds ALICE, not alice. Names are compared with their case, so this opens as a new
    // account and needs a password. Afterwards both rows exist and ALICE's hash is the same as
    // before.
    e.open(QStringLiteral("alice"));
    UserEditor& d = *e.dialog;
    EXPECT_TRUE(d.isNewUser());
    EXPECT_EQ(modeShown(d), QStringLiteral("new user"));
    EXPECT_EQ(text(d, "userCombo"), QStringLiteral("alice"));
    EXPECT_EQ(text(d, "groupCombo"), QString());
    wdx::test::typeInto(d, "passwordEdit", QStringLiteral("pw"));
    wdx::test::typeInto(d, "confirmEdit", QStringLiteral("pw"));
    e.save();
    ASSERT_TRUE(usersRow(copy.path(), "alice"));
    EXPECT_EQ(usersRow(copy.path(), "alice")->passwd, accounts::hashPassword("pw"));
    EXPECT_EQ(usersRow(copy.path(), "ALICE")->passwd, "/r08GYFA2/c");
}

TEST(UserEditor, SavingARenamedAccountRenamesItAndReturnsTheNewName) {
    WritableIsc4 copy("UserEditor_rename");
    bool ended = false;
    // Goes through editUser, since its return value and its handling of the caller's transaction
    // are what is tested here. BOB's row takes the new name and keeps its hash because no password
    // was typed.
    const QString result = runEditUser(
        copy.path(), QStringLiteral("BOB"),
        [](UserEditor& d) {
            wdx::test::typeInto(d, "userCombo", QStringLiteral("ROBERT"));
            press(d, Qt::Key_F2);
        },
        &ended);
    EXPECT_EQ(result, QStringLiteral("ROBERT"));
    EXPECT_TRUE(ended) << "the caller's transaction is committed";
    EXPECT_FALSE(usersRow(copy.path(), "BOB"));
    ASSERT_TRUE(usersRow(copy.path(), "ROBERT"));
    EXPECT_EQ(usersRow(copy.path(), "ROBERT")->passwd, "J1aqQuhG5CM");
}

TEST(UserEditor, CancellingOrClosingReturnsNothingAndLeavesNoTrace) {
    // The key, the window's own close and the cancel button must all end alike: an empty result,
    // the transaction ended and the row as it was.
    const std::function<void(UserEditor&)> ends[] = {
        [](UserEditor& d) { press(d, Qt::Key_F7); },
        [](UserEditor& d) { d.close(); },
        [](UserEditor& d) { QTest::mouseClick(child<QWidget>(d, "cancelButton"), Qt::LeftButton); },
    };
    for (const auto& end : ends) {
        WritableIsc4 copy("UserEditor_cancel");
        bool ended = false;
        const QString result = runEditUser(
            copy.path(), QStringLiteral("Carol"),
            [&end](UserEditor& d) {
                // Name, first name and a valid password are all changed, so the entries could have
                // been saved. Nothing but the way the dialog is ended keeps them out of the table.
                wdx::test::typeInto(d, "userCombo", QStringLiteral("CAROLINE"));
                wdx::test::typeInto(d, "firstNameEdit", QStringLiteral("changed"));
                wdx::test::typeInto(d, "passwordEdit", QStringLiteral("pw"));
                wdx::test::typeInto(d, "confirmEdit", QStringLiteral("pw"));
                end(d);
            },
            &ended);
        EXPECT_EQ(result, QString());
        // The caller's transaction is ended after a cancel too, not only after a save.
        EXPECT_TRUE(ended);
        ASSERT_TRUE(usersRow(copy.path(), "Carol"));
        EXPECT_EQ(usersRow(copy.path(), "Carol")->firstName, "Carol");
        EXPECT_FALSE(usersRow(copy.path(), "CAROLINE"));
    }
}

TEST(UserEditor, ARefusedPostShowsTheServersMessageAndKeepsTheRecordBeingEdited) {
    WritableIsc4 copy("UserEditor_duplicate");
    Editor e(copy.path());
    e.open(QString());
    UserEditor& d = *e.dialog;
    // BOB exists already, so the entries pass the dialog's own checks and the server refuses the
    // row. Its message names the index USER_NAME_INDEX, by which the test knows it.
    wdx::test::typeInto(d, "userCombo", QStringLiteral("BOB"));
    wdx::test::typeInto(d, "passwordEdit", QStringLiteral("pw"));
    wdx::test::typeInto(d, "confirmEdit", QStringLiteral("pw"));
    e.save();
    const QStringList refusal = e.messages.take();
    ASSERT_EQ(refusal.size(), 1);
    EXPECT_TRUE(refusal[0].contains(QStringLiteral("USER_NAME_INDEX"))) << refusal[0].toStdString();
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.isNewUser());
    EXPECT_EQ(text(d, "passwordEdit"), QStringLiteral("pw"));
    // Only the name is corrected. The password fields still hold what was typed, and the second
    // save goes through in the same transaction, which save() left open after the refusal.
    wdx::test::typeInto(d, "userCombo", QStringLiteral("BOB2"));
    e.save();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(usersRow(copy.path(), "BOB2")->passwd, accounts::hashPassword("pw"));
    EXPECT_EQ(usersRow(copy.path(), "BOB")->passwd, "J1aqQuhG5CM");
}

TEST(UserEditor, TheNameListOffersEveryAccountAndAChoiceLoadsIt) {
    // Nothing is saved here, so the shared fixture will do and no copy is made.
    Editor e(isc4Database());
    e.open(QString());
    UserEditor& d = *e.dialog;
    wdx::test::typeInto(d, "userCombo", QStringLiteral("typed"));
    wdx::test::typeInto(d, "passwordEdit", QStringLiteral("pw"));
    // Capitals sort before small letters, which puts dave and heidi after SYSDBA.
    EXPECT_EQ(dropDown(d, "userCombo"), (QStringList{"ALICE", "BOB", "Carol", "ERIN", "Frank",
                                                     "GRACE", "SYSDBA", "dave", "heidi"}));
    EXPECT_EQ(text(d, "userCombo"), QStringLiteral("typed")) << "filling keeps the text";
    choose(d, "userCombo", QStringLiteral("Carol"));
    EXPECT_FALSE(d.isNewUser());
    EXPECT_EQ(modeShown(d), QStringLiteral("edit user"));
    EXPECT_EQ(text(d, "userCombo"), QStringLiteral("Carol"));
    EXPECT_EQ(text(d, "groupCombo"), QStringLiteral("staff"));
    EXPECT_EQ(text(d, "lastNameEdit"), QStringLiteral("Cooper"));
    // The "pw" typed for the new account is gone; the loaded account shows its blanks, so a save
    // would keep its old hash.
    EXPECT_EQ(text(d, "passwordEdit"), elevenBlanks);
    EXPECT_EQ(text(d, "confirmEdit"), elevenBlanks);
}

TEST(UserEditor, TheGroupListLeavesOutEmptyAndNullGroups) {
    Editor e(isc4Database());
    e.open(QStringLiteral("ERIN"));
    UserEditor& d = *e.dialog;
    // Groups differing only in case are separate entries, and each stands in the list once.
    EXPECT_EQ(dropDown(d, "groupCombo"), (QStringList{"Sales", "sales", "staff"}));
    choose(d, "groupCombo", QStringLiteral("staff"));
    EXPECT_EQ(text(d, "groupCombo"), QStringLiteral("staff"));
    EXPECT_EQ(text(d, "userCombo"), QStringLiteral("ERIN")) << "a group choice loads nothing";
}

// The editor's drop-down lists open within the screen also when the dialog
// lies low on it: upwards, as there is no room below their fields.
TEST(UserEditor, ItsListsOpenWithinTheScreenWhenTheDialogIsLowOnIt) {
    struct Case {
        std::string database;
        const char* list;
    };
    const Case cases[] = {
        {isc4Database(), "userCombo"},
        {isc4Database(), "groupCombo"},
        {serverAccountsDatabase(), "userCombo"},
        {serverAccountsDatabase(), "pluginCombo"},
    };
    // Writes a rectangle as text for the failure messages. Within this test it hides the function
    // text() above.
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        Editor e(c.database);
        e.open(QStringLiteral("ERIN"));
        UserEditor& d = *e.dialog;
        auto* combo = child<QComboBox>(d, c.list);
        ASSERT_NE(combo, nullptr);
        const QRect screen = d.screen()->availableGeometry();
        // The dialog low on the screen, the list's field a few pixels above its bottom.
        const int fieldBottom = combo->mapTo(&d, QPoint(0, combo->height())).y();
        d.move(screen.left() + 10, screen.bottom() - fieldBottom - 4);
        QApplication::processEvents();
        combo->showPopup();
        // The list is a window of its own, so its geometry is in screen coordinates and can be
        // compared with the screen directly.
        QWidget* popup = combo->view()->window();
        ASSERT_TRUE(popup->isVisible());
        const QRect placed = popup->geometry();
        // Position and number of rows are noted while the list is still open, before hidePopup().
        const int rows = combo->count();
        combo->hidePopup();
        EXPECT_GT(rows, 0) << "a list with entries, taller than nothing";
        EXPECT_TRUE(screen.contains(placed)) << qPrintable(text(placed) + " in " + text(screen));
        // Opened upwards, not hanging below its field.
        EXPECT_LE(placed.top(), combo->mapToGlobal(QPoint(0, 0)).y()) << qPrintable(text(placed));
    }
}

// ---- the server's own accounts ----

TEST(UserEditorOnServerAccounts, AUserCreatedInTheDialogLogsInWithThePasswordTyped) {
    // Declared first, so it is destroyed last and removes the account even if an ASSERT ends the
    // test early. In the tests with an Editor, that Editor and its transaction are gone by then.
    ServerAccountsCleanup cleanup;
    const std::string name = cleanup.add(uniqueUserName("WDX_DIALOG_NEW"));
    const QString result = runEditUser(serverAccountsDatabase(), QString(), [&](UserEditor& d) {
        wdx::test::typeInto(d, "userCombo", QString::fromStdString(name));
        wdx::test::typeInto(d, "groupCombo", QStringLiteral("dialog group"));
        // The outer blanks are trimmed, while the inner blank and the apostrophe belong to the
        // password. The login below succeeds only if the apostrophe reached the server unchanged.
        wdx::test::typeInto(d, "passwordEdit", QStringLiteral(" it's mine "));
        wdx::test::typeInto(d, "confirmEdit", QStringLiteral("it's mine"));
        wdx::test::typeInto(d, "firstNameEdit", QStringLiteral("Jörg"));
        wdx::test::typeInto(d, "lastNameEdit", QStringLiteral("Ström"));
        press(d, Qt::Key_F2);
    });
    EXPECT_EQ(result, QString::fromStdString(name));
    EXPECT_TRUE(canLogIn(name, "it's mine"));
    const std::optional<ServerAccount> shown = serverAccount(name);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->firstName, "Jörg");
    EXPECT_EQ(shown->lastName, "Ström");
    EXPECT_EQ(shown->group, "dialog group");
}

namespace {

// The name and the password, twice.
void typeNewAccount(UserEditor& d, const std::string& name, const QString& password) {
    // Types only; the caller may fill in more and then saves.
    wdx::test::typeInto(d, "userCombo", QString::fromStdString(name));
    wdx::test::typeInto(d, "passwordEdit", password);
    wdx::test::typeInto(d, "confirmEdit", password);
}

} // namespace

// A name of small letters makes an account that logs in only by its name in
// double quotes: the editor says so and offers the upper-case form.
TEST(UserEditorOnServerAccounts, ANameOfSmallLettersIsAskedAboutAndCanBeMadeUpperCase) {
    ServerAccountsCleanup cleanup;
    const std::string lower = uniqueUserName("wdx_newguy");
    std::string upper = lower;
    // The cast matters because toupper is undefined for a negative char.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Both forms are registered before either exists, as the answer to the question decides which
    // one is made. The cleanup removes those that do exist.
    cleanup.add(lower);
    cleanup.add(upper);
    Editor e(serverAccountsDatabase());
    e.open(QString());
    UserEditor& d = *e.dialog;
    typeNewAccount(d, lower, "pw");

    // Cancel: back to the dialog, nothing made.
    e.messages.reply = QMessageBox::Cancel;
    // The question comes from this save and is answered Cancel, so the dialog stays open with its
    // fields filled.
    e.save();
    QStringList asked = e.messages.take();
    ASSERT_EQ(asked.size(), 1);
    // The name once, quoted once, in a box of the usual width.
    const QString quoted = QString::fromStdString("\"" + lower + "\"");
    EXPECT_EQ(asked[0].count(QString::fromStdString(lower)), 1) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].startsWith(quoted)) << asked[0].toStdString();
    EXPECT_FALSE(asked[0].contains("\"\"")) << asked[0].toStdString();
    EXPECT_LE(e.messages.width, 600);
    QStringList buttons = e.messages.buttons;
    // The order of the buttons in a box depends on the style, so they are compared sorted.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("As typed"), QStringLiteral("Cancel"),
                                    QStringLiteral("Upper case")}));
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(serverAccount(lower));
    EXPECT_FALSE(serverAccount(upper));

    // The upper-case form: the account that a login without quotes reaches.
    e.messages.reply = QMessageBox::Yes;
    // The same entries are saved again and the question is asked again. This time Yes, the button
    // "Upper case", makes the account under the changed name, and userName() returns that name.
    e.save();
    EXPECT_EQ(e.messages.take().size(), 1);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.userName(), QString::fromStdString(upper));
    EXPECT_TRUE(serverAccount(upper));
    EXPECT_FALSE(serverAccount(lower));
    // The server turns an unquoted name into upper case, so the small letters typed here reach the
    // upper-case account.
    EXPECT_TRUE(canLogIn(lower, "pw")) << "any case logs in";
}

TEST(UserEditorOnServerAccounts, ANameOfSmallLettersKeptAsTypedLogsInOnlyInQuotes) {
    ServerAccountsCleanup cleanup;
    const std::string lower = cleanup.add(uniqueUserName("wdx_quoted"));
    Editor e(serverAccountsDatabase());
    e.open(QString());
    UserEditor& d = *e.dialog;
    typeNewAccount(d, lower, "pw");
    // No is the button "As typed".
    e.messages.reply = QMessageBox::No;
    e.save();
    EXPECT_EQ(e.messages.take().size(), 1);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(serverAccount(lower));
    EXPECT_TRUE(canLogIn("\"" + lower + "\"", "pw"));
    // Without quotes the name is turned into upper case, and no account of that name exists.
    EXPECT_FALSE(canLogIn(lower, "pw"));

    // Editing it asks nothing, nor does the InterBase layout ever.
    Editor again(serverAccountsDatabase());
    again.open(QString::fromStdString(lower));
    wdx::test::typeInto(*again.dialog, "firstNameEdit", QStringLiteral("Q"));
    again.save();
    EXPECT_FALSE(again.dialog->isVisible());
    EXPECT_EQ(again.messages.take(), QStringList{});
}

TEST(UserEditorOnServerAccounts, AnApplicationsUsersTableIsLeftAloneForTheServersAccounts) {
    // This database has a table USERS with USER_NAME and PASSWD, much like the one of the
    // InterBase layout. The editor must not take it for a security database, so the account goes
    // to the server.
    ApplicationDatabase application("UserEditor_application_users");
    ServerAccountsCleanup cleanup;
    const std::string name = cleanup.add(uniqueUserName("WDX_DIALOG_APP"));
    const QString result = runEditUser(application.path(), QString(), [&](UserEditor& d) {
        wdx::test::typeInto(d, "userCombo", QString::fromStdString(name));
        wdx::test::typeInto(d, "passwordEdit", QStringLiteral("pw"));
        wdx::test::typeInto(d, "confirmEdit", QStringLiteral("pw"));
        press(d, Qt::Key_F2);
    });
    EXPECT_EQ(result, QString::fromStdString(name));
    EXPECT_TRUE(canLogIn(name, "pw"));
    // Exactly the one row the fixture put there, with its value unchanged.
    EXPECT_EQ(applicationUsers(application.path()), std::vector<std::string>{"APPUSER:app-hash"});
}

TEST(UserEditorOnServerAccounts, AGroupWithADoubleQuoteIsRefusedWithAMessage) {
    ServerAccountsCleanup cleanup;
    const std::string name = cleanup.add(uniqueUserName("WDX_DIALOG_QUOTE"));
    Editor e(serverAccountsDatabase());
    e.open(QString());
    UserEditor& d = *e.dialog;
    wdx::test::typeInto(d, "userCombo", QString::fromStdString(name));
    // Name and password are valid, so the double quote in the group is the only ground for
    // refusal. The account must not be made without its group either, which the check after the
    // message shows.
    wdx::test::typeInto(d, "groupCombo", QStringLiteral("a\"b"));
    wdx::test::typeInto(d, "passwordEdit", QStringLiteral("pw"));
    wdx::test::typeInto(d, "confirmEdit", QStringLiteral("pw"));
    e.save();
    const QStringList refusal = e.messages.take();
    ASSERT_EQ(refusal.size(), 1);
    EXPECT_TRUE(refusal[0].contains(QStringLiteral("cannot hold a double quote")))
        << refusal[0].toStdString();
    EXPECT_TRUE(d.isVisible()) << "the dialog stays open to correct it";
    EXPECT_FALSE(serverAccount(name));

    // Only the group is typed again; the other fields have kept their entries.
    wdx::test::typeInto(d, "groupCombo", QStringLiteral("ab"));
    e.save();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(serverAccount(name)->group, "ab");
}

TEST(UserEditorOnServerAccounts, TheTypedPasswordLeavesNoUnwipedCopyBehind) {
    ServerAccountsCleanup cleanup;
    const std::string name = cleanup.add(uniqueUserName("WDX_DIALOG_WIPE"));
    // The process id makes the text unlikely to turn up in memory by chance. With 18 characters
    // before it, it is longer than the 15 that libstdc++ keeps inside a string object, so string
    // copies lie on the heap.
    const std::string password = "Wdx-Dialog-Secret-" + std::to_string(getpid());
    Editor e(serverAccountsDatabase());
    e.open(QString());
    UserEditor& d = *e.dialog;
    wdx::test::typeInto(d, "userCombo", QString::fromStdString(name));
    wdx::test::typeInto(d, "passwordEdit", QString::fromStdString(password));
    wdx::test::typeInto(d, "confirmEdit", QString::fromStdString(password));
    {
        // The watch starts after the typing, so it covers what save() frees and not the test's own
        // temporary strings.
        wdx::test::FreedBlocks blocks(password);
        e.save();
        EXPECT_FALSE(d.isVisible());
        // Without any freed block the zero below would prove nothing.
        EXPECT_GT(blocks.freed(), 0);
        EXPECT_EQ(blocks.holdingNeedle(), 0) << "a copy of the password was freed unwiped";
    }
    EXPECT_TRUE(canLogIn(name, password));
}

TEST(UserEditorOnServerAccounts, EditingShowsInTheServersTablesAndARenameIsRefused) {
    ServerAccountsCleanup cleanup;
    const std::string name = cleanup.add(uniqueUserName("WDX_DIALOG_EDIT"));
    // Registered as well, so the account would be removed even if the rename went through.
    const std::string other = cleanup.add(uniqueUserName("WDX_DIALOG_RENAMED"));
    createServerAccount(name, "pw", "before");

    Editor e(serverAccountsDatabase());
    e.open(QString::fromStdString(name));
    UserEditor& d = *e.dialog;
    EXPECT_FALSE(d.isNewUser());
    EXPECT_EQ(text(d, "firstNameEdit"), QStringLiteral("First"));
    EXPECT_EQ(text(d, "groupCombo"), QStringLiteral("before"));
    // The server has other accounts besides this one, so the lists are searched for the entry and
    // not compared as a whole.
    EXPECT_TRUE(dropDown(d, "userCombo").contains(QString::fromStdString(name)));
    EXPECT_TRUE(dropDown(d, "groupCombo").contains(QStringLiteral("before")));

    wdx::test::typeInto(d, "userCombo", QString::fromStdString(other));
    // Unlike the InterBase layout, where BOB could become ROBERT, the server's accounts cannot be
    // renamed. The dialog stays open and no account of the other name appears.
    e.save();
    const QStringList refusal = e.messages.take();
    ASSERT_EQ(refusal.size(), 1);
    EXPECT_TRUE(refusal[0].contains(QStringLiteral("cannot rename"))) << refusal[0].toStdString();
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(serverAccount(other));

    // With the old name typed back, the same dialog saves the remaining changes.
    wdx::test::typeInto(d, "userCombo", QString::fromStdString(name));
    wdx::test::typeInto(d, "middleNameEdit", QStringLiteral("Q."));
    wdx::test::typeInto(d, "groupCombo", QStringLiteral("after"));
    e.save();
    EXPECT_FALSE(d.isVisible());
    const std::optional<ServerAccount> shown = serverAccount(name);
    ASSERT_TRUE(shown);
    // The first name was not touched and must survive the change of the other fields.
    EXPECT_EQ(shown->firstName, "First");
    EXPECT_EQ(shown->middleName, "Q.");
    EXPECT_EQ(shown->group, "after");
    EXPECT_TRUE(canLogIn(name, "pw")) << "the password was left alone";
}
