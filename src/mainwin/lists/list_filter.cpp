/*
 * Hides the rows of a list that fail a typed text or a row test, and paints the resulting count
 * inside the text field. Typing and a new row test run over the whole list, inserted rows are
 * tested alone, and removals or a reset only recount. The filter hands the field a long and a
 * brief wording; the field picks one by its own width, again on each resize.
 */
#include "mainwin/lists/list_filter.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QLocale>
#include <QPainter>

namespace wdx::mainwin {

namespace {

// Room kept for typing left of a count in its full length.
constexpr int TypingRoom = 30;
constexpr int CountGap = 3;

} // namespace

// ---- the field ----

FilterField::FilterField(QWidget* parent)
    : QLineEdit(parent) {
    setPlaceholderText(QStringLiteral("filter"));
}

void FilterField::setCount(const QString& full, const QString& brief) {
    m_full = full;
    m_brief = brief;
    placeCount();
}

QString FilterField::count() const {
    return m_count;
}

void FilterField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    placeCount();
}

// Example: in a field 150 pixels wide, 146 lie inside the margins, so a full count of up to 116
// pixels is shown beside the 30 kept for typing; a longer one gives way to the brief wording,
// which is taken without a further check.
void FilterField::placeCount() {
    const QFontMetrics metrics = fontMetrics();
    const QRect inside = rect().adjusted(2, 0, -2, 0);
    m_count = metrics.horizontalAdvance(m_full) + TypingRoom <= inside.width() ? m_full : m_brief;
    const int width = metrics.horizontalAdvance(m_count);
    // QRect::right() is left plus width minus 1, so the + 1 makes the count end exactly on the
    // inner right edge.
    m_countPlace = QRect(inside.right() - width + 1, inside.top(), width, inside.height());
    setTextMargins(0, 0, width + CountGap, 0);
    update();
}

void FilterField::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    // In grey, where the text margin keeps the typed text off.
    QPainter painter(this);
    painter.setPen(QColor(128, 128, 128));
    painter.drawText(m_countPlace, Qt::AlignVCenter | Qt::AlignLeft, m_count);
}

// ---- the filter ----

ListFilter::ListFilter(QListWidget& list, FilterField& field, QString one, QString noun,
                       QObject* parent)
    : QObject(parent)
    , m_list(list)
    , m_field(field)
    , m_one(std::move(one))
    , m_noun(std::move(noun)) {
    connect(&m_field, &QLineEdit::textChanged, this, &ListFilter::apply);
    QAbstractItemModel* model = m_list.model();
    // Rows are tested with what they hold at the moment of insertion; data set on an item
    // afterwards counts at the next apply.
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                // New rows come shown, as they stay without a filter.
                if (!m_field.text().isEmpty() || m_rowTest)
                    filterRows(first, last);
                showCount();
            });
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ListFilter::showCount);
    connect(model, &QAbstractItemModel::modelReset, this, &ListFilter::showCount);
    showCount();
}

// The locale is fixed, so the grouping of digits does not follow the system's settings.
QString ListFilter::number(int n) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(n);
}

bool ListFilter::matches(int row) const {
    const QString text = m_field.text();
    const QListWidgetItem& item = *m_list.item(row);
    return (text.isEmpty() || item.text().contains(text, Qt::CaseInsensitive)) &&
           (!m_rowTest || m_rowTest(item));
}

void ListFilter::setRowTest(RowTest test) {
    m_rowTest = std::move(test);
    apply();
}

void ListFilter::filterRows(int first, int last) {
    for (int row = first; row <= last; ++row)
        m_list.setRowHidden(row, !matches(row));
}

void ListFilter::apply() {
    filterRows(0, m_list.count() - 1);
    const int current = m_list.currentRow();
    // Moving the current row emits the list's currentRowChanged, which is how listeners learn that
    // a filter took their entry away.
    if (current >= 0 && m_list.isRowHidden(current)) {
        if (const int first = firstShownRow(); first >= 0)
            m_list.setCurrentRow(first);
    }
    if (const QListWidgetItem* item = m_list.currentItem(); item && !item->isHidden())
        m_list.scrollToItem(item);
    showCount();
}

void ListFilter::clear() {
    // The field's textChanged then runs apply; a field already empty emits nothing.
    m_field.clear();
}

int ListFilter::firstShownRow() const {
    for (int row = 0; row < m_list.count(); ++row)
        if (!m_list.isRowHidden(row))
            return row;
    return -1;
}

void ListFilter::reveal(int row) {
    if (row >= 0 && row < m_list.count() && m_list.isRowHidden(row))
        clear();
}

int ListFilter::shownCount() const {
    int shown = 0;
    for (int row = 0; row < m_list.count(); ++row)
        shown += m_list.isRowHidden(row) ? 0 : 1;
    return shown;
}

void ListFilter::showCount() {
    const int all = m_list.count();
    // The noun follows the total, not the shown count: one match among five reads "1 of 5 users".
    const QString noun = all == 1 ? m_one : m_noun;
    if (m_field.text().isEmpty()) {
        // An empty list (no database) counts nothing.
        m_field.setCount(all == 0 ? QString() : number(all) + u' ' + noun,
                         all == 0 ? QString() : number(all));
        return;
    }
    const QString brief = QStringLiteral("%1 of %2").arg(number(shownCount()), number(all));
    m_field.setCount(brief + u' ' + noun, brief);
}

} // namespace wdx::mainwin
