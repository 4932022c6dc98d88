#pragma once

#include <QLineEdit>
#include <QObject>

#include <functional>

class QListWidget;
class QListWidgetItem;

namespace wdx::mainwin {

// The text field over a list that filters it, with the list's count at its
// right end: "37 of 1,000 users", or "37 of 1,000" where the field is too
// narrow for the word and some room to type.
class FilterField : public QLineEdit {
    Q_OBJECT
public:
    explicit FilterField(QWidget* parent = nullptr);

    void setCount(const QString& full, const QString& brief);
    // The count as shown.
    QString count() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void placeCount();

    QString m_count;
    QRect m_countPlace;
    QString m_full;
    QString m_brief;
};

// Shows the entries of a list whose names hold the field's text, letter
// case aside, and hides the others; entries added later are filtered as
// they come. Hidden entries keep their ticks. The current entry stays
// current while it is shown; once hidden, the first entry shown becomes
// current (none shown: it stays).
class ListFilter : public QObject {
    Q_OBJECT
public:
    // `noun`: what the entries are, in the plural ("users"); `one`: one of them.
    // The list and the field must outlive the filter.
    ListFilter(QListWidget& list, FilterField& field, QString one, QString noun,
               QObject* parent = nullptr);

    // Empties the field: every entry shown (that the row test passes).
    void clear();
    // A further test that an entry must pass to be shown, beside the
    // field's text; none: every entry passes.
    using RowTest = std::function<bool(const QListWidgetItem& item)>;
    void setRowTest(RowTest test);
    // The first row shown; -1 when none is.
    int firstShownRow() const;
    // Makes sure the row is shown, emptying the field if it hides the row.
    void reveal(int row);
    int shownCount() const;

    // "1,000" as the counts write numbers.
    static QString number(int n);

private:
    bool matches(int row) const;
    void apply();
    void filterRows(int first, int last);
    void showCount();

    QListWidget& m_list;
    FilterField& m_field;
    RowTest m_rowTest;
    QString m_one;
    QString m_noun;
};

} // namespace wdx::mainwin
