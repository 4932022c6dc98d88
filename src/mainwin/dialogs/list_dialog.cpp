/*
 * Shows a message over read-only lines in one dialog class whose set of buttons decides its use:
 * plain display, a yes-or-no question, or a script to copy and save. The free functions at the end
 * build the dialog on the stack, run it modally and return when it closes. The text widget holds
 * the lines as a single text, from which lines() and text() are derived again. Saving is not done
 * here: the dialog emits saveRequested and showScriptDialog passes that on to its caller's
 * function.
 */
#include "mainwin/dialogs/list_dialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wdx::mainwin {

namespace {

constexpr int ListWidth = 520;
constexpr int ListHeight = 220;

} // namespace

ListDialog::ListDialog(const QString& title, const QString& message, const QStringList& lines,
                       Buttons buttons, QWidget* parent)
    : QDialog(parent)
    , m_message(new QLabel(message, this))
    , m_lines(new QPlainTextEdit(this))
    , m_buttons(new QDialogButtonBox(this)) {
    setWindowTitle(title);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_lines->setReadOnly(true);
    // Without wrapping, each line stays on one row and long ones scroll sideways.
    m_lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_lines->setPlainText(lines.join(QLatin1Char('\n')));
    m_lines->setMinimumSize(ListWidth, ListHeight);
    if (buttons == Buttons::YesNo) {
        m_buttons->setStandardButtons(QDialogButtonBox::Yes | QDialogButtonBox::No);
        // Pressing Enter at once therefore declines; Yes has to be picked on purpose.
        m_buttons->button(QDialogButtonBox::No)->setDefault(true);
        m_buttons->button(QDialogButtonBox::No)->setFocus();
    } else {
        m_buttons->setStandardButtons(QDialogButtonBox::Close);
    }
    if (buttons == Buttons::CopySaveClose) {
        QPushButton* copy =
            m_buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
        QPushButton* save =
            m_buttons->addButton(QStringLiteral("&Save\u2026"), QDialogButtonBox::ActionRole);
        connect(copy, &QPushButton::clicked, this,
                [this] { QGuiApplication::clipboard()->setText(text()); });
        connect(save, &QPushButton::clicked, this, &ListDialog::saveRequested);
    }
    // One handler serves the whole button box, and the role decides. Copy and Save have ActionRole
    // and must not end the dialog, so they return early. Yes ends it as Accepted; No (NoRole) and
    // Close (RejectRole) both end it as Rejected.
    connect(m_buttons, &QDialogButtonBox::clicked, this, [this](QAbstractButton* button) {
        const auto role = m_buttons->buttonRole(button);
        if (role == QDialogButtonBox::ActionRole)
            return;
        done(role == QDialogButtonBox::YesRole || role == QDialogButtonBox::AcceptRole
                 ? QDialog::Accepted
                 : QDialog::Rejected);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    layout->addWidget(m_lines);
    layout->addWidget(m_buttons);
}

QString ListDialog::message() const {
    return m_message->text();
}

QStringList ListDialog::lines() const {
    // This undoes the join of the constructor. An empty list comes back as one empty string, and a
    // line that itself held a break comes back as two.
    return m_lines->toPlainText().split(QLatin1Char('\n'));
}

QString ListDialog::text() const {
    // The join puts breaks only between lines, so the last one is added here: "a" and "b" give
    // "a\nb\n".
    return m_lines->toPlainText() + QLatin1Char('\n');
}

void showListDialog(QWidget* parent, const QString& title, const QString& message,
                    const QStringList& lines) {
    ListDialog dialog(title, message, lines, ListDialog::Buttons::Close, parent);
    dialog.exec();
}

void showScriptDialog(QWidget* parent, const QString& title, const QString& message,
                      const QStringList& lines, const std::function<void()>& save) {
    ListDialog dialog(title, message, lines, ListDialog::Buttons::CopySaveClose, parent);
    // With the dialog as context the connection ends with it; save runs inside exec(), before this
    // function returns, and may run more than once.
    QObject::connect(&dialog, &ListDialog::saveRequested, &dialog, save);
    dialog.exec();
}

bool askWithListDialog(QWidget* parent, const QString& title, const QString& message,
                       const QStringList& lines) {
    ListDialog dialog(title, message, lines, ListDialog::Buttons::YesNo, parent);
    // Leaving with Escape rejects the dialog, so it counts as "no".
    return dialog.exec() == QDialog::Accepted;
}

} // namespace wdx::mainwin
