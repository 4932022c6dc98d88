/*
 * Builds and runs the frame shared by the windows of effective privileges, and leaves the answers
 * to the derived view. The view calls build with its model, which makes the widgets, links the
 * grid's current cell to the why and places everything. After that refresh has the view compute,
 * updates the note on pending edits and has the current cell explained; a move of the cell at
 * other times has it explained directly. The widget pointers are null until build has run, and
 * refresh and the text accessors use them unchecked, so build must come first.
 */
#include "mainwin/access/access_window.h"

#include "controls/decorated_button.h"
#include "controls/decorated_label.h"
#include "controls/decorated_panel.h"
#include "look/classic_look.h"
#include "look/classic_style.h"
#include "mainwin/access/access_cells.h"
#include "mainwin/access/access_legend.h"
#include "mainwin/access/access_source.h"
#include "mainwin/grid/draw_grid.h"
#include "mainwin/grid/privilege_slice.h"
#include "mainwin/window_parts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

#include <algorithm>

namespace wdx::mainwin {

using namespace controls;
namespace colors = common::colors;

namespace {

using S = PanelSide;
constexpr PanelSides allSides = PanelSides::all();
// No top side: the grid's last row of pixels is 36 + 284 - 1 = 319, just where the legend strip
// starts, so the grid's own frame closes the strip above.
constexpr PanelSides hangingSides{S::Left, S::Right, S::Bottom};

// The places as first drawn: left, top, width, height.
constexpr QRect titlePlace{12, 8, 454, 21};
constexpr QRect sidePlace{473, 8, 275, 21};
// The key takes two lines under the grid.
constexpr QRect gridPlace{12, 36, 454, 284};
constexpr QRect legendPlace{12, 319, 454, 34};
constexpr QRect whyStripPlace{473, 36, 275, 21};
constexpr QRect whyPlace{473, 60, 275, 273};
constexpr QRect sentencePlace{12, 361, 736, 73};
// The grid's frame and scroll bar, and what is left clear of its columns.
constexpr int gridChrome = 18 + 8;
constexpr int smallestNameWidth = 230;

} // namespace

AccessWindow::AccessWindow(AccessSource& source, const IconList& icons, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_source(source)
    , m_icons(icons) {
    // Closing the window deletes it, so a pointer kept elsewhere must notice that, as the
    // QPointers in AccessViews do.
    setAttribute(Qt::WA_DeleteOnClose);
    // The first size is also the smallest, which is why placeWidgets only shares out extra room
    // and has no rule for shrinking.
    setMinimumSize(FirstSize);
    resize(FirstSize);
    setControlColor(*this, colors::Yellow);
}

AccessWindow::~AccessWindow() = default;

void AccessWindow::build(AccessGridModel& model, const QString& title, const QString& words,
                         const QString& name) {
    m_background = new VPanel(this);
    m_background->setObjectName(QStringLiteral("background"));
    m_background->bevelOuter().setStyle(PanelBevelStyle::None);
    m_background->border().setStyle(PanelBorderStyle::None);
    m_background->wallpaper().setBitmapMode(WallImageMode::HYellow);
    m_background->setGeometry(rect());

    buildTitleStrip(title, words, name);
    m_sideStrip = groupPanel(m_background, "sideStrip", sidePlace, allSides, StripColor);
    shadowBehind(m_background, m_sideStrip);
    buildGrid(model);
    buildLegendStrip();
    buildWhy();
    buildSentenceStrip();

    // Linked only now because the grid gets its model before the why is built: a move of the
    // current cell in between could otherwise reach showWhy while its widgets are still null.
    connect(m_grid, &DrawGrid::currentCellChanged, this, &AccessWindow::currentCellMoved);
    placeWidgets();
}

void AccessWindow::buildTitleStrip(const QString& title, const QString& words,
                                   const QString& name) {
    m_titleStrip = groupPanel(m_background, "titleStrip", titlePlace, allSides, StripColor);
    shadowBehind(m_background, m_titleStrip);
    titleLabel(m_titleStrip, "titleLabel", {-4, 0, 81, 21}, title);
    auto* wordsLabel = new QLabel(words, m_titleStrip);
    wordsLabel->setObjectName(QStringLiteral("words"));
    wordsLabel->setGeometry(84, 4, 50, 13);
    m_pending = new QLabel(m_titleStrip);
    m_pending->setObjectName(QStringLiteral("pending"));
    m_pending->setGeometry(136, 4, 120, 13);
    QPalette red = m_pending->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_pending->setPalette(red);
    m_namePlate = captionPlate(m_titleStrip, "title");
    m_namePlate->font3DStyle().setAlignment(VAlign::Num6);
    m_namePlate->setCaptionFont(Font{look::classicFont(true), colors::WindowText});
    m_namePlate->resize(190, 19);
    m_namePlate->setAlign(Align::Right);
    m_namePlate->setCaption(name);
}

void AccessWindow::buildGrid(AccessGridModel& model) {
    m_grid = new DrawGrid(m_background);
    m_grid->setObjectName(QStringLiteral("privilegeGrid"));
    look::setFlat(*m_grid);
    m_grid->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_grid->setLineWidth(1);
    classicScrollBar(*m_grid);
    m_grid->setGeometry(gridPlace);
    showAccessModel(*m_grid, model, m_icons);
    const int dataWidth = model.columnCount() * (DrawGrid::DefaultCellSize + 1);
    // The name column takes what the data columns leave of the grid's width, but not less than the
    // floor. Data columns 150 wide in all give 454 - 26 - 150 - 1 = 277; at 220 only 207 would be
    // left, so 230 is used and the columns together outgrow the frame.
    const int nameWidth =
        std::max(smallestNameWidth, gridPlace.width() - gridChrome - dataWidth - 1);
    m_grid->setColumnWidth(0, nameWidth);
    shadowBehind(m_background, m_grid);
    buildHeader(model, nameWidth);
}

void AccessWindow::buildLegendStrip() {
    m_legendStrip =
        groupPanel(m_background, "legendStrip", legendPlace, hangingSides, colors::White);
    shadowBehind(m_background, m_legendStrip);
    auto* legend = new AccessLegend(m_legendStrip);
    legend->setObjectName(QStringLiteral("legend"));
    legend->setGeometry(1, 0, legendPlace.width() - 2, legendPlace.height() - 1);
}

void AccessWindow::buildWhy() {
    m_whyStrip = groupPanel(m_background, "whyStrip", whyStripPlace, allSides, StripColor);
    shadowBehind(m_background, m_whyStrip);
    titleLabel(m_whyStrip, "whyLabel", {0, 0, 81, 21}, QStringLiteral("Why"));
    m_whyPlate = captionPlate(m_whyStrip, "whyKind");
    m_whyPlate->font3DStyle().setAlignment(VAlign::Num6);
    m_whyPlate->setCaptionFont(Font{look::classicFont(true), colors::WindowText});
    m_whyPlate->resize(190, 19);
    m_whyPlate->setAlign(Align::Right);
    m_why = new QPlainTextEdit(m_background);
    m_why->setObjectName(QStringLiteral("why"));
    m_why->setReadOnly(true);
    look::setFlat(*m_why);
    m_why->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_why->setLineWidth(1);
    m_why->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    classicScrollBar(*m_why);
    m_why->setGeometry(whyPlace);
    shadowBehind(m_background, m_why);
}

void AccessWindow::buildSentenceStrip() {
    m_sentenceStrip =
        groupPanel(m_background, "sentenceStrip", sentencePlace, allSides, colors::White);
    shadowBehind(m_background, m_sentenceStrip);
    titleLabel(m_sentenceStrip, "sentenceLabel", {0, 0, 81, 21}, QStringLiteral("In words"));
    m_sentence = new QLabel(m_sentenceStrip);
    m_sentence->setObjectName(QStringLiteral("sentence"));
    m_sentence->setWordWrap(true);
    m_sentence->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_sentence->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void AccessWindow::buildHeader(AccessGridModel& model, int nameWidth) {
    const int columns = model.columnCount();
    int width = nameWidth + 1;
    for (int c = 0; c < columns; ++c)
        width += headerColumnWidth(c);
    // The header shares the grid's top left corner, which no resize moves, so placeWidgets leaves
    // it alone.
    m_header = groupPanel(m_background, "header",
                          {gridPlace.left(), gridPlace.top(), width + 1, 19}, {}, colors::White);
    VButton* name = captionPlate(m_header, "nameColumn");
    commandLook(*name, colors::Blue);
    name->setDetectMouse(false);
    name->setCaption(QStringLiteral("name"));
    name->setGeometry(0, 0, nameWidth + 1, 19);
    name->setAlign(Align::Left);
    // The buttons stand edge to edge, and the extra pixel after the name matches the one counted
    // in width above. With a name column of 277 and two data columns of 19, they start at 0, 278
    // and 297, on a panel 317 wide.
    int left = nameWidth + 1;
    for (int c = 0; c < columns; ++c) {
        const ColumnHeading heading = model.columnHeading(c);
        const int w = headerColumnWidth(c);
        // Object names count from 1 while the columns count from 0. The array is a named local so
        // that its characters outlive the call below.
        const QByteArray objectName = "column" + QByteArray::number(c + 1);
        VButton* button = commandButton(m_header, objectName.constData(), {left, 0, w, 19},
                                        heading.caption, heading.hint);
        button->setDetectMouse(false);
        if (w == 19)
            button->frameStyle().setIndentH(1);
        button->setAlign(Align::Left);
        left += w;
    }
}

// Beyond the first size the grid and the why take the room down, the why
// and the sentence the room across.
void AccessWindow::placeWidgets() {
    // The extra room is measured against the first size and added to the first places, not to the
    // present ones, so repeated resizes do not add up. A window of 860 by 500 gives 100 across and
    // 54 down: the why becomes 375 by 327, and the legend moves to 373, still against the bottom
    // of the taller grid.
    const int across = std::max(0, width() - FirstSize.width());
    const int down = std::max(0, height() - FirstSize.height());
    m_background->setGeometry(rect());
    m_sideStrip->setGeometry(sidePlace.adjusted(0, 0, across, 0));
    m_grid->setGeometry(gridPlace.adjusted(0, 0, 0, down));
    m_legendStrip->setGeometry(legendPlace.translated(0, down));
    m_whyStrip->setGeometry(whyStripPlace.adjusted(0, 0, across, 0));
    m_why->setGeometry(whyPlace.adjusted(0, 0, across, down));
    m_sentenceStrip->setGeometry(sentencePlace.translated(0, down).adjusted(0, 0, across, 0));
    // Reads the strip's size set just before, so the order matters. At the first size the label
    // gets 736 - 92 = 644 from 86 on, which leaves 6 clear at the right.
    m_sentence->setGeometry(86, 4, m_sentenceStrip->width() - 92, m_sentenceStrip->height() - 8);
}

void AccessWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The background stands for all the widgets here: it is null until build, and a resize before
    // that has nothing to place.
    if (m_background)
        placeWidgets();
}

void AccessWindow::keyPressEvent(QKeyEvent* event) {
    // Escape counts only without modifiers, and gets here only if the focused child has not taken
    // it. Any other key goes on to QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AccessWindow::refresh() {
    {
        // Clears the flag on every way out of the block. Without it an exception from compute
        // would leave the flag set, and currentCellMoved would stay silent until a later refresh
        // succeeded.
        struct Refreshing {
            bool& flag;
            explicit Refreshing(bool& f)
                : flag(f) {
                flag = true;
            }
            ~Refreshing() { flag = false; }
        } refreshing(m_refreshing);
        compute();
    }
    // Not reached when compute throws: the note and the why keep their former texts, and the
    // exception goes on to the caller.
    showPendingCount();
    explainCurrentCell();
}

void AccessWindow::currentCellMoved() {
    if (!m_refreshing)
        explainCurrentCell();
}

void AccessWindow::showPendingCount() {
    // Read only during a refresh, so a new edit shows in the note once the view is refreshed.
    const int count = m_source.slice().privList().changeCount();
    m_pending->setText(count == 0   ? QString()
                       : count == 1 ? QStringLiteral("after saving 1 edit")
                                    : QStringLiteral("after saving %1 edits").arg(count));
}

void AccessWindow::showWhy(const QString& kindWords, const QString& text) {
    m_whyPlate->setCaption(kindWords);
    m_why->setPlainText(text);
}

void AccessWindow::showSentence(const QString& text) {
    m_sentence->setText(text);
}

QWidget& AccessWindow::sideStrip() const {
    return *m_sideStrip;
}

QString AccessWindow::whyText() const {
    return m_why->toPlainText();
}

QString AccessWindow::sentenceText() const {
    return m_sentence->text();
}

QString AccessWindow::pendingText() const {
    return m_pending->text();
}

} // namespace wdx::mainwin
