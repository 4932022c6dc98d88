/*
 * Runs a modal form in which one account is viewed, created or changed. Data goes from the account
 * query's record into the widgets through showFields, and back through takeFields when the user
 * saves. Hooks on the query set the form's mode after an insert or edit and hand over the password
 * before a post. The controls for plugin, state, tags and description exist only when the store
 * keeps server accounts. The outer call starts and commits the transaction around the dialog,
 * while name lists and server facts are read in a separate one.
 */
#include "user_editor/user_editor.h"

#include "accounts/account_store.h"
#include "accounts/account_tags.h"
#include "accounts/server_account_store.h"
#include "common/ascii_text.h"
#include "common/secret.h"
#include "controls/decorated_button.h"
#include "controls/decorated_label.h"
#include "controls/decorated_panel.h"
#include "controls/decorated_shadow.h"
#include "db/connection.h"
#include "look/classic_look.h"
#include "look/symbol_caption.h"
#include "user_editor/drop_down_combo.h"
#include "user_editor/message_boxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalBlocker>

namespace wdx::user_editor {

using look::classicEditFont;
using look::classicFont;
using look::setSymbolCaption;
using look::Symbol;

using namespace common;
using controls::Align;
using controls::Font;
using controls::VButton;
using controls::VLabel;
using controls::VPanel;
using controls::VShadow;

namespace {

constexpr Color plateColor = rgb(225, 225, 225);

// The password typed into the field, trimmed, as UTF-8. The field's own text
// is Qt's; the copies made here are wiped.
Secret typedPassword(const QLineEdit& edit) {
    // The blank filler of the password fields trims to an empty Secret, which saveClick and
    // queryBeforePost take to mean that no new password was typed. Blanks at either end of a real
    // password are dropped too.
    const QString text = edit.text();
    return Secret::fromQString(trimText(QStringView(text)));
}

// Account records hold UTF-8 bytes while the widgets hold QString; this function and fromUtf8
// convert between the two, so names with non-ASCII letters survive the round trip.
std::string utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A teal drop shadow beneath control, in the same parent.
void castShadow(QWidget& parent, QWidget& control, const char* name) {
    auto* shadow = new VShadow(&parent);
    shadow->setObjectName(QString::fromLatin1(name));
    shadow->setColor(colors::Teal);
    shadow->setBorderSize(6);
    shadow->setDeltaShadow(6);
    shadow->setParentControl(&control);
}

// The parent owns the panel, as it does the other widgets made by these helpers, so the returned
// pointer must not be deleted by hand.
VPanel* flatPanel(QWidget& parent, const QRect& place, Color color, const char* name) {
    auto* panel = new VPanel(&parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(place);
    panel->setColor(color);
    panel->bevelOuter().setStyle(controls::PanelBevelStyle::None);
    panel->border().setStyle(controls::PanelBorderStyle::Flat);
    return panel;
}

// A group title on the ground, with its shadow made first so that it lies beneath.
void title(QWidget& ground, const QRect& place, const QString& caption, const char* name,
           const char* shadowName) {
    auto* shadow = new VShadow(&ground);
    shadow->setObjectName(QString::fromLatin1(shadowName));
    shadow->setColor(colors::Teal);
    shadow->setBorderSize(6);
    shadow->setDeltaShadow(6);
    auto* label = new VLabel(&ground);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setCaptionFont(Font{classicFont(), colors::Aqua});
    label->setAlignment(Alignment::LeftJustify);
    label->setCaption(caption);
    shadow->setParentControl(label);
}

// A caption plate before an entry field: flat text at the left, lowered frame.
void captionPlate(QWidget& parent, int top, const QString& caption, int left = 8) {
    auto* plate = new VButton(&parent);
    // With left at 8 the plate covers x from 8 to 92, and the entry fields begin at 92, so the two
    // share one column and leave no gap. The tags plate does the same at 256: it ends at 340,
    // where the tags field begins.
    plate->setGeometry(left, top, 85, 21);
    plate->setColor(plateColor);
    plate->setCaptionFont(Font{classicFont(), colors::Black});
    plate->font3DStyle().setMode(controls::Font3DMode::Flat);
    plate->font3DStyle().setShadowDelta(0);
    plate->font3DStyle().setAlignment(controls::VAlign::Num4);
    plate->frameStyle().setMode(controls::FrameMode::Lower);
    plate->frameStyle().setBorder(false);
    plate->setCaption(caption);
}

// Callers place rows 24 pixels apart (8, 32, 56, 80); a field 21 high leaves 3 between them. Its
// right edge is 92 + 145 = 237, which is 8 short of a panel 245 wide.
QLineEdit* entry(QWidget& parent, int top, const char* name) {
    auto* edit = new QLineEdit(&parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(92, top, 145, 21);
    edit->setFont(classicEditFont(true));
    return edit;
}

DropDownCombo* dropDown(QWidget& parent, int top, const char* name) {
    auto* combo = new DropDownCombo(&parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setGeometry(92, top, 145, 21);
    combo->setFont(classicEditFont(true));
    return combo;
}

VButton* toolButton(QWidget& parent, int left, const QString& hint, controls::ShortCut key,
                    const char* name) {
    auto* button = new VButton(&parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 2, 33, 17);
    button->setColor(colors::Silver);
    button->frameStyle().setMode(controls::FrameMode::Raise);
    button->frameStyle().setTransparent(true);
    button->frameStyle().setBorder(true);
    button->wallpaper().setBitmapMode(controls::WallImageMode::LBtn);
    button->wallpaper().setStyle(controls::WallpaperStyle::Stretch);
    button->font3DStyle().setMode(controls::Font3DMode::Lowered);
    button->font3DStyle().setShadowDelta(1);
    button->setShortCutFont(Font{classicFont(), button->shortCutFont().color});
    button->setShortCut(key);
    button->setHint(hint);
    button->setDetectMouse(true);
    return button;
}

QCheckBox* checkBox(QWidget& parent, const QRect& place, const QString& caption, const char* name) {
    auto* box = new QCheckBox(caption, &parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    box->setFont(classicEditFont(true));
    return box;
}

// The height the server's accounts add below the classic rows.
constexpr int serverRowsHeight = 110;

// Windows virtual-key codes, in which a function key is 111 plus its number: 111 + 2 = 113 for F2
// and 111 + 7 = 118 for F7.
constexpr controls::ShortCut keyF2 = 113;
constexpr controls::ShortCut keyF7 = 118;

} // namespace

// Eleven blanks show as eleven masking characters, so an existing password looks filled in
// although showFields never writes one there. As typedPassword trims them to nothing, a field left
// alone leaves the password alone.
const QString UserEditor::untouchedPassword = QString(11, QChar(u' '));

UserEditor::UserEditor(accounts::AccountStore& store, db::Connection& connection,
                       db::Transaction& transaction, QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_query(store, transaction)
    , m_listTransaction(connection) {
    setWindowTitle(QStringLiteral("modify user"));
    // The query is already constructed here, so serverAccounts can ask its store. The height is
    // 151, or 151 + 110 = 261 with the server panel, whose lower edge is at 168 + 85 = 253.
    setFixedSize(521, serverAccounts() ? 151 + serverRowsHeight : 151);
    setFont(classicFont());
    controls::setControlColor(*this, rgb(128, 255, 255));
    buildControls();

    // The hooks write to the controls, so they are set after buildControls and before openAccount
    // can trigger them.
    m_query.setAfterInsert([this] { queryAfterInsert(); });
    m_query.setAfterEdit([this] { queryAfterEdit(); });
    m_query.setBeforePost([this] { queryBeforePost(); });
}

UserEditor::~UserEditor() = default;

void UserEditor::buildControls() {
    auto* ground = new VPanel(this);
    ground->setObjectName(QStringLiteral("groundPanel"));
    ground->setGeometry(rect());
    ground->setColor(colors::Aqua);
    ground->bevelOuter().setStyle(controls::PanelBevelStyle::None);
    ground->border().setStyle(controls::PanelBorderStyle::None);
    ground->wallpaper().setBitmapMode(controls::WallImageMode::HBlue);
    ground->wallpaper().setStyle(controls::WallpaperStyle::Stretch);

    title(*ground, QRect(8, 8, 100, 17), QStringLiteral("User parameters"), "parametersTitle",
          "parametersTitleShadow");
    title(*ground, QRect(264, 8, 100, 17), QStringLiteral("Additional"), "additionalTitle",
          "additionalTitleShadow");

    VPanel* modePanel = flatPanel(*ground, QRect(108, 8, 145, 17), plateColor, "modePanel");
    castShadow(*ground, *modePanel, "modePanelShadow");
    m_modePlate = new VButton(modePanel);
    m_modePlate->setObjectName(QStringLiteral("modePlate"));
    m_modePlate->setAlign(Align::Client);
    m_modePlate->setCaptionFont(Font{classicFont(), colors::Red});
    m_modePlate->font3DStyle().setMode(controls::Font3DMode::Lowered);
    m_modePlate->font3DStyle().setShadowDelta(1);
    m_modePlate->font3DStyle().setAlignment(controls::VAlign::Num5);
    m_modePlate->frameStyle().setMode(controls::FrameMode::None);

    buildParameters(*ground);
    buildAdditional(*ground);
    if (serverAccounts())
        buildServer(*ground);
    buildButtons(*ground);
}

bool UserEditor::serverAccounts() const {
    return m_query.store().kind() == accounts::AccountStoreKind::ServerAccounts;
}

void UserEditor::buildServer(VPanel& ground) {
    title(ground, QRect(8, 148, 100, 17), QStringLiteral("Server"), "serverTitle",
          "serverTitleShadow");
    VPanel* panel = flatPanel(ground, QRect(8, 168, 501, 85), colors::Silver, "serverPanel");
    castShadow(ground, *panel, "serverPanelShadow");
    captionPlate(*panel, 8, QStringLiteral("plugin"));
    captionPlate(*panel, 32, QStringLiteral("state"));
    captionPlate(*panel, 56, QStringLiteral("description"));
    captionPlate(*panel, 8, QStringLiteral("tags"), 256);

    m_pluginCombo = new QComboBox(panel);
    m_pluginCombo->setObjectName(QStringLiteral("pluginCombo"));
    m_pluginCombo->setGeometry(92, 8, 145, 21);
    m_pluginCombo->setFont(classicEditFont(true));
    // activated comes from the user's own choice and not from setCurrentIndex, so showFields can
    // select a plugin without setting off a reload through pluginClick.
    connect(m_pluginCombo, &QComboBox::activated, this, &UserEditor::pluginClick);
    m_activeCheck =
        checkBox(*panel, QRect(94, 32, 64, 21), QStringLiteral("active"), "activeCheck");
    m_adminCheck = checkBox(*panel, QRect(160, 32, 77, 21), QStringLiteral("admin"), "adminCheck");
    m_descriptionEdit = entry(*panel, 56, "descriptionEdit");
    m_tagsEdit = new QPlainTextEdit(panel);
    m_tagsEdit->setObjectName(QStringLiteral("tagsEdit"));
    m_tagsEdit->setGeometry(340, 8, 153, 69);
    m_tagsEdit->setFont(classicEditFont(true));
    // Each line is one tag, so a long one is scrolled rather than wrapped into what would look
    // like two. Tab moves to the next control instead of entering the text.
    m_tagsEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_tagsEdit->setTabChangesFocus(true);
    m_tagsEdit->setPlaceholderText(QStringLiteral("KEY = value"));
    m_tagsEdit->setToolTip(QStringLiteral("one tag a line, as KEY = value; a line taken away "
                                          "drops its tag"));
}

// Reads the plugins and rights on the first openAccount, because showFields looks up the account's
// plugin in this combo. m_factsRead is set only after both reads succeed, so after a failure the
// next openAccount tries again.
void UserEditor::readServerFacts() {
    if (m_factsRead || !serverAccounts())
        return;
    accounts::AccountStore& store = m_query.store();
    m_plugins = store.plugins(m_listTransaction);
    m_rights = store.rights(m_listTransaction);
    m_factsRead = true;
    const QSignalBlocker quiet(m_pluginCombo);
    m_pluginCombo->clear();
    for (const std::string& plugin : m_plugins)
        m_pluginCombo->addItem(fromUtf8(plugin));
}

// Without server accounts buildServer does not run and there is no combo, hence the test and the
// empty text.
QString UserEditor::chosenPlugin() const {
    return m_pluginCombo ? m_pluginCombo->currentText() : QString();
}

// Enables the controls by two tests: what the chosen plugin can keep, and what the current login
// may manage. The result depends on the plugin selected and on the mode, so setMode, showFields
// and pluginClick each call it after a change.
void UserEditor::applyRules() {
    if (!serverAccounts())
        return;
    using accounts::ServerAccountStore;
    const std::string plugin = utf8(chosenPlugin());
    const std::string first = m_plugins.empty() ? std::string() : m_plugins.front();
    const bool keepsTags = ServerAccountStore::keepsStateAndTags(plugin);
    const bool keepsDescription = ServerAccountStore::keepsDescription(plugin, first);
    const bool manage = m_rights.manageAll;
    const QString onlyAdmins = fromUtf8(m_rights.refusal("set this"));
    const QString notKept =
        QStringLiteral("%1 does not keep it: its accounts are always active and carry no tags.")
            .arg(chosenPlugin());

    // For an existing account the combo only chooses which plugin's account to view, so no right
    // is needed. With two plugins and no right to manage, it is open for an existing account and
    // closed for a new one; with a single plugin it is closed in both cases.
    m_pluginCombo->setEnabled(m_plugins.size() > 1 && (manage || !m_isNewUser));
    m_pluginCombo->setToolTip(
        m_isNewUser ? QStringLiteral("the user manager to keep the new account in")
                    : QStringLiteral("the user manager whose account of this name is shown"));
    m_activeCheck->setEnabled(manage && keepsTags);
    // When both tests fail, the plugin's limit is the reason shown, since more rights would not
    // lift it.
    m_activeCheck->setToolTip(!keepsTags ? notKept
                              : manage   ? QStringLiteral("an inactive account cannot log in")
                                         : onlyAdmins);
    m_adminCheck->setEnabled(manage);
    m_adminCheck->setToolTip(
        manage ? QStringLiteral("the admin flag (GRANT ADMIN ROLE): with the role RDB$ADMIN "
                                "named at login the account manages the server's accounts; "
                                "the server keeps it for the name, in every user manager")
               : onlyAdmins);
    // takeFields reads the box even when it is disabled, so it is ticked here to record the
    // account as active, whatever value showFields had put in it.
    if (!keepsTags)
        m_activeCheck->setChecked(true);
    // Tags, group and description follow the plugin alone. Unlike the active and admin boxes, they
    // stay open to a login without the right to manage.
    m_tagsEdit->setEnabled(keepsTags);
    m_groupCombo->setEnabled(keepsTags);
    if (!keepsTags)
        m_tagsEdit->setToolTip(notKept);
    m_descriptionEdit->setEnabled(keepsDescription);
    m_descriptionEdit->setToolTip(
        keepsDescription ? QStringLiteral("the account's description (COMMENT ON USER)")
                         : QStringLiteral("The server keeps descriptions only for accounts of "
                                          "%1: COMMENT ON USER reaches no other manager.")
                               .arg(fromUtf8(first)));
}

void UserEditor::buildParameters(VPanel& ground) {
    VPanel* panel = flatPanel(ground, QRect(8, 28, 245, 109), colors::Silver, "parametersPanel");
    castShadow(ground, *panel, "parametersPanelShadow");
    captionPlate(*panel, 8, QStringLiteral("name"));
    captionPlate(*panel, 32, QStringLiteral("group"));
    captionPlate(*panel, 56, QStringLiteral("password"));
    captionPlate(*panel, 80, QStringLiteral("confirm psw"));

    m_userCombo = dropDown(*panel, 8, "userCombo");
    m_groupCombo = dropDown(*panel, 32, "groupCombo");
    m_passwordEdit = entry(*panel, 56, "passwordEdit");
    m_confirmEdit = entry(*panel, 80, "confirmEdit");
    // Both fields start with the blank filler, so an account opened for editing shows eleven
    // asterisks in each (42 is the asterisk's character code).
    for (QLineEdit* edit : {m_passwordEdit, m_confirmEdit}) {
        edit->setEchoMode(QLineEdit::Password);
        // The masking character of the classic look, whatever the style's own.
        edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
        edit->setText(untouchedPassword);
    }

    connect(m_userCombo, &DropDownCombo::droppingDown, this, &UserEditor::userDropDown);
    connect(m_userCombo, &QComboBox::activated, this, &UserEditor::userClick);
    connect(m_groupCombo, &DropDownCombo::droppingDown, this, &UserEditor::groupDropDown);
}

void UserEditor::buildAdditional(VPanel& ground) {
    VPanel* panel = flatPanel(ground, QRect(264, 28, 245, 89), colors::Silver, "additionalPanel");
    castShadow(ground, *panel, "additionalPanelShadow");
    captionPlate(*panel, 8, QStringLiteral("first name"));
    captionPlate(*panel, 32, QStringLiteral("middle name"));
    captionPlate(*panel, 56, QStringLiteral("last_name"));
    m_firstNameEdit = entry(*panel, 8, "firstNameEdit");
    m_middleNameEdit = entry(*panel, 32, "middleNameEdit");
    m_lastNameEdit = entry(*panel, 56, "lastNameEdit");
}

void UserEditor::buildButtons(VPanel& ground) {
    VPanel* panel = flatPanel(ground, QRect(436, 116, 73, 25), colors::Silver, "buttonPanel");
    // The panel has no top side because it hangs from the one above: that panel ends at 28 + 89 =
    // 117 and this one starts at 116. Their right edges agree as well, 264 + 245 = 436 + 73 = 509.
    panel->border().setSides(
        {controls::PanelSide::Left, controls::PanelSide::Right, controls::PanelSide::Bottom});
    castShadow(ground, *panel, "buttonPanelShadow");

    m_saveButton = toolButton(*panel, 4, QStringLiteral("SAVE changes"), keyF2, "saveButton");
    setSymbolCaption(*m_saveButton, Symbol::Diskette, colors::Green, 13);
    connect(m_saveButton, &VButton::clicked, this, &UserEditor::saveClick);

    m_cancelButton =
        toolButton(*panel, 36, QStringLiteral("CANCEL changes"), keyF7, "cancelButton");
    setSymbolCaption(*m_cancelButton, Symbol::BoxedCross, colors::Maroon, 13);
    connect(m_cancelButton, &VButton::clicked, this, &UserEditor::cancelClick);
}

// ---- the record ----

void UserEditor::openAccount(const QString& userName, const QString& plugin) {
    // The facts come first, because the hooks behind append() and edit() end in showFields, which
    // needs a filled plugin combo. An empty name starts a new account, and the insert hook alone
    // shows it.
    readServerFacts();
    if (userName.isEmpty()) {
        m_query.open(std::nullopt);
        m_query.append();
        return;
    }
    m_query.open(utf8(userName), utf8(plugin));
    m_query.edit();
    // The name asked for is written after the hook has shown the record, which is why showFields
    // runs once more at the end. m_isNewUser has a meaning for this account only after edit(),
    // since the hooks set it.
    m_query.fields().userName = utf8(userName);
    // A new account of that name goes to the plugin asked for.
    if (m_isNewUser && !plugin.isEmpty())
        m_query.fields().plugin = utf8(plugin);
    showFields();
}

QString UserEditor::userName() const {
    return fromUtf8(m_query.fields().userName);
}

void UserEditor::showFields() {
    const accounts::Account& account = m_query.fields();
    m_userCombo->setEditText(fromUtf8(account.userName));
    m_groupCombo->setEditText(fromUtf8(account.groupName));
    m_firstNameEdit->setText(fromUtf8(account.firstName));
    m_middleNameEdit->setText(fromUtf8(account.middleName));
    m_lastNameEdit->setText(fromUtf8(account.lastName));
    if (serverAccounts()) {
        // A new account without a plugin chosen goes to the server's first.
        const int plugin = m_pluginCombo->findText(fromUtf8(account.plugin));
        m_pluginCombo->setCurrentIndex(plugin >= 0 ? plugin : 0);
        m_activeCheck->setChecked(account.active);
        m_adminCheck->setChecked(account.admin);
        m_descriptionEdit->setText(fromUtf8(account.comment));
        m_tagsEdit->setPlainText(fromUtf8(accounts::tagLines(account.tags)));
        // This comes last, because the rules depend on the plugin just selected and may tick the
        // active box again over the record's own value.
        applyRules();
    }
}

void UserEditor::takeFields() {
    // Copies the widgets into the query's record without posting it. parseTagLines comes last and
    // can throw AccountRefused; the other fields are changed by then, and the next save copies
    // them all again.
    accounts::Account& account = m_query.fields();
    account.userName = utf8(m_userCombo->currentText());
    account.groupName = utf8(m_groupCombo->currentText());
    account.firstName = utf8(m_firstNameEdit->text());
    account.middleName = utf8(m_middleNameEdit->text());
    account.lastName = utf8(m_lastNameEdit->text());
    if (serverAccounts()) {
        // For an existing account the combo says which plugin's account is on view, and
        // pluginClick reloads the record to match, so the record's own plugin is left alone.
        if (m_isNewUser)
            account.plugin = utf8(chosenPlugin());
        account.active = m_activeCheck->isChecked();
        account.admin = m_adminCheck->isChecked();
        account.comment = utf8(m_descriptionEdit->text());
        account.tags = accounts::parseTagLines(utf8(m_tagsEdit->toPlainText()));
    }
}

void UserEditor::setMode(bool newUser) {
    // The flag must be set before applyRules reads it. It also decides whether saveClick demands a
    // password and whether takeFields stores the plugin.
    m_isNewUser = newUser;
    m_modePlate->setCaption(newUser ? QStringLiteral("new user") : QStringLiteral("edit user"));
    applyRules();
}

// ---- handlers ----

void UserEditor::saveClick() {
    // A check that fails returns with the dialog still open, so the user can correct the entry and
    // save again. Only the tags are parsed here, so a refusal puts the focus in their field.
    try {
        takeFields();
    } catch (const accounts::AccountRefused& refused) {
        showMessage(this, QString::fromUtf8(refused.what()));
        m_tagsEdit->setFocus();
        return;
    }
    const Secret password = typedPassword(*m_passwordEdit);
    // An account without a name could never log in, and renaming one to
    // nothing would lock it out.
    if (common::trimText(m_userCombo->currentText()).isEmpty()) {
        showMessage(this, QStringLiteral("User name must be specified!"));
        m_userCombo->setFocus();
        return;
    }
    if (m_isNewUser && password.empty()) {
        showMessage(this, QStringLiteral("Password must be specified!"));
        m_passwordEdit->setFocus();
        return;
    }
    // Both sides are trimmed, so "abc" and "abc " agree. When no new password was typed, the
    // confirmation is not looked at.
    if (!password.empty() && password != typedPassword(*m_confirmEdit)) {
        showMessage(this, QStringLiteral("Entered password and confirmation must be equal!"));
        return;
    }
    // The limit is in bytes of UTF-8, not in characters: a letter such as "é" counts as two.
    if (password.size() > db::MaxPasswordBytes) {
        showMessage(this, QString::fromStdString(db::passwordTooLongMessage()));
        m_passwordEdit->setFocus();
        return;
    }
    // The question waits until the other checks have passed, so it is put only for a form that is
    // otherwise ready. It must come before post(), as the answer can change the name.
    if (!nameCaseSettled())
        return;
    try {
        // Posting runs queryBeforePost, which adds the password to the record. If it throws, the
        // dialog stays open with the entries as they were.
        m_query.post();
    } catch (const std::exception& e) {
        showError(this, e);
        return;
    }
    accept();
}

// Returns true when the save may go on, and asks only about new server accounts. "Ivan" differs
// from "IVAN" and brings up the question; "USER_1" equals its upper case and passes at once. On
// Cancel the focus returns to the name and nothing is posted.
bool UserEditor::nameCaseSettled() {
    // Where the server keeps names as given, small letters make an account
    // that a login reaches only by its name in double quotes.
    if (!m_isNewUser || m_query.store().kind() != accounts::AccountStoreKind::ServerAccounts)
        return true;
    const QString name = m_userCombo->currentText();
    const QString upperCase = name.toUpper();
    if (name == upperCase)
        return true;
    switch (askNameCase(this, name, upperCase)) {
    case NameCaseAnswer::UpperCase:
        m_userCombo->setEditText(upperCase);
        // takeFields has already run, so the record has to change along with the combo; otherwise
        // post() would still save the name as typed.
        m_query.fields().userName = utf8(upperCase);
        return true;
    case NameCaseAnswer::AsTyped:
        return true;
    case NameCaseAnswer::Cancel:
        break;
    }
    m_userCombo->setFocus();
    return false;
}

void UserEditor::cancelClick() {
    reject();
}

// Escape and the window's close button reach reject() just as cancelClick does, so cancelling the
// query here covers those ways out too. accept() does not pass through here, so a posted record is
// not cancelled.
void UserEditor::reject() {
    m_query.cancel();
    QDialog::reject();
}

void UserEditor::queryBeforePost() {
    // The field is read again at the moment of posting, so saveClick has no password to hand on.
    // An empty one skips putPassword, so an edit without a new password passes none to the store.
    const Secret password = typedPassword(*m_passwordEdit);
    if (!password.empty())
        m_query.store().putPassword(m_query.fields(), password.view());
}

void UserEditor::queryAfterInsert() {
    // A new account has no password for the filler to stand for, so the fields start empty and
    // saveClick insists on an entry.
    m_passwordEdit->clear();
    m_confirmEdit->clear();
    setMode(true);
    showFields();
}

void UserEditor::queryAfterEdit() {
    // The password fields are not touched here; userClick and pluginClick put the filler back
    // themselves after changing accounts.
    setMode(false);
    showFields();
}

void UserEditor::userDropDown() {
    // The old names go first, so a failed read leaves an empty list and not an outdated one. The
    // names are read in m_listTransaction, apart from the transaction in which the account is
    // edited.
    m_userCombo->setEntries({});
    try {
        QStringList names;
        for (const std::string& name : m_query.store().userList(m_listTransaction))
            names << fromUtf8(name);
        m_userCombo->setEntries(names);
    } catch (const std::exception& e) {
        showError(this, e);
    }
}

void UserEditor::userClick() {
    // The name is copied first, because opening the account writes to this combo. Cancelling and
    // closing the current record drops its unsaved changes before the next one is opened.
    const QString name = m_userCombo->currentText();
    try {
        m_query.cancel();
        m_query.close();
        openAccount(name);
    } catch (const std::exception& e) {
        showError(this, e);
    }
    // This runs after a failure as well, so a password typed for the former account cannot be
    // saved with another one.
    m_passwordEdit->setText(untouchedPassword);
    m_confirmEdit->setText(untouchedPassword);
}

void UserEditor::groupDropDown() {
    // As with the user names, the list is emptied first so that a failed read shows no old groups;
    // the text in the box stays.
    m_groupCombo->setEntries({});
    try {
        QStringList groups;
        for (const std::string& group : m_query.store().groupList(m_listTransaction))
            groups << fromUtf8(group);
        m_groupCombo->setEntries(groups);
    } catch (const std::exception& e) {
        showError(this, e);
    }
}

void UserEditor::pluginClick() {
    const QString plugin = chosenPlugin();
    // For a new account the choice is only noted in the record, and the entries typed so far
    // remain. For an existing one it means another account of the same name, so the record is read
    // again and unsaved changes are lost.
    if (m_isNewUser) {
        m_query.fields().plugin = utf8(plugin);
        applyRules();
        return;
    }
    // The name comes from the record, not from the combo, whose text may have been typed over
    // since the account was shown.
    const QString name = userName();
    try {
        m_query.cancel();
        m_query.close();
        openAccount(name, plugin);
    } catch (const std::exception& e) {
        showError(this, e);
    }
    m_passwordEdit->setText(untouchedPassword);
    m_confirmEdit->setText(untouchedPassword);
}

void UserEditor::showEvent(QShowEvent* event) {
    // Centres the dialog on the primary screen's free area. If that area is 1920 by 1080 from the
    // origin, its centre is (959, 539); a dialog of 521 by 151 has its own at (260, 75), so it
    // moves to (699, 464).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

// ---- the call ----

QString editUser(const QString& userName, db::Connection& connection, db::Transaction& transaction,
                 QWidget* parent) {
    // The dialog goes on using the store until it ends, so the store is owned here and released
    // only after the inner call has returned.
    const std::unique_ptr<accounts::AccountStore> store = accounts::openAccountStore(connection);
    return editUser(userName, *store, connection, transaction, parent);
}

QString editUser(const QString& userName, accounts::AccountStore& store, db::Connection& connection,
                 db::Transaction& transaction, QWidget* parent) {
    UserEditor dialog(store, connection, transaction, parent);
    // Starting lies outside the try block, so a failure to start does not lead to a commit.
    transaction.start();
    QString result;
    try {
        dialog.openAccount(userName);
        // The name is read from the record after the save, so a changed name is the one returned.
        // saveClick refuses a blank name, so an empty result means that nothing was saved.
        if (dialog.exec() == QDialog::Accepted)
            result = dialog.userName();
    } catch (...) {
        // Committed whatever happens; the first failure is the one to report.
        try {
            transaction.commit();
        } catch (const std::exception&) {
        }
        throw;
    }
    // A cancelled dialog is committed as well, which ends the transaction started above. Being
    // outside the try block, a failure of this commit goes straight to the caller and is not
    // followed by a second attempt.
    transaction.commit();
    return result;
}

} // namespace wdx::user_editor
