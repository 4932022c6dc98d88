#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;

namespace wdx::mainwin {

// A message over a list of lines that scrolls when long and can be copied:
// what a save refused, what it would also take away, what it would run.
class ListDialog : public QDialog {
    Q_OBJECT
public:
    // CopySaveClose: Copy puts the lines on the clipboard, Save asks for
    // them to be saved (saveRequested), both leaving the dialog open.
    enum class Buttons { Close, YesNo, CopySaveClose };

    ListDialog(const QString& title, const QString& message, const QStringList& lines,
               Buttons buttons, QWidget* parent = nullptr);

    QString message() const;
    QStringList lines() const;
    // The lines as one text, each ended by a line break: what Copy copies.
    QString text() const;

signals:
    void saveRequested();

private:
    QLabel* m_message;
    QPlainTextEdit* m_lines;
    QDialogButtonBox* m_buttons;
};

// Shows the lines with a close button, modally.
void showListDialog(QWidget* parent, const QString& title, const QString& message,
                    const QStringList& lines);
// Shows lines of SQL with Copy, Save and Close, modally; Save calls save.
void showScriptDialog(QWidget* parent, const QString& title, const QString& message,
                      const QStringList& lines, const std::function<void()>& save);
// Asks with the lines whether to go on; "no" is the default answer.
bool askWithListDialog(QWidget* parent, const QString& title, const QString& message,
                       const QStringList& lines);

} // namespace wdx::mainwin
