#include "mainwin/status_line.h"

#include "look/classic_look.h"

#include <QFontMetrics>
#include <QPainter>

namespace wdx::mainwin {

namespace {

// Space at the left and at the right of the text.
constexpr int Indent = 3;

} // namespace

StatusLine::StatusLine(QWidget* parent)
    : QWidget(parent) {
    setFont(look::classicFont());
}

QColor StatusLine::colorOf(NoteKind kind) {
    switch (kind) {
    case NoteKind::Plain:
        break;
    case NoteKind::Done:
        return {0, 128, 0};
    case NoteKind::Refused:
        return {128, 0, 0};
    }
    return Qt::black;
}

void StatusLine::showNote(const StatusNote& note) {
    if (note == m_note)
        return;
    m_note = note;
    updateHint();
    update();
}

QString StatusLine::shownText() const {
    return fontMetrics().elidedText(m_note.text, Qt::ElideRight, width() - 2 * Indent);
}

void StatusLine::updateHint() {
    setToolTip(shownText() == m_note.text ? QString() : m_note.text);
}

void StatusLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateHint();
}

void StatusLine::paintEvent(QPaintEvent*) {
    if (m_note.text.isEmpty())
        return;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(colorOf(m_note.kind));
    // The line is as high as the face's letters without their leading:
    // centred by the letters, descenders at the bottom.
    const QFontMetrics metrics = fontMetrics();
    const int baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
    painter.drawText(Indent, baseline, shownText());
}

} // namespace wdx::mainwin
