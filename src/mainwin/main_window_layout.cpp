// The window's widgets at their places. Places are left, top, width, height
// in the coordinates of the parent. Widgets that overlap are made in the
// order in which the later one covers the earlier: a strip hung under
// another lies beneath it, so that the upper strip's border line closes it.
#include "look/classic_look.h"
#include "look/classic_style.h"
#include "look/overstruck_rows.h"
#include "look/symbol_caption.h"
#include "mainwin/flat_group_box.h"
#include "mainwin/list_rows.h"
#include "mainwin/main_window.h"
#include "mainwin/object_list_delegate.h"

#include "controls/decorated_button.h"
#include "controls/decorated_frame.h"
#include "controls/decorated_label.h"
#include "controls/decorated_panel.h"
#include "controls/decorated_shadow.h"
#include "controls/drop_down_list.h"
#include "controls/shortcuts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>

namespace wdx::mainwin {

using namespace controls;
using common::Color;
using common::rgb;
namespace colors = common::colors;

namespace {

constexpr Color stripColor = rgb(225, 225, 225);
constexpr Color white = colors::White;

using S = PanelSide;
constexpr PanelSides allSides = PanelSides::all();
constexpr PanelSides hangingSides{S::Left, S::Right, S::Bottom};
constexpr PanelSides openBelow{S::Left, S::Right, S::Top};
constexpr PanelSides openLeft{S::Right, S::Top, S::Bottom};

// The look every decorated button of the window shares.
void commonLook(VButton& button) {
    Font3DStyle& text = button.font3DStyle();
    text.setMode(Font3DMode::Lowered);
    text.setTransparent(true);
    text.setAutoColor(true);
    text.setAlignment(VAlign::Num5);
    text.setIndentH(2);
    text.setIndentV(2);
    text.setShadowDelta(1);
    button.setShortCutAuto(false);
}

// A command button: raised bordered frame on the button stripes.
void commandLook(VButton& button, Color detectColor) {
    commonLook(button);
    FrameStyle& frame = button.frameStyle();
    frame.setBorder(true);
    frame.setMode(FrameMode::Raise);
    frame.setTransparent(true);
    button.wallpaper().setBitmapMode(WallImageMode::LBtn);
    button.font3DStyle().setDetectColor(detectColor);
    button.setDetectMouse(true);
}

// "...", ">>" and the drop button turn red under the mouse, all others blue.
Color detectColorOf(const QString& caption) {
    return caption == QLatin1String("...") || caption == QLatin1String(">>") ? colors::Red
                                                                             : colors::Blue;
}

// A scroll bar in the button face colours, not in those of the window that
// its list lies on.
void classicScrollBar(QAbstractScrollArea& area) {
    area.verticalScrollBar()->setPalette(look::classicPalette());
}

} // namespace

void MainWindow::buildWindow() {
    setWindowTitle(QStringLiteral("IB Wardex v2"));
    setObjectName(QStringLiteral("ff_main"));
    setFixedSize(591, 420);
    setControlColor(*this, colors::Yellow);

    m_background = new VPanel(this);
    m_background->setObjectName(QStringLiteral("VPanel1"));
    m_background->bevelOuter().setStyle(PanelBevelStyle::None);
    m_background->border().setStyle(PanelBorderStyle::None);
    m_background->wallpaper().setBitmapMode(WallImageMode::HYellow);
    m_background->setAlign(Align::Client);
    m_background->setGeometry(rect());

    buildStatusStrip();
    buildSecurityStrip();
    buildPathStrip();
    buildCommandStrips();
    buildGridArea();
    buildSideColumn();
    buildGridMenu();
    buildObjectListMenu();
}

VPanel* MainWindow::groupPanel(QWidget* parent, const char* name, const QRect& place,
                               PanelSides sides, Color color) {
    auto* panel = new VPanel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->bevelOuter().setStyle(PanelBevelStyle::None);
    panel->border().setStyle(sides == PanelSides() ? PanelBorderStyle::None
                                                   : PanelBorderStyle::Flat);
    panel->border().setSides(sides);
    panel->setColor(color);
    panel->setGeometry(place);
    return panel;
}

VShadow* MainWindow::shadowBehind(QWidget* control) {
    auto* shadow = new VShadow(m_background);
    shadow->setObjectName(control->objectName() + QStringLiteral("Shadow"));
    shadow->setBorderSize(6);
    shadow->setDeltaShadow(6);
    shadow->setParentControl(control);
    return shadow;
}

VButton* MainWindow::commandButton(QWidget* parent, const char* name, const QRect& place,
                                   const QString& caption, const QString& hint,
                                   void (MainWindow::*handler)()) {
    auto* button = new VButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    commandLook(*button, detectColorOf(caption));
    button->setCaption(caption);
    button->setHint(hint);
    button->setShowHint(true);
    connect(button, &VButton::clicked, this, handler);
    return button;
}

VButton* MainWindow::captionPlate(QWidget* parent, const char* name) {
    auto* plate = new VButton(parent);
    plate->setObjectName(QLatin1String(name));
    commonLook(*plate);
    return plate;
}

VLabel* MainWindow::titleLabel(QWidget* parent, const char* name, const QRect& place,
                               const QString& caption) {
    auto* label = new VLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    Font font = label->captionFont();
    font.face = look::classicFont(true);
    font.color = colors::Red;
    label->setCaptionFont(font);
    label->setAlignment(common::Alignment::Center);
    label->setDetectMouse(false);
    label->setCaption(caption);
    return label;
}

controls::DropDownList* MainWindow::dropDownList(QWidget* parent, const char* name, bool bold) {
    auto* list = new controls::DropDownList(parent);
    list->setObjectName(QLatin1String(name));
    list->setFont(look::classicFont(bold));
    list->setMaxVisibleItems(16);
    if (bold)
        look::overstrikePopupRows(*list);
    return list;
}

QLineEdit* MainWindow::fieldEdit(QWidget* parent, const char* name, const QRect& place) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    look::setFlat(*edit);
    edit->setGeometry(place);
    return edit;
}

