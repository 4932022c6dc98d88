#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace wdx::controls {
class VButton;
class VPanel;
} // namespace wdx::controls

namespace wdx::mainwin {

class AccessGridModel;
class AccessSource;
class DrawGrid;
class IconList;

// A read-only window of effective privileges in the main window's look: a
// title strip, the grid of the view with its column buttons, the key to
// its colours under it, a side strip of the view's own (the login role, or
// what the object is), the why of the current cell beside the grid, and
// one sentence in words under all of it. The view computes its answers
// from the source when it is refreshed; the current cell's why and
// sentence follow the grid.
//
// Widgets carry object names: "privilegeGrid" the grid, "why" the why, "sentence" the
// sentence, "pending" the note on pending edits, "title" the name plate.
class AccessWindow : public QWidget {
    Q_OBJECT
public:
    ~AccessWindow() override;

    // The answers anew from the source: the store changed. Throws what the
    // source throws.
    void refresh();

    DrawGrid& grid() const { return *m_grid; }
    QString whyText() const;
    QString sentenceText() const;
    QString pendingText() const;

    // The size at which the window is first drawn.
    static constexpr QSize FirstSize{760, 446};

protected:
    // The model must outlive the window's use of it.
    AccessWindow(AccessSource& source, const IconList& icons, QWidget* parent);

    // Lays the window out for the model: the title, the words after it and
    // the name on the plate; then the side strip holds the view's own.
    void build(AccessGridModel& model, const QString& title, const QString& words,
               const QString& name);
    QWidget& sideStrip() const;
    AccessSource& source() const { return m_source; }

    // The view's answers anew.
    virtual void compute() = 0;
    // The why and the sentence of the current cell (a data cell, or none).
    virtual void explainCurrentCell() = 0;
    void showWhy(const QString& kindWords, const QString& text);
    void showSentence(const QString& text);

    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The parts of build, top to bottom.
    void buildTitleStrip(const QString& title, const QString& words, const QString& name);
    void buildGrid(AccessGridModel& model);
    void buildHeader(AccessGridModel& model, int nameWidth);
    void buildLegendStrip();
    void buildWhy();
    void buildSentenceStrip();
    void placeWidgets();
    void showPendingCount();
    void currentCellMoved();

    AccessSource& m_source;
    const IconList& m_icons;
    controls::VPanel* m_background = nullptr;
    controls::VPanel* m_titleStrip = nullptr;
    controls::VButton* m_namePlate = nullptr;
    controls::VPanel* m_sideStrip = nullptr;
    controls::VPanel* m_header = nullptr;
    DrawGrid* m_grid = nullptr;
    controls::VPanel* m_legendStrip = nullptr;
    QLabel* m_pending = nullptr;
    controls::VPanel* m_whyStrip = nullptr;
    controls::VButton* m_whyPlate = nullptr;
    QPlainTextEdit* m_why = nullptr;
    controls::VPanel* m_sentenceStrip = nullptr;
    QLabel* m_sentence = nullptr;
    // The cells move while the answers are made anew: explained once, after.
    bool m_refreshing = false;
};

} // namespace wdx::mainwin
