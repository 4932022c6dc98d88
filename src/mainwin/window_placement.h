#pragma once

#include <QRect>

#include <optional>

class QScreen;

namespace wdx::mainwin {

// Where the main window was when it closed, kept in the settings file: its
// client area as "left,top,width,height" and whether it was maximised ("1")
// or not ("0"), its normal place kept beside.
inline constexpr auto WindowPlaceValue = "MAIN_WINDOW";
inline constexpr auto WindowMaximizedValue = "MAIN_WINDOW_MAXIMIZED";

struct WindowPlace {
    QRect geometry;
    bool maximized = false;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// The place last stored; none when there is none or it makes no sense.
std::optional<WindowPlace> readWindowPlace();
void writeWindowPlace(const WindowPlace& place);

// A stored place brought within the available area of a screen: no smaller
// than the smallest size, no larger than the area (unless the smallest size
// is), moved inside the area as far as its size lets it.
QRect placeWithin(const QRect& stored, const QSize& smallest, const QRect& available);

// The available area of the screen that holds the middle of the place, else
// of the primary screen; null without any screen.
QRect availableAreaFor(const QRect& place);

} // namespace wdx::mainwin
