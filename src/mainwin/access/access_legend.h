#pragma once

#include <QWidget>

namespace wdx::mainwin {

// The key to the colours and marks of the effective views' cells, in one
// line: a swatch and its words for each.
class AccessLegend : public QWidget {
    Q_OBJECT
public:
    explicit AccessLegend(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace wdx::mainwin
