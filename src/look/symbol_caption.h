#pragma once

#include "common/color.h"

#include <QChar>
#include <QImage>

namespace wdx::controls {
class VButton;
}

namespace wdx::look {

// Captions drawn from the symbol font "Wingdings".
enum class Symbol {
    Diskette,     // "=": save
    BoxedCross,   // "x": cancel
    Check,        // 252: grant
    Cross,        // 251: revoke, drop
    FourDiamonds, // "v": copy privileges
};

// The symbol's character in "Wingdings".
QChar symbolCharacter(Symbol symbol);

// Puts the symbol on the button in the given colour: the character in
// "Wingdings" of that pixel height when the face holds it; else a picture of
// the same sign, in the colours the caption would take (normal, under the
// mouse, disabled) over the shadow of the button's text style. Call it once
// the button's colour and text style are set.
void setSymbolCaption(controls::VButton& button, Symbol symbol, common::Color color,
                      int pixelHeight);

// The stand-in picture: the sign in `color` over its shadow copy in
// `shadowColor`, offset by shadowDelta, on a transparent ground.
QImage symbolPicture(Symbol symbol, QColor color, QColor shadowColor, int shadowDelta);

} // namespace wdx::look
