/*
 * Builds a fixed-size window from a title bar, a marked-up text panel and a small panel with a
 * close button, plus two shadows and two plain labels. The constructor creates the children in
 * paint order, and the three create helpers set up the parts that need many settings. The shadows
 * are made before the panels they belong to and are linked to them at the end, once both exist.
 * The close button and the Escape key run the same closing method, which ends the modal run with a
 * cancel result.
 */
#include "markup/about_window.h"

#include "controls/decorated_button.h"
#include "controls/decorated_panel.h"
#include "controls/faces.h"
#include "markup/html_font.h"
#include "markup/markup_panel.h"
#include "transparent/y_move_label.h"
#include "transparent/y_tr_shadow.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace wdx::markup {

namespace {

using namespace common::colors;
using common::Alignment;
using common::rgb;

// The children sit at fixed coordinates chosen for this size: both shadows end at 407 of the 416
// columns, and the note ends at row 253 of 258. A change here means going through those
// coordinates too.
constexpr int clientWidth = 416;
constexpr int clientHeight = 258;
constexpr int titleHeight = 21;
// Handed to setShortCut as a plain number; it is not the value of Qt::Key_F7, so the two cannot be
// exchanged.
constexpr int keyF7 = 118;

// Stand-ins for the faces the window was laid out for: DejaVu Sans at 11
// pixels is 13 pixels high like the original sans serif; the closing takes
// another bold italic sans; the note, laid out for the narrower original,
// takes Liberation Sans at 10 pixels, evenly spaced when fully hinted; the
// close button's check mark comes from DejaVu Sans, which has it.
const QString bodyFace = QStringLiteral("DejaVu Sans");
const QString closingFace = QStringLiteral("Liberation Sans");
const QString noteFace = QStringLiteral("Liberation Sans");
constexpr int notePixels = 10;
const QString checkMark = QString(QChar(0x2714));

QFont face(const QString& family, int pixels, bool bold = false, bool italic = false) {
    QFont f = controls::programFace(family, pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Height is in pixels, not points. The plain font goes in first through assign, which leaves
// alignment, shadow and character set alone, so the first two are set after it. The shadow colour
// is silver for each font set up here; a delta of 0, as for F3 and F4, keeps the shadow from being
// drawn.
void setHtmlFont(HtmlFont& font, const QString& family, int height, bool bold, bool italic,
                 common::Color color, Alignment alignment, int shadowDelta) {
    font.assign(face(family, height, bold, italic), color);
    font.setAlignment(alignment);
    font.setShadowColor(Silver);
    font.setShadowDelta(shadowDelta);
}

} // namespace

// The list is built at the first call and shared afterwards, so the reference stays valid while
// the program runs. The order of the lines matters: the two closing lines carry no font tag of
// their own and depend on the <h5> that ends the line before them.
const QStringList& AboutWindow::aboutText() {
    static const QStringList text{
        QStringLiteral("<F1>"),
        QStringLiteral("<F1> <br>"),
        QStringLiteral("<F1>(c) 2002 A. Author, <A>author@example.com</A><br><br>"),
        QStringLiteral(
            "<F3>If You like this tools, then send me description of all detected "
            "bugs, please. It will help me to create final release of this utility.<br>"),
        QStringLiteral("Any suggestions are welcome. <br>"),
        QStringLiteral("<br><h5>"),
        QStringLiteral("Best regards.   <br>"),
        QStringLiteral("A. Author    <br>"),
        QString(),
    };
    return text;
}

AboutWindow::AboutWindow(QWidget* parent)
    : TransForm(parent) {
    setObjectName(QStringLiteral("aboutWindow"));
    setWindowTitle(QStringLiteral("tr_about"));
    setFont(face(bodyFace, 11));
    setColor(Teal);
    setTransparency(50);
    resize(clientWidth, clientHeight);
    // Without a primary screen the window keeps its default position. Otherwise it is centred,
    // with the screen's own origin added for desktops that do not start at 0: on a 1920 by 1080
    // screen at the origin it goes to (752, 411).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.left() + (s.width() - clientWidth) / 2, s.top() + (s.height() - clientHeight) / 2);
    }

    // In creation order: the windowless controls paint in it.
    createTitleBar();
    // Each shadow has the size of its panel and lies 6 pixels right of and below it: the text
    // panel is at (8, 36) and its shadow at (14, 42), the close panel at (351, 184) and its shadow
    // at (357, 190). Move or resize a panel and its shadow together.
    m_textShadow = new transparent::YTrShadow(this);
    m_textShadow->setObjectName(QStringLiteral("textShadow"));
    m_textShadow->setGeometry(14, 42, 393, 149);
    m_closeShadow = new transparent::YTrShadow(this);
    m_closeShadow->setObjectName(QStringLiteral("closeShadow"));
    m_closeShadow->setGeometry(357, 190, 50, 25);
    for (transparent::YTrShadow* shadow : {m_textShadow, m_closeShadow}) {
        shadow->setColor(Black);
        shadow->setTransparency(50);
    }

    m_note = new QLabel(QStringLiteral("there is a sample transparent form from new library of "
                                       "semitransparent components"),
                        this);
    m_note->setObjectName(QStringLiteral("noteLabel"));
    // One font object serves both labels and the width measurement below, so the measured caption
    // width matches the font that draws it.
    QFont noteFont = face(noteFace, notePixels);
    noteFont.setHintingPreference(QFont::PreferFullHinting);
    m_note->setFont(noteFont);
    // A plain label is as wide as its caption.
    m_note->setGeometry(12, 240, QFontMetrics(noteFont).horizontalAdvance(m_note->text()), 13);
    // Above the note, clear of the close button's shadow.
    m_versions = new QLabel(this);
    m_versions->setObjectName(QStringLiteral("versionLabel"));
    m_versions->setFont(noteFont);
    // Leaves 12 pixels free on both sides, 392 of 416. The label stays empty until setVersions is
    // called.
    m_versions->setGeometry(12, 222, clientWidth - 24, 13);

    createTextPanel();
    createClosePanel();
    // The links wait until here because the panels did not exist when the shadows were created,
    // and creating the panels earlier would change the paint order.
    m_textShadow->setParentControl(m_textPanel);
    m_closeShadow->setParentControl(m_closePanel);
}

// The bar spans the full client width. The window passes itself as the linked control, which is
// what lets the user drag it by this bar.
void AboutWindow::createTitleBar() {
    m_titleBar = new transparent::YMoveLabel(this);
    m_titleBar->setObjectName(QStringLiteral("titleBar"));
    m_titleBar->setGeometry(0, 0, clientWidth, titleHeight);
    m_titleBar->setAlign(controls::Align::Top);
    m_titleBar->setColor(Navy);
    m_titleBar->setTransparency(50);
    m_titleBar->setShadow(false);
    m_titleBar->setFrameColor(None);
    m_titleBar->setAlignment(Alignment::LeftJustify);
    m_titleBar->setCapFocused(Yellow);
    m_titleBar->setCapDetected(Blue);
    m_titleBar->setCaptionFont({face(bodyFace, 11, true), WindowText});
    m_titleBar->setLinkControl(this);
    m_titleBar->setCaption(QStringLiteral("Interbase Wardex V2 (beta)"));
}

// Sets the frame and colours first, then the base font, then the ten heading and text fonts, and
// finally the markup that uses them.
void AboutWindow::createTextPanel() {
    m_textPanel = new HtmlPanel(this);
    m_textPanel->setObjectName(QStringLiteral("textPanel"));
    m_textPanel->setGeometry(8, 36, 393, 149);
    m_textPanel->setBevelOuter(Bevel::None);
    // A single border without the 3D look makes the panel's frame one pixel wide, so 391 by 147
    // pixels remain inside.
    m_textPanel->setBorderStyle(controls::BorderStyle::Single);
    m_textPanel->setCtl3D(false);
    m_textPanel->setCaption(QStringLiteral(" "));
    m_textPanel->setColor(White);
    m_textPanel->setMarginLeft(4);
    m_textPanel->setMarginRight(4);
    m_textPanel->setRefColor(Blue);
    // With automatic height, painting would resize the panel to its text, and it would no longer
    // fit its shadow or meet the close panel below it.
    m_textPanel->setAutoHeight(false);
    m_textPanel->setFontLinkStyle(false);
    m_textPanel->setFontLinkSize(false);

    HtmlFont& base = m_textPanel->baseFont();
    // This overload copies just the font and colour, so alignment and shadow are given separately.
    base.assign(face(bodyFace, 11), WindowText);
    base.setAlignment(Alignment::LeftJustify);
    base.setShadowColor(White);
    base.setShadowDelta(0);
    setHtmlFont(m_textPanel->h1(), bodyFace, 24, true, false, Red, Alignment::Center, 2);
    setHtmlFont(m_textPanel->h2(), bodyFace, 19, true, false, Red, Alignment::Center, 2);
    setHtmlFont(m_textPanel->h3(), bodyFace, 19, true, false, Black, Alignment::Center, 1);
    setHtmlFont(m_textPanel->h4(), bodyFace, 16, true, true, Black, Alignment::Center, 1);
    // The message's closing uses this font. It differs from the panel's own default for H5, which
    // is upright and left-justified.
    setHtmlFont(m_textPanel->h5(), closingFace, 13, true, true, Black, Alignment::RightJustify, 1);
    m_textPanel->h5().setCharset(204); // Cyrillic, kept for what it was
    setHtmlFont(m_textPanel->h6(), bodyFace, 13, true, true, Black, Alignment::LeftJustify, 1);
    setHtmlFont(m_textPanel->f1(), bodyFace, 11, true, false, Red, Alignment::LeftJustify, 1);
    setHtmlFont(m_textPanel->f2(), bodyFace, 11, true, false, Blue, Alignment::LeftJustify, 1);
    setHtmlFont(m_textPanel->f3(), bodyFace, 11, true, false, Blue, Alignment::LeftJustify, 0);
    setHtmlFont(m_textPanel->f4(), bodyFace, 11, true, false, Black, Alignment::LeftJustify, 0);
    m_textPanel->setText(aboutText());
}

// The close panel hangs from the text panel: both end at column 401, and its first row, 184, is
// the text panel's last one.
void AboutWindow::createClosePanel() {
    using namespace controls;
    m_closePanel = new VPanel(this);
    m_closePanel->setObjectName(QStringLiteral("closePanel"));
    m_closePanel->setGeometry(351, 184, 50, 25);
    m_closePanel->setColor(White);
    // The top side is left out because the text panel's bottom frame line already runs there.
    m_closePanel->border().setSides({PanelSide::Left, PanelSide::Right, PanelSide::Bottom});
    m_closePanel->border().setStyle(PanelBorderStyle::Flat);
    m_closePanel->bevelOuter().setStyle(PanelBevelStyle::None);
    m_closePanel->bevelInner().setStyle(PanelBevelStyle::None);
    m_closePanel->wallpaper().setStyle(WallpaperStyle::Tile);
    m_closePanel->wallpaper().setBitmapMode(WallImageMode::External);

    // The button is a child of the close panel, so its geometry counts from that panel's corner:
    // it covers columns 8 to 40 of 50 and rows 2 to 18 of 25.
    m_closeButton = new VButton(m_closePanel);
    VButton& b = *m_closeButton;
    b.setObjectName(QStringLiteral("closeButton"));
    b.setGeometry(8, 2, 33, 17);
    b.setHint(QStringLiteral("close"));
    b.setCaptionFont({face(bodyFace, 13), Maroon});
    b.setCaption(checkMark);
    b.setShortCutAuto(false);
    b.setShortCut(keyF7);
    b.setDetectMouse(true);

    FrameStyle& frame = b.frameStyle();
    frame.setIndentH(0);
    frame.setIndentV(0);
    frame.setBorder(true);
    frame.setMode(FrameMode::Raise);
    frame.setTransparent(true);

    // The check mark and the shortcut text have separate styles: the mark is lowered, the shortcut
    // raised, and their shadow, detect and disabled colours differ.
    Font3DStyle& caption = b.font3DStyle();
    caption.setShadowDelta(1);
    caption.setShadowColor(rgb(217, 217, 217));
    caption.setDisableColor(rgb(135, 135, 135));
    caption.setDetectColor(Blue);
    caption.setAlignment(VAlign::Num5);
    caption.setIndentH(2);
    caption.setIndentV(2);
    caption.setBackColor(Silver);
    caption.setTransparent(true);
    caption.setMode(Font3DMode::Lowered);
    caption.setAutoColor(true);

    Font3DStyle& shortCut = b.shortCutStyle();
    shortCut.setShadowDelta(1);
    shortCut.setShadowColor(rgb(135, 135, 135));
    shortCut.setDisableColor(rgb(210, 210, 210));
    shortCut.setDetectColor(Yellow);
    shortCut.setAlignment(VAlign::Num4);
    shortCut.setIndentH(2);
    shortCut.setIndentV(2);
    shortCut.setBackColor(Silver);
    shortCut.setTransparent(true);
    shortCut.setMode(Font3DMode::Raised);
    shortCut.setAutoColor(true);
    b.setShortCutFont({face(bodyFace, 11), Aqua});

    b.setImageNo(-1);
    b.images().setAlign(VAlign::None);
    b.wallpaper().setStyle(WallpaperStyle::Stretch);
    b.wallpaper().setBitmapMode(WallImageMode::LBtn);
    // Takes the same way out as Escape, so both give the caller the same modal result.
    connect(&b, &VButton::clicked, this, &AboutWindow::closeClicked);
}

void AboutWindow::setVersions(const QString& program, const QString& clientLibrary) {
    // Passing both strings in one arg call fills the places in a single pass, so a "%2" inside the
    // program's version would be kept as text and not replaced.
    m_versions->setText(QStringLiteral("%1, client library %2").arg(program, clientLibrary));
}

QString AboutWindow::versionText() const {
    return m_versions->text();
}

// Escape counts only without modifiers; Shift+Escape, like other keys, goes on to the base class.
// The handled key returns early so that the base class does not act on a window that is already
// closing.
void AboutWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeClicked();
        return;
    }
    TransForm::keyPressEvent(event);
}

// Cancel is the one result this class gives, whether the button or the key was used.
void AboutWindow::closeClicked() {
    closeModal(transparent::ModalResult::Cancel);
}

} // namespace wdx::markup