QListWidget* MainWindow::listBox(const char* name, const QRect& place, int rowHeight) {
    auto* list = new QListWidget(m_background);
    list->setObjectName(QLatin1String(name));
    look::setFlat(*list);
    list->setFrameStyle(QFrame::Box | QFrame::Plain);
    list->setLineWidth(1);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setItemDelegate(new ListRows(rowHeight, list));
    list->setUniformItemSizes(true);
    look::setFieldColor(*list, QColor(225, 225, 225));
    classicScrollBar(*list);
    list->setGeometry(place);
    return list;
}

// ---- database status strip ----

void MainWindow::buildStatusStrip() {
    m_statusPanel = groupPanel(m_background, "VPanel5", {8, 8, 193, 21}, allSides, stripColor);
    shadowBehind(m_statusPanel);
    m_databaseTitle =
        titleLabel(m_statusPanel, "VLabel1", {0, 0, 81, 21}, QStringLiteral("Database"));

    m_statusPlate = captionPlate(m_statusPanel, "vl_dbst");
    m_statusPlate->setGeometry(87, 1, 62, 19);

    m_connectButton =
        commandButton(m_statusPanel, "vb_connect", {156, 2, 17, 17}, QStringLiteral("+"),
                      QStringLiteral("connect to database (F3) "), &MainWindow::vbConnectClick);
    m_connectButton->setShortCut(shortCutOf(vk::F1 + 2, Qt::NoModifier));
    m_disconnectButton = commandButton(
        m_statusPanel, "vb_disconnect", {172, 2, 17, 17}, QStringLiteral("-"),
        QStringLiteral("disconnect from database (F4)"), &MainWindow::vbDisconnectClick);
    m_disconnectButton->setShortCut(shortCutOf(vk::F1 + 3, Qt::NoModifier));
    m_disconnectButton->setEnabled(false);
}

