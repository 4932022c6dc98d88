/*
 * Turns the built-in XPM pictures into images once and then hands them out or paints them by
 * index. The constructor converts every entry of iconData into m_images, and both image and draw
 * read from there, so no text is parsed while painting. An index is a position in iconData, and it
 * is the number that callers keep, for example in a row's heading. Both readers check the index
 * themselves: one answers a bad index with an empty image, the other paints nothing.
 */
#include "mainwin/grid/icon_list.h"

#include <QPainter>
#include <QPoint>

namespace wdx::mainwin {

namespace {

// The icons as XPM data: "." is transparent. The figures leave the last
// row clear, which a list entry 16 pixels high cuts off below its icon.

// clang-format off
// 0: head and shoulders of a man in blue
const char* const manXpm[] = {
    "16 16 7 1",
    ". c None",
    "k c #000000",
    "h c #704010",
    "s c #F0C090",
    "r c #C00000",
    "b c #2040D0",
    "w c #FFFFFF",
    "......kkkk......",
    ".....khhhhk.....",
    "....khhhhhhk....",
    "....khsssshk....",
    "....kskssksk....",
    "....kssssssk....",
    "....kssssssk....",
    ".....ksrrsk.....",
    "......kssk......",
    "...kkkbsbkkk....",
    "..kbbbbwwbbbbk..",
    ".kbbbbbwwbbbbbk.",
    ".kbbbbbwwbbbbbk.",
    ".kbbbbbbbbbbbbk.",
    ".kkkkkkkkkkkkkk.",
    "................",
};

// 1: a table grid
const char* const tableXpm[] = {
    "16 16 4 1",
    ". c None",
    "k c #000000",
    "w c #FFFFFF",
    "n c #000080",
    "................",
    "................",
    ".kkkkkkkkkkkkkk.",
    ".knnnnnnnnnnnnk.",
    ".knnnnnnnnnnnnk.",
    ".kkkkkkkkkkkkkk.",
    ".kwwwwkwwwwkwwk.",
    ".kwwwwkwwwwkwwk.",
    ".kkkkkkkkkkkkkk.",
    ".kwwwwkwwwwkwwk.",
    ".kwwwwkwwwwkwwk.",
    ".kkkkkkkkkkkkkk.",
    ".kwwwwkwwwwkwwk.",
    ".kwwwwkwwwwkwwk.",
    ".kkkkkkkkkkkkkk.",
    "................",
};

// 2: a cyan triangle pointing right
const char* const procedureXpm[] = {
    "16 16 3 1",
    ". c None",
    "k c #000000",
    "c c #00FFFF",
    "................",
    "....k...........",
    "....kk..........",
    "....kck.........",
    "....kcck........",
    "....kccck.......",
    "....kcccck......",
    "....kccccck.....",
    "....kccccck.....",
    "....kcccck......",
    "....kccck.......",
    "....kcck........",
    "....kck.........",
    "....kk..........",
    "....k...........",
    "................",
};

// 3: a woman with long black hair in green
const char* const womanXpm[] = {
    "16 16 5 1",
    ". c None",
    "k c #000000",
    "s c #F0C090",
    "r c #C00000",
    "g c #00A000",
    "......kkkk......",
    ".....kkkkkk.....",
    "....kkkkkkkk....",
    "....kksssskk....",
    "...kksksskskk...",
    "...kksssssskk...",
    "...kkssrrsskk...",
    "...kkksssskkk...",
    "...kkkksskkkk...",
    "..kkkggsgggkkk..",
    "..kkgggggggggkk.",
    ".kkggggggggggk..",
    ".kggggggggggggk.",
    ".kggggggggggggk.",
    ".kkkkkkkkkkkkkk.",
    "................",
};

// 4: a dark figure with a top knot and a cyan collar
const char* const sysdbaXpm[] = {
    "16 16 5 1",
    ". c None",
    "k c #000000",
    "s c #F0C090",
    "c c #00FFFF",
    "d c #303040",
    ".......kk.......",
    "......kddk......",
    ".......kk.......",
    ".....kkddkk.....",
    "....kdddddddk...",
    "....kdssssddk...",
    "....kskssksdk...",
    "....kssssssdk...",
    ".....kssssdk....",
    "......kssdk.....",
    "...kkccccccckk..",
    "..kddkccccckddk.",
    ".kdddddkckdddddk",
    ".kdddddddddddddk",
    ".kdddddddddddddk",
    ".kkkkkkkkkkkkkkk",
};

// 5: a man in blue with a green cap
const char* const manWithCapXpm[] = {
    "16 16 7 1",
    ". c None",
    "k c #000000",
    "s c #F0C090",
    "r c #C00000",
    "b c #2040D0",
    "w c #FFFFFF",
    "g c #00A000",
    ".....kkkkkk.....",
    "....kggggggk....",
    "...kggggggggk...",
    "...kkkkkkkkkkkk.",
    "....kssssssk....",
    "....kskssksk....",
    "....kssssssk....",
    ".....ksrrsk.....",
    "......kssk......",
    "...kkkbsbkkk....",
    "..kbbbbwwbbbbk..",
    ".kbbbbbwwbbbbbk.",
    ".kbbbbbwwbbbbbk.",
    ".kbbbbbbbbbbbbk.",
    ".kkkkkkkkkkkkkk.",
    "................",
};

// 6: a role: a gold badge with a ribbon
const char* const roleXpm[] = {
    "16 16 5 1",
    ". c None",
    "k c #000000",
    "y c #F0C000",
    "o c #A07000",
    "r c #C00000",
    "................",
    ".....kkkkkk.....",
    "....kyyyyyyk....",
    "...kyyooooyyk...",
    "...kyoyyyyoyk...",
    "...kyoyyyyoyk...",
    "...kyoyyyyoyk...",
    "...kyyooooyyk...",
    "....kyyyyyyk....",
    ".....kkkkkk.....",
    ".....krkkrk.....",
    "....krrk.krrk...",
    "....krk...krk...",
    "....kk.....kk...",
    "................",
    "................",
};

// 7: a view: a table seen through a lens
const char* const viewXpm[] = {
    "16 16 5 1",
    ". c None",
    "k c #000000",
    "w c #FFFFFF",
    "n c #000080",
    "c c #80E0FF",
    "................",
    ".kkkkkkkkkkkk...",
    ".knnnnnnnnnnk...",
    ".kkkkkkkkkkkk...",
    ".kwwwkwwkkkk....",
    ".kwwwkwkccccck..",
    ".kkkkkkkcwccck..",
    ".kwwwkkcwccccck.",
    ".kwwwkkcccccck..",
    ".kkkkkkkccccck..",
    "........kkkkkk..",
    "...........kkk..",
    "............kkk.",
    ".............kk.",
    "................",
    "................",
};

// 8: a sequence: three numbered steps
const char* const sequenceXpm[] = {
    "16 16 4 1",
    ". c None",
    "k c #000000",
    "g c #00A000",
    "w c #FFFFFF",
    "................",
    "..........kkkkk.",
    "..........kgggk.",
    "..........kgwgk.",
    "......kkkkkgwgk.",
    "......kgggkgwgk.",
    "......kgwgkgwgk.",
    "..kkkkkgwgkgwgk.",
    "..kgggkgwgkgggk.",
    "..kgwgkgggkgggk.",
    "..kgwgkgggkgggk.",
    "..kgggkgggkgggk.",
    "..kkkkkkkkkkkkk.",
    "................",
    "................",
    "................",
};

// 9: an exception: a red warning sign
const char* const exceptionXpm[] = {
    "16 16 4 1",
    ". c None",
    "k c #000000",
    "r c #E00000",
    "w c #FFFFFF",
    "................",
    ".......kk.......",
    "......krrk......",
    "......krrk......",
    ".....krrrrk.....",
    ".....krwwrk.....",
    "....krrwwrrk....",
    "....krrwwrrk....",
    "...krrrwwrrrk...",
    "...krrrrrrrrk...",
    "..krrrrwwrrrrk..",
    "..krrrrwwrrrrk..",
    ".krrrrrrrrrrrrk.",
    ".kkkkkkkkkkkkkk.",
    "................",
    "................",
};

// 10: a function: an italic f in a cyan box
const char* const functionXpm[] = {
    "16 16 3 1",
    ". c None",
    "k c #000000",
    "c c #00C0C0",
    "................",
    ".kkkkkkkkkkkkk..",
    ".kcccccccccccck.",
    ".kccccccckkkcck.",
    ".kcccccckccccck.",
    ".kcccccckccccck.",
    ".kccccckkkkccck.",
    ".kcccccckccccck.",
    ".kcccccckccccck.",
    ".kccccckcccccck.",
    ".kccccckcccccck.",
    ".kcckkkccccccck.",
    ".kcccccccccccck.",
    ".kkkkkkkkkkkkkk.",
    "................",
    "................",
};

// 11: a package: a brown box tied with a string
const char* const packageXpm[] = {
    "16 16 4 1",
    ". c None",
    "k c #000000",
    "b c #C08040",
    "y c #F0E0A0",
    "................",
    "....kkkkkkkk....",
    "...kbbbbybbbk...",
    "..kbbbbbybbbbk..",
    ".kkkkkkkykkkkkk.",
    ".kbbbbbbybbbbbk.",
    ".kbbbbbbybbbbbk.",
    ".kyyyyyyyyyyyyk.",
    ".kbbbbbbybbbbbk.",
    ".kbbbbbbybbbbbk.",
    ".kbbbbbbybbbbbk.",
    ".kbbbbbbybbbbbk.",
    ".kkkkkkkkkkkkkk.",
    "................",
    "................",
    "................",
};

// 12: the database and its metadata classes: a grey cylinder
const char* const databaseXpm[] = {
    "16 16 4 1",
    ". c None",
    "k c #000000",
    "g c #A0A0A0",
    "w c #E0E0E0",
    "................",
    "....kkkkkkkk....",
    "..kkwwwwwwwwkk..",
    ".kwwwwwwwwwwwwk.",
    ".kkwwwwwwwwwwkk.",
    ".kgkkkkkkkkkkgk.",
    ".kggggggggggggk.",
    ".kggggggggggggk.",
    ".kkggggggggggkk.",
    ".kgkkkkkkkkkkgk.",
    ".kggggggggggggk.",
    ".kggggggggggggk.",
    "..kkggggggggkk..",
    "....kkkkkkkk....",
    "................",
    "................",
};

// 13: a trigger: a yellow lightning bolt
const char* const triggerXpm[] = {
    "16 16 3 1",
    ". c None",
    "k c #000000",
    "y c #FFE000",
    "................",
    "........kkkk....",
    ".......kyyyk....",
    "......kyyyk.....",
    ".....kyyyk......",
    "....kyyyykkkk...",
    "...kyyyyyyyyk...",
    "...kkkkkyyyk....",
    ".......kyyk.....",
    "......kyyk......",
    ".....kyyk.......",
    ".....kyk........",
    "....kyk.........",
    "....kk..........",
    "................",
    "................",
};

// 14: PUBLIC, everyone: three heads in grey
const char* const publicXpm[] = {
    "16 16 4 1",
    ". c None",
    "k c #000000",
    "g c #909090",
    "s c #F0C090",
    "................",
    "......kkkk......",
    ".....kssssk.....",
    "..kk.kssssk.kk..",
    ".kssk.kssk.kssk.",
    ".kssk.kggk.kssk.",
    "..kk.kggggk.kk..",
    ".kggkkggggkkggk.",
    "kggggkggggkggggk",
    "kggggkggggkggggk",
    "kggggkkkkkkggggk",
    "kkkkkk....kkkkkk",
    "................",
    "................",
    "................",
    "................",
};
// clang-format on

const char* const* const iconData[IconList::Count] = {
    manXpm,        tableXpm,   procedureXpm, womanXpm,    sysdbaXpm,
    manWithCapXpm, roleXpm,    viewXpm,      sequenceXpm, exceptionXpm,
    functionXpm,   packageXpm, databaseXpm,  triggerXpm,  publicXpm};

// What image() returns for an index outside the list. It has to be an object that outlives the
// call, because image() returns a reference and a temporary would be gone by then. As a global it
// is built before main runs, which a QImage allows; a QPixmap needs the application object to
// exist first.
const QImage nullImage;

} // namespace

// Fills the list in the order of iconData, so index 4 becomes the picture of sysdbaXpm and index
// 13 that of triggerXpm. Moving an entry there changes the picture behind every number already in
// use, so a new icon belongs at the end, together with a higher Count. More entries than Count do
// not compile, but fewer do: the places left over become null pointers without an error, and this
// loop would pass them on to QImage.
IconList::IconList() {
    // QImage reads the first string of a picture as width, height, number of colours and
    // characters per pixel. "16 16 7 1" for the first icon thus announces 7 colour lines and 16
    // rows of 16 characters, 24 strings in all; a colour added to a picture needs its own line and
    // a higher number in that first string. The premultiplied format keeps the transparent pixels
    // in its alpha channel and is one that Qt's raster painting handles fast, so the conversion is
    // paid for here and not at each paint.
    for (int i = 0; i < Count; ++i)
        m_images[static_cast<std::size_t>(i)] =
            QImage(iconData[i]).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Never fails: a bad index gives an image whose isNull() is true and whose size is 0 by 0, so a
// caller that needs a real picture can test for that. The result is a reference, not a copy; a
// caller that wants to keep the picture longer than the list should copy it, which is cheap
// because QImage shares its pixels.
const QImage& IconList::image(int index) const {
    // The valid range runs from 0 to Count - 1. The default icon of a RowHeading, -1, is caught by
    // the first half of the test, and it has to be caught before the cast below, which would turn
    // it into a huge unsigned number.
    if (index < 0 || index >= Count)
        return nullImage;
    // The index is known to be in range here, so the cast to the unsigned type keeps its value.
    return m_images[static_cast<std::size_t>(index)];
}

// Paints an icon in its own size, one image pixel to one unit of the painter, with its upper left
// corner at the given point. Centring it in a row or clipping it is up to the caller: on a plain
// painter an icon at (2, 3) covers x from 2 to 17 and y from 3 to 18.
void IconList::draw(QPainter& painter, const QPoint& topLeft, int index) const {
    // The same range as in image(), but here a heading without an icon simply leaves the place as
    // it was, so callers can pass its -1 on without a test of their own.
    if (index < 0 || index >= Count)
        return;
    // With the painter's default composition mode the transparent pixels let through what was
    // painted before, such as a selected row's colour, so the background has to be filled before
    // this call and not after it.
    painter.drawImage(topLeft, m_images[static_cast<std::size_t>(index)]);
}

} // namespace wdx::mainwin
