#pragma once

#include "mainwin/status_note.h"

#include <QWidget>

namespace wdx::mainwin {

// One line of text under the grid that says what the last gesture did, or
// why it did nothing: in the window's face, on its strip's own colour, cut
// at the right with an ellipsis when it is long (its hint then shows it
// whole).
class StatusLine : public QWidget {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

    const StatusNote& note() const { return m_note; }
    QString text() const { return m_note.text; }
    // The colour of the text of a kind of note.
    static QColor colorOf(NoteKind kind);

    void showNote(const StatusNote& note);
    void clear() { showNote({}); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The text as it fits.
    QString shownText() const;
    void updateHint();

    StatusNote m_note;
};

} // namespace wdx::mainwin
