#pragma once

// Typing into the fields of dialogs, as a person does.
#include <QComboBox>
#include <QLineEdit>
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

} // namespace wdx::test
