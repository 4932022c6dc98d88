/*
 * Shows what the cells and column letters of a privilege grid mean, and gives other code the words
 * for a column's caption. The constructor lists the marker samples first and the columns after
 * them, then fixes the window's size from that list. Painting walks the same list, and lineTop
 * gives both steps the same vertical places. The words for the letters sit in one table that
 * wordsOf searches, so the legend and the three caption functions agree. The index of the first
 * column entry must be set before lineTop is used.
 */
#include "mainwin/grid/grid_legend.h"

#include "mainwin/grid/paint_helpers.h"
#include "mainwin/grid/privilege_cells.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace wdx::mainwin {

namespace {

// A sample is a cell of the grid's size; the lines keep a little room apart.
constexpr int CellSize = 17;
constexpr int LineHeight = 21;
constexpr int Margin = 8;
constexpr int CaptionWidth = 16;
constexpr int HeadingHeight = 20;

// The markers, drawn in the first column's colour.
std::vector<GridLegend::Entry> markerEntries(const QColor& marker) {
    // Left invalid on purpose of the test in paintEvent: an entry whose frame is not valid gets
    // the grey outline instead.
    const QColor none;
    CellValue granted;
    granted.granted = true;
    // This value and the next three start from the granted one and add a single flag, so each
    // sample differs from the plain marker in one thing.
    CellValue option = granted;
    option.grantOption = true;
    CellValue columns = granted;
    columns.onSomeColumns = true;
    CellValue foreign = granted;
    foreign.foreign = true;
    CellValue pending = granted;
    pending.pending = true;
    CellValue notApplicable;
    notApplicable.notApplicable = true;
    return {
        {granted, marker, DataBackground, none, {}, QStringLiteral("granted")},
        {option,
         marker,
         DataBackground,
         none,
         {},
         QStringLiteral("granted with the grant option (of a role: the admin option)")},
        {columns,
         marker,
         DataBackground,
         none,
         {},
         QStringLiteral("granted on some columns only (the cell's hint names them)")},
        {foreign,
         marker,
         DataBackground,
         none,
         {},
         QStringLiteral("granted by another user: only that grantor, SYSDBA or a login with "
                        "the role RDB$ADMIN can change it")},
        {pending,
         marker,
         DataBackground,
         none,
         {},
         QStringLiteral("changed, not saved yet: F2 saves, F7 cancels")},
        {notApplicable,
         marker,
         DataBackground,
         none,
         {},
         QStringLiteral("this privilege does not apply to the object")},
        {{},
         marker,
         SelectedBackground,
         none,
         {},
         QStringLiteral("selected: F5 grants, F6 revokes, a double-click turns one over")},
        {{},
         marker,
         DataBackground,
         QColor::fromRgb(FocusFrameColor),
         {},
         QStringLiteral("the current cell")},
    };
}

} // namespace

namespace {

// A column's letter, what it stands for in the legend, and the kind with
// what it lets one do for the header's hint.
struct ColumnWords {
    const char* letter;
    const char* meaning;
    const char* hint;
    // The header's caption where the column is wide enough.
    const char* word;
};

// Each letter may stand here once, since wordsOf stops at the first match. The hints hold a dash
// outside Latin-1 and are read as UTF-8; the other strings are read as Latin-1 and must stay
// within it.
constexpr ColumnWords columnWords[] = {
    {"S", "SELECT: read the rows", "SELECT \u2014 read the rows", "SELECT"},
    {"I", "INSERT: add rows", "INSERT \u2014 add rows", "INSERT"},
    {"U", "UPDATE: change rows, or some of their columns",
     "UPDATE \u2014 change rows, or some of their columns", "UPDATE"},
    {"D", "DELETE: remove rows", "DELETE \u2014 remove rows", "DELETE"},
    {"R", "REFERENCES: refer to it in a foreign key",
     "REFERENCES \u2014 refer to it in a foreign key", "REFERENCES"},
    {"X", "EXECUTE: run the procedure or function", "EXECUTE \u2014 run the procedure or function",
     "EXECUTE"},
    {"M", "membership of the role (named at login)",
     "MEMBER of the role \u2014 may name it at login", "MEMBER"},
    {"G", "USAGE of the sequence or exception", "USAGE \u2014 use the sequence or exception",
     "USAGE"},
    {"C", "CREATE objects of the class", "CREATE \u2014 create objects of the class", "CREATE"},
    {"L", "ALTER ANY object of the class", "ALTER ANY \u2014 alter any object of the class",
     "ALTER ANY"},
    {"O", "DROP ANY object of the class", "DROP ANY \u2014 drop any object of the class",
     "DROP ANY"},
};

// Null for a caption without a row in the table, so callers test the result. The match is exact
// and minds the case: "S" finds the first row, "s" and "SELECT" find none.
const ColumnWords* wordsOf(const QString& caption) {
    for (const ColumnWords& words : columnWords) {
        if (caption == QLatin1String(words.letter))
            return &words;
    }
    return nullptr;
}

} // namespace

