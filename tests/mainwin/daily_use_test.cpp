// The main window in daily use, driven by mouse and key events on its real
// widgets against a private copy of the fixture: the hints and texts that
// tell the administrator what the window holds and what it does.
#include "editing_fixture.h"

#include "mainwin/prompts.h"
#include "markup/about_window.h"

#include "dialog_answers.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QToolTip>

namespace wdx::mainwin::test {
namespace {

using store::PrivilegeKind;

class DailyUseTest : public EditingWindowTest {
protected:
    // The hint of a grid cell, as hovering it shows.
    QString cellHint(GridCoord cell) {
        const QPoint at = centreOf(cell);
        QHelpEvent help(QEvent::ToolTip, at, grid().viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid().viewport(), &help);
        const QString text = QToolTip::text();
        QToolTip::hideText();
        return text;
    }
};

TEST_F(DailyUseTest, TheHintListsEveryGrantorAlsoAfterASave) {
    openOnCopy();
    chooseUser("CAROL");
    const GridCoord select{1, rowOf("T_ORDERS")};
    EXPECT_EQ(cellHint(select), "SELECT on T_ORDERS for CAROL\n"
                                "granted by ALICE\n"
                                "granted by BOB");

    // SYSDBA adds a grant of its own with grant option: read back, the
    // database holds three grantors' rows.
    clickCell(select);
    QTest::mouseClick(&widget<QCheckBox>("cb_grant"), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_EQ(cellHint(select), "SELECT on T_ORDERS for CAROL\n"
                                "granted by SYSDBA, with grant option\n"
                                "changed, not saved yet\n"
                                "in the database: granted by ALICE\n"
                                "in the database: granted by BOB");
    key(Qt::Key_F2);
    ASSERT_EQ(pending(), 0) << qPrintable(lists.join('\n'));
    EXPECT_EQ(rows("CAROL", "T_ORDERS"),
              (std::set<std::tuple<std::string, std::string, int>>{
                  {"I", "BOB", 1}, {"S", "ALICE", 0}, {"S", "BOB", 0}, {"S", "SYSDBA", 1}}));
    EXPECT_EQ(cellHint(select), "SELECT on T_ORDERS for CAROL\n"
                                "granted by ALICE\n"
                                "granted by BOB\n"
                                "granted by SYSDBA, with grant option");
}

// ---- texts ----

TEST_F(DailyUseTest, ALongNameInTheGridTitleIsCutFromTheLeft) {
    MainWindow& window = openOnCopy();
    const QString name = QStringLiteral("A_VERY_LONG_USER_NAME_THAT_DOES_NOT_FIT");
    window.lists().addUserToList(name);
    controls::VButton& plate = button("vb_obj");
    const QString shown = plate.caption();
    EXPECT_TRUE(shown.startsWith(QChar(0x2026))) << qPrintable(shown);
    EXPECT_TRUE(name.endsWith(shown.mid(1))) << qPrintable(shown);
    EXPECT_GT(shown.size(), 10);
    EXPECT_EQ(plate.hint(), name);
    // Drawn whole within the plate, right-aligned as any name.
    const int drawn = QFontMetrics(plate.captionFont().face).horizontalAdvance(shown);
    EXPECT_LE(drawn + 4, plate.width());

    // A wider window gives the name room; a short name needs no hint.
    window.resize(window.width() + 300, window.height());
    QApplication::processEvents();
    EXPECT_EQ(plate.caption(), name);
    EXPECT_TRUE(plate.hint().isEmpty());
    chooseUser("BOB");
    EXPECT_EQ(plate.caption(), "BOB");
}

TEST_F(DailyUseTest, TheQuestionBeforeClosingAgreesWithTheCount) {
    openOnCopy();
    m_window->setPrompts(dialogPrompts(m_window.get()));
    chooseUser("DAVE");
    clickCell({1, rowOf("T_ORDERS")});
    key(Qt::Key_F5);
    ASSERT_EQ(pending(), 1);
    for (const int count : {1, 2}) {
        if (count == 2) {
            clickCell({2, rowOf("T_ORDERS")});
            key(Qt::Key_F5);
            ASSERT_EQ(pending(), 2);
        }
        QString text;
        QString question;
        wdx::test::answerNextDialog([&](QWidget& dialog) {
            auto& box = static_cast<QMessageBox&>(dialog);
            text = box.text();
            question = box.informativeText();
            box.button(QMessageBox::Cancel)->click();
        });
        EXPECT_FALSE(m_window->close()) << "cancel keeps the window";
        EXPECT_EQ(text, count == 1 ? "One privilege change has not been saved."
                                   : "2 privilege changes have not been saved.");
        EXPECT_EQ(question, count == 1 ? "Save it before going on?" : "Save them before going on?");
    }
}

TEST_F(DailyUseTest, AboutShowsTheVersionsAndEscapeClosesIt) {
    MainWindow& window = openWindow();
    markup::AboutWindow about;
    window.setAboutWindow(&about);
    QString shown;
    bool wasVisible = false;
    QTimer::singleShot(0, &about, [&] {
        wasVisible = about.isVisible();
        shown = about.versionText();
        QTest::keyClick(about.windowHandle(), Qt::Key_Escape);
    });
    click("vb_about");
    EXPECT_TRUE(wasVisible);
    EXPECT_FALSE(about.isVisible()) << "Escape closed it";
    EXPECT_TRUE(shown.startsWith("Wardex " WARDEX_VERSION ", client library "))
        << qPrintable(shown);
    // The client library names its version: "LI-V3.0.11.33703 Firebird 3.0".
    EXPECT_TRUE(shown.contains("Firebird")) << qPrintable(shown);
}

} // namespace
} // namespace wdx::mainwin::test
