/*
 * Places widgets from the geometry recorded by add() and the room given, not from where they stand
 * now, so repeated calls of apply() do not add up.
 */
#include "mainwin/stretch_layout.h"

namespace wdx::mainwin {

void StretchLayout::add(QWidget* widget, Rule rule) {
    m_placements.push_back({widget, widget->geometry(), rule});
}

int StretchLayout::share(Share share, Across across) const {
    switch (share) {
    case Share::None:
        return 0;
    case Share::Grid:
        return m_extraColumns + across.grid;
    case Share::Side:
        return across.side;
    case Share::All:
        return m_extraColumns + across.grid + across.side;
    }
    return 0;
}

void StretchLayout::apply(Across across, int roomDown) const {
    for (const Placement& p : m_placements) {
        // The QPointer turns null once its widget is deleted; the placement stays in the list and
        // is skipped.
        if (!p.widget)
            continue;
        const Rule& r = p.rule;
        p.widget->setGeometry(
            p.base.x() + share(r.moveX, across), p.base.y() + (r.moveY ? roomDown : 0),
            p.base.width() + share(r.growX, across), p.base.height() + (r.growY ? roomDown : 0));
    }
}

} // namespace wdx::mainwin