QString columnWord(const QString& caption) {
    const ColumnWords* words = wordsOf(caption);
    return words ? QString::fromLatin1(words->word) : QString();
}

// An unknown caption comes back as it is, so its line in the legend still has a text.
QString columnMeaning(const QString& caption) {
    const ColumnWords* words = wordsOf(caption);
    return words ? QString::fromLatin1(words->meaning) : caption;
}

QString columnHint(const QString& caption) {
    const ColumnWords* words = wordsOf(caption);
    // The dash takes three bytes in UTF-8, so the compiler has to store plain string literals in
    // that encoding for this to read it as one character.
    return words ? caption + QStringLiteral(": ") + QString::fromUtf8(words->hint) : caption;
}

GridLegend::GridLegend(const std::vector<ColumnHeading>& columns, QWidget* parent)
    : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("gridLegend"));
    setWindowTitle(QStringLiteral("Legend of the grid"));
    // Closing only hides the window: a pointer to it stays valid, and it can be shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // front() on an empty vector is undefined, hence the fallback to black when there are no
    // columns.
    const QColor first = columns.empty() ? QColor(Qt::black) : columns.front().marker;
    m_entries = markerEntries(first);
    // Taken before the columns are appended: 8 with the markers above, so entry 8 is the first
    // column.
    m_firstColumnEntry = static_cast<int>(m_entries.size());
    for (const ColumnHeading& c : columns) {
        CellValue granted;
        granted.granted = true;
        granted.grantOption = true;
        m_entries.push_back(
            {granted, c.marker, DataBackground, QColor(), c.caption, columnMeaning(c.caption)});
    }
    const QFontMetrics metrics(font());
    int textWidth = 0;
    for (const Entry& e : m_entries)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(e.meaning));
    // The same steps as in paintEvent: a meaning starts at 8 + 17 + 6 + 16 = 47, and the widest
    // one is followed by the right margin.
    const int width = Margin + CellSize + 6 + CaptionWidth + textWidth + Margin;
    // One past the last entry gives the bottom of the list. With 8 markers and 5 columns,
    // lineTop(13) is 8 + 40 + 273 = 321 and the height 329.
    setFixedSize(width, lineTop(static_cast<int>(m_entries.size())) + Margin);
}

// Entry 7, the last marker, starts at 8 + 20 + 147 = 175 and its line ends at 196. Entry 8 starts
// at 216, which leaves the 20 pixels between for the second heading.
int GridLegend::lineTop(int entry) const {
    // A heading above the markers and one above the columns.
    const int headings = entry < m_firstColumnEntry ? 1 : 2;
    return Margin + headings * HeadingHeight + entry * LineHeight;
}

QRect GridLegend::sampleRect(int entry) const {
    return {Margin, lineTop(entry), CellSize, CellSize};
}

void GridLegend::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font());
    QFont bold = font();
    bold.setBold(true);
    // Puts the regular font back after the bold text, as the meanings below are drawn with
    // whatever font is set. drawText takes a baseline, so the ascent is added to the top.
    const auto heading = [&](int top, const QString& text) {
        painter.setFont(bold);
        painter.drawText(Margin, top + metrics.ascent(), text);
        painter.setFont(font());
    };
    heading(Margin, QStringLiteral("A cell of the grid"));
    heading(lineTop(m_firstColumnEntry) - HeadingHeight,
            QStringLiteral("The columns, each in its colour (here with the grant option)"));
    for (int i = 0; i < static_cast<int>(m_entries.size()); ++i) {
        const Entry& e = m_entries[static_cast<std::size_t>(i)];
        const QRect sample = sampleRect(i);
        // The cell comes first so that the outline lies over it. A valid frame runs along the
        // sample's own edge; the grey one is a pixel further out on each side, where the grid has
        // its cell lines.
        drawSlotCell(painter, sample, e.value, e.marker, e.background);
        if (e.frame.isValid())
            frameRect(painter, sample, e.frame);
        else
            frameRect(painter, sample.adjusted(-1, -1, 1, 1), QColor(192, 192, 192));
        // Centres the text on the sample: with an ascent of 12 and a descent of 4 the baseline
        // lies (17 + 12 - 4) / 2 = 12 pixels below the sample's top.
        const int baseline = sample.top() + (CellSize + metrics.ascent() - metrics.descent()) / 2;
        // right() is the last pixel inside the sample, so 7 here matches the gap of 6 in the
        // window's width.
        int x = sample.right() + 7;
        if (!e.caption.isEmpty()) {
            painter.setFont(bold);
            painter.drawText(x, baseline, e.caption);
            painter.setFont(font());
        }
        x += CaptionWidth;
        painter.drawText(x, baseline, e.meaning);
    }
}

void GridLegend::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace wdx::mainwin
