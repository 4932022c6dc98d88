#pragma once

#include <QImage>

#include <array>

class QPainter;
class QPoint;

namespace wdx::mainwin {

// The 16 x 16 icons of the grid and the object list (image list IL), drawn
// here as pixel art with a transparent background: the six people and
// objects of the first lists, then one for each further kind of grantee
// and object.
enum class Icon : int {
    Man = 0,        // head and shoulders of a man in blue
    Table = 1,      // a table grid
    Procedure = 2,  // a cyan triangle pointing right
    Woman = 3,      // a woman with long black hair in green
    Sysdba = 4,     // a dark figure with a top knot and a cyan collar
    ManWithCap = 5, // a man in blue with a green cap
    Role = 6,       // a gold badge with a ribbon
    View = 7,       // a table seen through a lens
    Sequence = 8,   // three numbered steps
    Exception = 9,  // a red warning sign
    Function = 10,  // an italic f in a cyan box
    Package = 11,   // a brown box tied with a string
    Database = 12,  // a grey cylinder: the database and its metadata classes
    Trigger = 13,   // a yellow lightning bolt
    Public = 14,    // three heads in grey: everyone
};

// An icon index of the list, or NoIcon where a place shows none.
inline constexpr int NoIcon = -1;

constexpr int iconIndex(Icon icon) {
    return static_cast<int>(icon);
}

class IconList {
public:
    static constexpr int Size = 16;
    static constexpr int Count = 15;

    IconList();

    int count() const { return Count; }
    // The icon with its transparency; an index outside the list gives a null image.
    const QImage& image(int index) const;
    // Draws icon index with its top-left corner at the point; NoIcon or any
    // other index outside the list draws nothing.
    void draw(QPainter& painter, const QPoint& topLeft, int index) const;

private:
    std::array<QImage, Count> m_images;
};

} // namespace wdx::mainwin
