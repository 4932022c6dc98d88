/*
 * Puts a symbol on a button in one of two ways. When the symbol face holds the character, the
 * button gets it as an ordinary caption in that face. Otherwise the symbol is drawn from a pattern
 * of letters into small pictures, one for each colour the button's states need, and these are
 * handed to the button with an empty caption.
 */
#include "look/symbol_caption.h"

#include "controls/decorated_button.h"
#include "controls/faces.h"
#include "controls/image_list.h"
#include "controls/palette_colors.h"

#include <QFontMetrics>
#include <QPainter>

#include <array>

namespace wdx::look {

namespace {

// Both the number of rows and the length of each. The array type fixes only the rows; drawSign
// reads 11 characters from each string, so a shorter one would be read past its end.
constexpr int signSize = 11;
using Sign = std::array<const char*, signSize>;

// The signs for the characters that the free "Wingdings" lacks; the others
// draw as its characters.
constexpr Sign diskette = {
    "XXXXXXXXXX.", //
    "X.X....X..X", //
    "X.X.XX.X..X", //
    "X.X.XX.X..X", //
    "X.XXXXXX..X", //
    "X.........X", //
    "X.XXXXXXX.X", //
    "X.X.....X.X", //
    "X.X.....X.X", //
    "X.X.....X.X", //
    "XXXXXXXXXXX", //
};

constexpr Sign boxedCross = {
    "XXXXXXXXXXX", //
    "X.........X", //
    "X.X.....X.X", //
    "X..X...X..X", //
    "X...X.X...X", //
    "X....X....X", //
    "X...X.X...X", //
    "X..X...X..X", //
    "X.X.....X.X", //
    "X.........X", //
    "XXXXXXXXXXX", //
};

constexpr Sign cross = {
    "...........", //
    ".XX.....XX.", //
    "..XX...XX..", //
    "...XX.XX...", //
    "....XXX....", //
    "....XXX....", //
    "...XX.XX...", //
    "..XX...XX..", //
    ".XX.....XX.", //
    ".X.......X.", //
    "...........", //
};

// A symbol the face holds never needs a sign; the cross stands in for all.
const Sign& signOf(Symbol symbol) {
    switch (symbol) {
    case Symbol::Diskette:
        return diskette;
    case Symbol::BoxedCross:
        return boxedCross;
    default:
        return cross;
    }
}

// Sets the marked cells and leaves the rest as they are, so a sign drawn over its shadow lets the
// shadow show through. The image must be at least signSize plus the offset in both directions.
void drawSign(QImage& image, const Sign& sign, int dx, int dy, QColor color) {
    for (int y = 0; y < signSize; ++y)
        for (int x = 0; x < signSize; ++x)
            if (sign[static_cast<std::size_t>(y)][x] == 'X')
                image.setPixelColor(x + dx, y + dy, color);
}

} // namespace

QChar symbolCharacter(Symbol symbol) {
    switch (symbol) {
    case Symbol::Diskette:
        return u'=';
    case Symbol::BoxedCross:
        return u'x';
    case Symbol::Check:
        return QChar(252);
    case Symbol::Cross:
        return QChar(251);
    case Symbol::FourDiamonds:
        return u'v';
    }
    // Reached only by a value outside the enumeration, which gives the null character.
    return {};
}

QImage symbolPicture(Symbol symbol, QColor color, QColor shadowColor, int shadowDelta) {
    // A negative shift counts as no shadow. With a shift of 1 the image is 12 by 12: the shadow
    // covers pixels 1 to 11, and the sign, drawn last so that it lies on top, 0 to 10.
    const int d = std::max(0, shadowDelta);
    QImage image(signSize + d, signSize + d, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const Sign& sign = signOf(symbol);
    if (d > 0)
        drawSign(image, sign, d, d, shadowColor);
    drawSign(image, sign, 0, 0, color);
    return image;
}

void setSymbolCaption(controls::VButton& button, Symbol symbol, common::Color color,
                      int pixelHeight) {
    // The symbol captions check what the face holds.
    const QFont face = controls::symbolFace(pixelHeight);
    const QChar character = symbolCharacter(symbol);
    if (QFontMetrics(face).inFont(character)) {
        button.setCaptionFont(controls::Font{face, color});
        button.setCaption(QString(character));
        return;
    }
    const controls::Font3DStyle& style = button.font3DStyle();
    const QPalette& palette = button.palette();
    const QColor shadow = controls::toQColor(style.shadowColor(), palette);
    const int delta = style.shadowDelta();
    // The same size as symbolPicture gives its images, a negative shift again counting as 0; the
    // two must be changed together.
    auto* pictures = new controls::ImageList(signSize + std::max(0, delta),
                                             signSize + std::max(0, delta), &button);
    // The colours are resolved against the button's palette now, so pictures already made do not
    // follow a later change of palette or style; that takes another call.
    const auto picture = [&](common::Color c) {
        return pictures->add(symbolPicture(symbol, controls::toQColor(c, palette), shadow, delta));
    };
    const int normal = picture(color);
    const int detected = picture(style.detectColor());
    const int disabled = picture(style.disableColor());
    controls::ButtonImages& images = button.images();
    images.setAlign(style.alignment());
    images.setIndexInActive(normal);
    // Three pictures serve four states: the pressed button shares the one in the detect colour.
    images.setIndexActive(detected);
    images.setIndexPressed(detected);
    images.setIndexDisable(disabled);
    images.setImageList(pictures);
    // Removes a caption set earlier, which would otherwise remain beside the picture.
    button.setCaption(QString());
}

} // namespace wdx::look
