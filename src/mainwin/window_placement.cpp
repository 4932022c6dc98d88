/*
 * Keeps the main window's place in the settings and fits a stored place to a screen.
 * readWindowPlace() checks only the form of what was stored, not whether it is still on a screen;
 * availableAreaFor() finds the area and placeWithin() fits the place into it, each axis by itself.
 */
#include "mainwin/window_placement.h"

#include "paths/recent_paths.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <algorithm>

namespace wdx::mainwin {

namespace {

// Along one axis: the extent between the smallest and the room (the
// smallest wins), the start inside the room as far as the extent lets it.
std::pair<int, int> fit(int start, int extent, int smallest, int roomStart, int room) {
    extent = std::max(smallest, std::min(extent, room));
    // In a room from 0 to 1920, start 1800 with extent 800 moves back to 1120. The outer max wins
    // when the extent exceeds the room, so the window then begins at the room's start and
    // overhangs at the far end.
    start = std::max(roomStart, std::min(start, roomStart + room - extent));
    return {start, extent};
}

} // namespace

std::optional<WindowPlace> readWindowPlace() {
    const auto key = paths::openSettingsKey();
    const QStringList parts =
        key->readString(QLatin1String(WindowPlaceValue)).split(QLatin1Char(','));
    const bool maximized =
        key->readString(QLatin1String(WindowMaximizedValue)) == QLatin1String("1");
    key->close();
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // Only the size must be positive. Left and top may be negative, as on a screen to the left of
    // the primary one.
    if (numbers[2] <= 0 || numbers[3] <= 0)
        return std::nullopt;
    return WindowPlace{QRect(numbers[0], numbers[1], numbers[2], numbers[3]), maximized};
}

void writeWindowPlace(const WindowPlace& place) {
    const QRect& g = place.geometry;
    const auto key = paths::openSettingsKey();
    key->writeString(
        QLatin1String(WindowPlaceValue),
        QStringLiteral("%1,%2,%3,%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
    key->writeString(QLatin1String(WindowMaximizedValue),
                     place.maximized ? QStringLiteral("1") : QStringLiteral("0"));
    key->close();
}

QRect placeWithin(const QRect& stored, const QSize& smallest, const QRect& available) {
    const auto [x, width] =
        fit(stored.x(), stored.width(), smallest.width(), available.x(), available.width());
    const auto [y, height] =
        fit(stored.y(), stored.height(), smallest.height(), available.y(), available.height());
    return {x, y, width, height};
}

QRect availableAreaFor(const QRect& place) {
    // No screen holds the point when, for example, the monitor has been unplugged since.
    const QScreen* screen = QGuiApplication::screenAt(place.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace wdx::mainwin
