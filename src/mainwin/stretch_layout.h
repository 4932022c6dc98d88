#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

namespace wdx::mainwin {

// How the widgets of a window built at fixed places follow its size: each
// keeps its place and size of the smallest window, moved and grown by a
// share of the room beyond it. The room across is shared between the grid
// and the side column (room_across.h); the room down goes to the grid and
// the lists.
class StretchLayout {
public:
    // What a widget moves or grows by across.
    enum class Share {
        None,
        // The grid: the columns beyond the six of the first design, and the
        // grid's share of the room.
        Grid,
        // The side column's share of the room.
        Side,
        // Both: the strips across the whole window.
        All,
    };
    // The room across beyond the smallest window, as it is shared.
    struct Across {
        int grid = 0;
        int side = 0;
    };
    struct Rule {
        Share moveX = Share::None;
        Share growX = Share::None;
        bool moveY = false;
        bool growY = false;
    };

    // `extraColumns`: how much wider the grid is than the six columns of
    // the first design (its name column and the rest of the window kept).
    explicit StretchLayout(int extraColumns = 0)
        : m_extraColumns(extraColumns) {}

    // Takes the widget's geometry now as its place in the smallest window.
    void add(QWidget* widget, Rule rule);
    // Places every widget for that much room beyond the smallest window.
    void apply(Across across, int roomDown) const;
    // What a share amounts to for that room across.
    int share(Share share, Across across) const;

private:
    struct Placement {
        QPointer<QWidget> widget;
        QRect base;
        Rule rule;
    };
    int m_extraColumns;
    std::vector<Placement> m_placements;
};

} // namespace wdx::mainwin
