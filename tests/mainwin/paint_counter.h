#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace wdx::test {

// Counts the paint events of a widget (for the grid, of its viewport).
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace wdx::test
