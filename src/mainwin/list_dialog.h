#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;

namespace wdx::mainwin {

// A message over a list of lines that scrolls when long and can be copied:
// what a save refused, what it would also take away, what it would run.
class ListDialog : public QDialog {
    Q_OBJECT
public:
    enum class Buttons { Close, YesNo };

    ListDialog(const QString& title, const QString& message, const QStringList& lines,
               Buttons buttons, QWidget* parent = nullptr);

    QString message() const;
    QStringList lines() const;

private:
    QLabel* m_message;
    QPlainTextEdit* m_lines;
    QDialogButtonBox* m_buttons;
};

// Shows the lines with a close button, modally.
void showListDialog(QWidget* parent, const QString& title, const QString& message,
                    const QStringList& lines);
// Asks with the lines whether to go on; "no" is the default answer.
bool askWithListDialog(QWidget* parent, const QString& title, const QString& message,
                       const QStringList& lines);

} // namespace wdx::mainwin
