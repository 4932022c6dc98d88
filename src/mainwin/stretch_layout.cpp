#include "mainwin/stretch_layout.h"

namespace wdx::mainwin {

void StretchLayout::add(QWidget* widget, Rule rule) {
    m_placements.push_back({widget, widget->geometry(), rule});
}

int StretchLayout::share(Share share, int roomAcross) const {
    switch (share) {
    case Share::None:
        return 0;
    case Share::Name:
        return nameShare(roomAcross);
    case Share::Grid:
        return m_extraColumns + nameShare(roomAcross);
    case Share::Side:
        return roomAcross - nameShare(roomAcross);
    case Share::All:
        return m_extraColumns + roomAcross;
    }
    return 0;
}

void StretchLayout::apply(int roomAcross, int roomDown) const {
    for (const Placement& p : m_placements) {
        if (!p.widget)
            continue;
        const Rule& r = p.rule;
        p.widget->setGeometry(p.base.x() + share(r.moveX, roomAcross),
                              p.base.y() + (r.moveY ? roomDown : 0),
                              p.base.width() + share(r.growX, roomAcross),
                              p.base.height() + (r.growY ? roomDown : 0));
    }
}

} // namespace wdx::mainwin
