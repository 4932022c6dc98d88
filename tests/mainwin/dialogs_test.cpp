// The dialogs of saving: the list of refused or removed grants, and the
// question before pending edits would be lost.
#include "dialog_answers.h"

#include "mainwin/dialogs/list_dialog.h"
#include "mainwin/dialogs/pending_edits_prompt.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace wdx;
using namespace wdx::mainwin;

namespace {

// The first button whose text matches once the mnemonic marks are removed, so "&Close" is found as
// "Close"; null when none matches.
QAbstractButton* buttonNamed(QWidget& dialog, const QString& text) {
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        if (b->text().remove(QLatin1Char('&')) == text)
            return b;
    return nullptr;
}

// ASSERT_NE returns from this helper alone, before a null button could be clicked, and it needs a
// function returning void.
void clickButton(QWidget& dialog, const QString& text) {
    QAbstractButton* button = buttonNamed(dialog, text);
    ASSERT_NE(button, nullptr) << text.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST(ListDialogs, ALongListScrollsAndTheQuestionDefaultsToNo) {
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("SELECT on T_%1 for BOB: refused").arg(i);
    bool scrolls = false;
    QStringList shown;
    // Armed before the dialog opens, because the call below returns only once the dialog is
    // closed. The locals can be captured by reference since the answer runs inside that call.
    test::answerNextDialog([&](QWidget& dialog) {
        auto* text = dialog.findChild<QPlainTextEdit*>();
        // Read before Close is clicked. The 300 lines must split back into the same 300 entries,
        // so a lost line or a trailing newline would fail the comparison.
        shown = text->toPlainText().split('\n');
        // A maximum above 0 means the text is taller than its view.
        scrolls = text->verticalScrollBar()->maximum() > 0;
        EXPECT_TRUE(text->isReadOnly());
        clickButton(dialog, "Close");
    });
    showListDialog(nullptr, "Refused", "These were refused:", lines);
    EXPECT_EQ(shown, lines);
    EXPECT_TRUE(scrolls);

    struct Case {
        const char* what;
        std::function<void(QWidget&)> answer;
        // True for Yes alone: Enter must not confirm, and Escape counts as No.
        bool expected;
    } const cases[] = {
        {"yes", [](QWidget& d) { clickButton(d, "Yes"); }, true},
        {"no", [](QWidget& d) { clickButton(d, "No"); }, false},
        {"enter", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Return); }, false},
        {"escape", [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
    };
    for (const Case& c : cases) {
        // An answer serves one dialog, its timer stopping at the first it finds, so every case
        // arms a new one.
        test::answerNextDialog(c.answer);
        EXPECT_EQ(askWithListDialog(nullptr, "Go on?", "Also removed:", {"a", "b"}), c.expected)
            << c.what;
    }
}

TEST(PendingEditsPrompt, EachAnswer) {
    struct Case {
        std::function<void(QWidget&)> answer;
        PendingEditsAnswer expected;
    } const cases[] = {
        {[](QWidget& d) { clickButton(d, "Save"); }, PendingEditsAnswer::Save},
        {[](QWidget& d) { clickButton(d, "Discard"); }, PendingEditsAnswer::Discard},
        {[](QWidget& d) { clickButton(d, "Cancel"); }, PendingEditsAnswer::Cancel},
        {[](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); }, PendingEditsAnswer::Cancel},
    };
    for (const Case& c : cases) {
        QString text;
        // Takes the text while the box is still open, then lets the case's answer close it.
        test::answerNextDialog([&](QWidget& d) {
            text = static_cast<QMessageBox&>(d).text();
            c.answer(d);
        });
        EXPECT_EQ(askAboutPendingEdits(nullptr, 3), c.expected);
        EXPECT_TRUE(text.contains("3")) << text.toStdString();
    }
}

TEST(PendingEditsPrompt, CountAndNumberAgree) {
    // A count of 1 is spelled as a word with "it" in the question, 2 as a digit with "them".
    const struct {
        int count;
        const char* text;
        const char* question;
    } cases[] = {
        {1, "One privilege change has not been saved.", "Save it before going on?"},
        {2, "2 privilege changes have not been saved.", "Save them before going on?"},
    };
    for (const auto& c : cases) {
        QString text;
        QString question;
        test::answerNextDialog([&](QWidget& d) {
            text = static_cast<QMessageBox&>(d).text();
            question = static_cast<QMessageBox&>(d).informativeText();
            clickButton(d, "Cancel");
        });
        askAboutPendingEdits(nullptr, c.count);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(question, c.question);
    }
}

} // namespace