// ---- security database strip ----

void MainWindow::buildSecurityStrip() {
    m_securityPanel = groupPanel(m_background, "VPanel6", {204, 8, 373, 25}, openBelow, stripColor);
    shadowBehind(m_securityPanel);

    m_isc4Label = new QLabel(QStringLiteral("&isc4"), m_securityPanel);
    m_isc4Label->setObjectName(QStringLiteral("Label3"));
    m_isc4Label->setGeometry(8, 8, 19, 13);

    // The list is never seen: the cover lies over it, and the button opens
    // its list under the strip.
    m_iscList = dropDownList(m_securityPanel, "cb_isc", false);
    m_iscList->setGeometry(36, 4, 329, 21);
    m_iscList->setFocusPolicy(Qt::NoFocus);
    connect(m_iscList, &QComboBox::activated, this, &MainWindow::cbIscClick);
    m_iscListCover = groupPanel(m_securityPanel, "VPanel14", {36, 1, 333, 24}, {}, stripColor);

    m_isc4Edit = fieldEdit(m_securityPanel, "e_isc4", {36, 8, 297, 17});
    look::setFieldColor(*m_isc4Edit, QColor(225, 225, 225));
    m_isc4Label->setBuddy(m_isc4Edit);

    m_iscBrowseButton =
        commandButton(m_securityPanel, "VButton2", {332, 8, 17, 17}, QStringLiteral("..."),
                      QStringLiteral("browse"), &MainWindow::vButton2Click);
    m_iscListButton = commandButton(
        m_securityPanel, "vb_isc_list", {348, 8, 17, 17}, QStringLiteral(">>"),
        QStringLiteral("select from list of last connected"), &MainWindow::vbIscListClick);
}

// ---- database path strip ----

void MainWindow::buildPathStrip() {
    m_pathPanel = groupPanel(m_background, "VPanel4", {9, 32, 568, 29}, allSides, stripColor);
    shadowBehind(m_pathPanel);

    m_aliasLabel = new QLabel(QStringLiteral("&alias"), m_pathPanel);
    m_aliasLabel->setObjectName(QStringLiteral("Label1"));
    m_aliasLabel->setGeometry(4, 8, 21, 13);
    // A buddy that takes no focus: the letter is shown underlined, and its
    // key moves the focus nowhere.
    m_aliasLabel->setBuddy(m_aliasLabel);

    m_aliasFrame = new VFrame(m_pathPanel);
    m_aliasFrame->setObjectName(QStringLiteral("VFrame2"));
    m_aliasFrame->setGeometry(36, 9, 152, 15);
    m_aliasList = dropDownList(m_aliasFrame, "cb_alias", true);
    look::setFlat(*m_aliasList);
    m_aliasList->setFixedHeight(21);
    m_aliasFrame->setCutLeft(2);
    m_aliasFrame->setCutRight(3);
    m_aliasFrame->setCutTop(3);
    m_aliasFrame->setCutBottom(3);
    m_aliasFrame->setBorderStyle(BorderStyle::Single);
    connect(m_aliasList, &QComboBox::activated, this, &MainWindow::cbAliasClick);

    m_aliasButton = commandButton(m_pathPanel, "vb_alias", {172, 8, 17, 17}, QStringLiteral("..."),
                                  QStringLiteral("select alias"), &MainWindow::vbAliasClick);

    m_pathLabel = new QLabel(QStringLiteral("&path"), m_pathPanel);
    m_pathLabel->setObjectName(QStringLiteral("Label2"));
    m_pathLabel->setGeometry(204, 8, 21, 13);

    m_pathList = dropDownList(m_pathPanel, "cb_pth", false);
    m_pathList->setGeometry(232, 4, 333, 21);
    m_pathList->setFocusPolicy(Qt::NoFocus);
    connect(m_pathList, &QComboBox::activated, this, &MainWindow::cbPthClick);
    m_pathListCover = groupPanel(m_pathPanel, "VPanel13", {228, 4, 337, 24}, {}, stripColor);

    m_pathEdit = fieldEdit(m_pathPanel, "e_path", {232, 8, 297, 17});
    look::setFieldColor(*m_pathEdit, Qt::white);
    m_pathLabel->setBuddy(m_pathEdit);
    // Edits by the person typing only; texts the window puts in do not count.
    connect(m_pathEdit, &QLineEdit::textEdited, this, &MainWindow::ePathChange);

    m_pathBrowseButton =
        commandButton(m_pathPanel, "VButton3", {528, 8, 17, 17}, QStringLiteral("..."),
                      QStringLiteral("browse"), &MainWindow::vButton3Click);
    m_pathListButton = commandButton(
        m_pathPanel, "vb_pth_list", {544, 8, 17, 17}, QStringLiteral(">>"),
        QStringLiteral("select from list of last connected"), &MainWindow::vbPthListClick);
}

