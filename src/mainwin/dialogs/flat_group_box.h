#pragma once

#include <QWidget>

namespace wdx::mainwin {

// A group box without caption drawn flat: its colour, and a one-pixel black
// frame whose top edge lies half a line of text below the box's top, where
// the caption would sit.
class FlatGroupBox : public QWidget {
    Q_OBJECT
public:
    explicit FlatGroupBox(QWidget* parent = nullptr);

    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor m_color = Qt::white;
};

} // namespace wdx::mainwin
