#pragma once

#include <QStringList>
#include <QWidget>

namespace wdx::mainwin {

// The key to the colours and marks of the effective views' cells: a swatch
// and its words for each, in as many lines as the width needs.
class AccessLegend : public QWidget {
    Q_OBJECT
public:
    explicit AccessLegend(QWidget* parent = nullptr);

    // The words of each swatch, in the order shown.
    static QStringList captions();
    // The lines the legend takes at that width.
    int lineCount(int width) const;

    static constexpr int LineHeight = 16;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace wdx::mainwin