// ---- the strips under the grid ----

void MainWindow::buildCommandStrips() {
    m_aboutPanel = groupPanel(m_background, "VPanel15", {304, 384, 73, 21}, openLeft, white);
    m_aboutButton =
        commandButton(m_aboutPanel, "vb_about", {16, 2, 53, 17}, QStringLiteral("about"),
                      QStringLiteral("about this utility"), &MainWindow::vbAboutClick);

    m_selectionPanel = groupPanel(m_background, "VPanel10", {12, 384, 41, 21}, hangingSides, white);
    m_selectAllButton =
        commandButton(m_selectionPanel, "VButton11", {4, 2, 17, 17}, QStringLiteral("+"),
                      QStringLiteral("select all"), &MainWindow::vButton11Click);
    m_selectAllButton->setShortCut(shortCutOf('A', Qt::ControlModifier));
    m_deselectButton =
        commandButton(m_selectionPanel, "VButton12", {20, 2, 17, 17}, QStringLiteral("-"),
                      QStringLiteral("deselect"), &MainWindow::vButton12Click);
    m_deselectButton->setShortCut(shortCutOf('C', Qt::ControlModifier));

    m_grantPanel = groupPanel(m_background, "VPanel9", {72, 384, 145, 21}, hangingSides, white);
    m_grantButton = commandButton(m_grantPanel, "vb_grant", {4, 2, 17, 17}, QString(),
                                  QStringLiteral("grant privilege"), &MainWindow::vbGrantClick);
    look::setSymbolCaption(*m_grantButton, look::Symbol::Check, colors::Green, 13);
    m_grantButton->setShortCut(shortCutOf(vk::F1 + 4, Qt::NoModifier));
    m_revokeButton = commandButton(m_grantPanel, "vb_revoke", {20, 2, 17, 17}, QString(),
                                   QStringLiteral("revoke privilege"), &MainWindow::vbRevokeClick);
    look::setSymbolCaption(*m_revokeButton, look::Symbol::Cross, colors::Maroon, 13);
    m_revokeButton->setShortCut(shortCutOf(vk::F1 + 5, Qt::NoModifier));
    m_grantOptionCheck = new QCheckBox(QStringLiteral("with grant option"), m_grantPanel);
    m_grantOptionCheck->setObjectName(QStringLiteral("cb_grant"));
    look::setFlat(*m_grantOptionCheck);
    m_grantOptionCheck->setGeometry(40, 2, 97, 17);
    // A tick or untick by the user, by mouse or key; setting it in code is not one.
    connect(m_grantOptionCheck, &QCheckBox::clicked, this, &MainWindow::cbGrantClick);

    m_savePanel = groupPanel(m_background, "VPanel8", {232, 384, 73, 21}, hangingSides, white);
    m_saveButton = commandButton(m_savePanel, "vb_save", {4, 2, 33, 17}, QString(),
                                 QStringLiteral("SAVE changes"), &MainWindow::vbSaveClick);
    look::setSymbolCaption(*m_saveButton, look::Symbol::Diskette, colors::Black, 13);
    m_saveButton->setShortCut(shortCutOf(vk::F1 + 1, Qt::NoModifier));
    m_saveButton->setEnabled(false);
    m_cancelButton = commandButton(m_savePanel, "vb_cancel", {36, 2, 33, 17}, QString(),
                                   QStringLiteral("CANCEL changes"), &MainWindow::vbCancelClick);
    look::setSymbolCaption(*m_cancelButton, look::Symbol::BoxedCross, colors::Black, 13);
    m_cancelButton->setShortCut(shortCutOf(vk::F1 + 6, Qt::NoModifier));
    m_cancelButton->setEnabled(false);

    // The progress strip closes the four strips hung under it.
    m_progressPanel = groupPanel(m_background, "VPanel7", {12, 372, 293, 13}, hangingSides, white);
    m_progressBar = new QProgressBar(m_progressPanel);
    m_progressBar->setObjectName(QStringLiteral("PB"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setTextVisible(false);
    m_progressBar->setGeometry(m_progressPanel->innerRect().toQRect());
    m_progressBar->hide();

    for (VPanel* strip :
         {m_progressPanel, m_savePanel, m_grantPanel, m_selectionPanel, m_aboutPanel})
        shadowBehind(strip);
}

// ---- grid title, grid and column header ----

void MainWindow::buildGridArea() {
    m_gridTitlePanel = groupPanel(m_background, "VPanel3", {12, 68, 365, 21}, allSides, stripColor);
    shadowBehind(m_gridTitlePanel);
    m_privilegesTitle =
        titleLabel(m_gridTitlePanel, "VLabel2", {-4, 0, 81, 21}, QStringLiteral("Privileges"));
    m_modeLabel = new QLabel(m_gridTitlePanel);
    m_modeLabel->setObjectName(QStringLiteral("ll_mode"));
    m_modeLabel->setGeometry(84, 4, 53, 13);
    m_selectionPlate = captionPlate(m_gridTitlePanel, "vb_obj");
    m_selectionPlate->font3DStyle().setAlignment(VAlign::Num6);
    m_selectionPlate->setCaptionFont(Font{look::classicFont(true), colors::WindowText});
    m_selectionPlate->resize(144, 19);
    m_selectionPlate->setAlign(Align::Right);

    createGrid(m_background);
    m_grid->setObjectName(QStringLiteral("SG"));
    look::setFlat(*m_grid);
    m_grid->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_grid->setLineWidth(1);
    classicScrollBar(*m_grid);
    m_grid->setGeometry(12, 92, 365, 281);
    shadowBehind(m_grid);

    m_columnHeader = groupPanel(m_background, "VPanel11", {12, 92, 340, 19}, {}, white);
    m_nameHeader = captionPlate(m_columnHeader, "VButton18");
    commandLook(*m_nameHeader, colors::Blue);
    m_nameHeader->setDetectMouse(false);
    m_nameHeader->setCaption(QStringLiteral("name"));
    m_nameHeader->setHint(QStringLiteral("name of object/user"));
    m_nameHeader->setShowHint(true);
    m_nameHeader->setGeometry(0, 0, 231, 19);
    m_nameHeader->setAlign(Align::Left);

    struct Column {
        const char* name;
        int width;
        const char* caption;
        const char* hint;
        void (MainWindow::*handler)();
    };
    static constexpr Column columns[] = {
        {"VButton17", 19, "S", "SELECT grant/revoke", &MainWindow::vButton17Click},
        {"VButton16", 17, "I", "INSERT grant/revoke", &MainWindow::vButton16Click},
        {"VButton15", 19, "U", "UPDATE grant/revoke", &MainWindow::vButton15Click},
        {"VButton14", 17, "D", "DELETE grant/revoke", &MainWindow::vButton14Click},
        {"VButton13", 19, "R", "REFERENCE grant/revoke", &MainWindow::vButton13Click},
        {"VButton10", 17, "X", "EXECUTE grant", &MainWindow::vButton10Click},
    };
    int left = 231;
    for (std::size_t i = 0; i < m_columnButtons.size(); ++i) {
        const Column& c = columns[i];
        VButton* button = commandButton(m_columnHeader, c.name, {left, 0, c.width, 19},
                                        QLatin1String(c.caption), QLatin1String(c.hint), c.handler);
        button->setDetectMouse(false);
        if (c.width == 19)
            button->frameStyle().setIndentH(1);
        button->setAlign(Align::Left);
        m_columnButtons[i] = button;
        left += c.width;
    }
}

// ---- side column ----

void MainWindow::buildSideColumn() {
    m_sidePanel = groupPanel(m_background, "VPanel2", {384, 68, 193, 21}, allSides, stripColor);
    shadowBehind(m_sidePanel);
    m_sideTitle = titleLabel(m_sidePanel, "vl_mode", {0, 0, 81, 21}, QString());

    m_modeGroup = new FlatGroupBox(m_sidePanel);
    m_modeGroup->setObjectName(QStringLiteral("GroupBox1"));
    m_modeGroup->setColor(QColor(225, 225, 225));
    m_modeGroup->setGeometry(80, -5, 113, 26);
    m_byUserRadio = new QRadioButton(QStringLiteral("&users"), m_modeGroup);
    m_byUserRadio->setObjectName(QStringLiteral("rb_user"));
    m_byUserRadio->setGeometry(4, 8, 49, 17);
    m_byObjectRadio = new QRadioButton(QStringLiteral("&objects"), m_modeGroup);
    m_byObjectRadio->setObjectName(QStringLiteral("rb_object"));
    m_byObjectRadio->setGeometry(52, 8, 57, 17);
    // A click, by mouse or key, runs the handler; checking one in code does not.
    connect(m_byUserRadio, &QRadioButton::clicked, this, &MainWindow::rbUserClick);
    connect(m_byObjectRadio, &QRadioButton::clicked, this, &MainWindow::rbUserClick);

    m_objectList = listBox("XB", {384, 92, 193, 313}, ObjectListItemHeight);
    m_objectList->setItemDelegate(new ObjectListDelegate(m_icons, m_objectList));
    connect(m_objectList, &QListWidget::currentRowChanged, this, &MainWindow::xbClick);
    shadowBehind(m_objectList);

    m_groupPanel = groupPanel(m_background, "vp_group", {384, 92, 193, 25}, openBelow, stripColor);
    m_groupFrame = new VFrame(m_groupPanel);
    m_groupFrame->setObjectName(QStringLiteral("VFrame3"));
    m_groupFrame->setGeometry(4, 5, 184, 15);
    controls::DropDownList* groups = dropDownList(m_groupFrame, "cb_group", true);
    m_groupList = groups;
    look::setFlat(*m_groupList);
    m_groupList->setFixedHeight(21);
    m_groupList->setToolTip(QStringLiteral("user group"));
    m_groupFrame->setCutLeft(2);
    m_groupFrame->setCutRight(3);
    m_groupFrame->setCutTop(3);
    m_groupFrame->setCutBottom(3);
    m_groupFrame->setBorderStyle(BorderStyle::Single);
    m_groupButton =
        commandButton(m_groupPanel, "vb_group", {172, 4, 17, 17}, QStringLiteral("..."),
                      QStringLiteral("check users by users group"), &MainWindow::vbGroupClick);
    connect(groups, &controls::DropDownList::droppingDown, this, &MainWindow::cbGroupDropDown);
    connect(groups, &QComboBox::activated, this, &MainWindow::cbGroupClick);

    m_userPanel =
        groupPanel(m_background, "vp_user", {384, 380, 193, 25}, hangingSides, stripColor);
    auto* addableUsers = new controls::DropDownList(m_userPanel);
    m_addableUsers = addableUsers;
    m_addableUsers->setObjectName(QStringLiteral("cb_user"));
    m_addableUsers->setEditable(true);
    m_addableUsers->setFont(look::classicFont(true));
    look::overstrikePopupRows(*m_addableUsers);
    m_addableUsers->setFocusPolicy(Qt::NoFocus);
    m_addableUsers->setGeometry(50, 0, 135, 21);
    connect(addableUsers, &controls::DropDownList::droppingDown, this, &MainWindow::cbUserDropDown);
    connect(addableUsers, &QComboBox::activated, this, &MainWindow::cbUserClick);
    m_userButtonsPanel = groupPanel(m_userPanel, "VPanel12", {4, 0, 185, 21}, {}, stripColor);
    m_addUserButton = commandButton(
        m_userButtonsPanel, "vb_add", {0, 4, 17, 17}, QStringLiteral("+"),
        QStringLiteral("add existing user from ISC4.GDB"), &MainWindow::vButton6Click);
    m_newUserButton =
        commandButton(m_userButtonsPanel, "vb_new_user", {16, 4, 17, 17}, QStringLiteral("n"),
                      QStringLiteral("create new user"), &MainWindow::vbNewUserClick);
    m_editUserButton =
        commandButton(m_userButtonsPanel, "VButton1", {32, 4, 17, 17}, QStringLiteral("e"),
                      QStringLiteral("edit existing user"), &MainWindow::vButton7Click);
    m_dropUserButton =
        commandButton(m_userButtonsPanel, "vb_del", {48, 4, 17, 17}, QString(),
                      QStringLiteral("drop user privileges"), &MainWindow::vbDelClick);
    m_dropUserButton->font3DStyle().setDetectColor(colors::Red);
    look::setSymbolCaption(*m_dropUserButton, look::Symbol::Cross, colors::Maroon, 13);
    m_copyPrivilegesButton =
        commandButton(m_userButtonsPanel, "VButton9", {64, 4, 17, 17}, QString(),
                      QStringLiteral("set privileges for checked users as for selected user"),
                      &MainWindow::vButton9Click);
    look::setSymbolCaption(*m_copyPrivilegesButton, look::Symbol::FourDiamonds, colors::Navy, 13);

    // The user list closes the group strip above and the user strip below it.
    m_userList = listBox("LB", {384, 116, 193, 265}, 13);
    connect(m_userList, &QListWidget::currentRowChanged, this, &MainWindow::lbClick);
    shadowBehind(m_userList);
}

void MainWindow::buildGridMenu() {
    m_gridMenu = new QMenu(this);
    m_gridMenu->setObjectName(QStringLiteral("PPSG"));
    m_gridMenu->addAction(QStringLiteral("Grant selected"), this, &MainWindow::vbGrantClick);
    m_gridMenu->addAction(QStringLiteral("Revoke selected"), this, &MainWindow::vbRevokeClick);
    m_gridMenu->addSeparator();
    m_gridMenu->addAction(QStringLiteral("Show pending changes as SQL\u2026"), this,
                          &MainWindow::showPendingSql);
    m_gridMenu->addSeparator();
    // One action in both popups, so that both show its state.
    m_hideSystemAction = m_gridMenu->addAction(QStringLiteral("Hide system objects"));
    m_hideSystemAction->setObjectName(QStringLiteral("hideSystemObjects"));
    m_hideSystemAction->setCheckable(true);
    connect(m_hideSystemAction, &QAction::toggled, this, &MainWindow::hideSystemObjectsClick);
}

void MainWindow::buildObjectListMenu() {
    m_objectListMenu = new QMenu(this);
    m_objectListMenu->setObjectName(QStringLiteral("PPXB"));
    m_objectListMenu->addAction(m_hideSystemAction);
    m_objectList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_objectList, &QListWidget::customContextMenuRequested, this,
            &MainWindow::showObjectListMenu);
}

} // namespace wdx::mainwin
