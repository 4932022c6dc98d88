#include "login/login_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace wdx::login {

namespace {

// The fields stop at as many characters as the server's limits have bytes;
// beyond ASCII, UTF-8 takes more bytes, which the open (user name) and OK
// (password) refuse with a message.
constexpr int MaxUserNameLength = static_cast<int>(db::MaxUserNameBytes);
constexpr int MaxPasswordLength = static_cast<int>(db::MaxPasswordBytes);

// Room for a path of a usual length before it is cut.
constexpr int DatabaseNameWidth = 400;

// A one-line text cut from the left to the label's width, with an ellipsis
// where it is cut; the whole text is the hint.
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent)
        : QLabel(parent) {
        setMinimumWidth(DatabaseNameWidth);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    void setFullText(const QString& text) {
        m_full = text;
        setToolTip(text);
        elide();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        elide();
    }

private:
    void elide() {
        const int room = contentsRect().width() - 2 * margin();
        setText(fontMetrics().elidedText(m_full, Qt::ElideLeft, room > 0 ? room : minimumWidth()));
    }
    QString m_full;
};

} // namespace

LoginDialog::LoginDialog(QWidget* parent)
    : QDialog(parent)
    , m_databaseName(new ElidedLabel(this))
    , m_userEdit(new QLineEdit(this))
    , m_passwordEdit(new QLineEdit(this))
    , m_roleEdit(new QLineEdit(this))
    , m_limitLabel(new QLabel(this))
    , m_okButton(nullptr) {
    setWindowTitle(tr("Database Login"));
    m_databaseName->setObjectName(QStringLiteral("databaseName"));
    m_userEdit->setObjectName(QStringLiteral("userEdit"));
    m_passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    m_roleEdit->setObjectName(QStringLiteral("roleEdit"));
    m_roleEdit->setMaxLength(MaxUserNameLength);
    m_userEdit->setMaxLength(MaxUserNameLength);
    m_passwordEdit->setMaxLength(MaxPasswordLength);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    m_limitLabel->setObjectName(QStringLiteral("limitLabel"));
    m_limitLabel->setWordWrap(true);
    m_limitLabel->hide();

    auto* form = new QFormLayout;
    form->addRow(tr("Database:"), m_databaseName);
    form->addRow(tr("User Name:"), m_userEdit);
    form->addRow(tr("Password:"), m_passwordEdit);
    form->addRow(tr("Role:"), m_roleEdit);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_okButton = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &LoginDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_passwordEdit, &QLineEdit::textChanged, this, &LoginDialog::showLimits);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_limitLabel);
    layout->addWidget(buttons);
}

bool LoginDialog::passwordTooLong() const {
    return common::utf8Size(m_passwordEdit->text()) > db::MaxPasswordBytes;
}

void LoginDialog::showLimits() {
    const bool tooLong = passwordTooLong();
    m_limitLabel->setText(tooLong ? QString::fromStdString(db::passwordTooLongMessage())
                                  : QString());
    m_limitLabel->setVisible(tooLong);
    m_okButton->setEnabled(!tooLong);
}

void LoginDialog::accept() {
    if (passwordTooLong())
        return;
    QDialog::accept();
}

void LoginDialog::setDatabaseName(const QString& name) {
    static_cast<ElidedLabel*>(m_databaseName)->setFullText(name);
}

void LoginDialog::setUserName(const QString& name) {
    m_userEdit->setText(name);
    m_passwordEdit->setFocus();
}

QString LoginDialog::userName() const {
    return m_userEdit->text();
}

QString LoginDialog::password() const {
    return m_passwordEdit->text();
}

void LoginDialog::setRoleName(const QString& name) {
    m_roleEdit->setText(name);
}

QString LoginDialog::roleName() const {
    return m_roleEdit->text();
}

db::LoginPrompt loginDialogPrompt(QWidget* parent) {
    QPointer<QWidget> owner(parent);
    return [owner](db::LoginRequest& request) {
        LoginDialog dialog(owner.data());
        dialog.setDatabaseName(QString::fromStdString(request.databaseName));
        dialog.setRoleName(QString::fromStdString(request.roleName));
        dialog.setUserName(QString::fromStdString(request.userName));
        if (dialog.exec() != QDialog::Accepted)
            return false;
        request.userName = dialog.userName().toStdString();
        request.roleName = dialog.roleName().toStdString();
        request.password = common::Secret::fromQString(dialog.password());
        return true;
    };
}

} // namespace wdx::login
