#pragma once

// Typing into the fields of dialogs, and finding the entries of lists, as a
// person does.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace wdx::test {

// Replaces the text of the named edit of a dialog (or of its combo box's
// edit) by typing: select all, delete, then each character.
inline void typeInto(QWidget& dialog, const char* name, const QString& text) {
    QWidget* target = dialog.findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(target, nullptr) << name;
    if (auto* combo = qobject_cast<QComboBox*>(target))
        target = combo->lineEdit();
    target->setFocus();
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Where an entry of a list shows, scrolled into view; the list must hold
// exactly one entry of that name.
inline QPoint entryPoint(QListWidget& list, const QString& name) {
    const auto found = list.findItems(name, Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1) << qPrintable(name);
    if (found.isEmpty())
        return {};
    list.scrollToItem(found.front());
    return list.visualItemRect(found.front()).center();
}

} // namespace wdx::test
