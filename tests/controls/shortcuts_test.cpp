// Key codes from Qt keys, shortcut codes and the text of a shortcut.
#include "controls/shortcuts.h"

#include <gtest/gtest.h>

#include <array>

namespace wdx::controls {
namespace {

// Letters and digits give their ASCII codes, and function key n gives 111 + n, so F24 is 135. The
// modifiers matter where one Qt key stands for several physical keys: an asterisk is 106 on the
// keypad but '8' with Shift, and a 5 is 96 + 5 = 101 on the keypad. Keys without a code give 0.
TEST(ShortCuts, QtKeysGiveVirtualKeyCodes) {
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        int code;
    };
    // The array's element type and size are deduced from its rows, so each row has to name Case.
    const std::array cases = {
        Case{Qt::Key_A, Qt::NoModifier, 65},
        Case{Qt::Key_Z, Qt::ShiftModifier, 90},
        Case{Qt::Key_0, Qt::NoModifier, 48},
        Case{Qt::Key_F1, Qt::NoModifier, 112},
        Case{Qt::Key_F2, Qt::NoModifier, 113},
        Case{Qt::Key_F7, Qt::ControlModifier, 118},
        Case{Qt::Key_F24, Qt::NoModifier, 135},
        Case{Qt::Key_Backspace, Qt::NoModifier, 8},
        Case{Qt::Key_Backtab, Qt::ShiftModifier, 9},
        Case{Qt::Key_Return, Qt::NoModifier, 13},
        Case{Qt::Key_Enter, Qt::KeypadModifier, 13},
        Case{Qt::Key_Escape, Qt::NoModifier, 27},
        Case{Qt::Key_PageUp, Qt::NoModifier, 33},
        Case{Qt::Key_Down, Qt::NoModifier, 40},
        Case{Qt::Key_Delete, Qt::NoModifier, 46},
        Case{Qt::Key_5, Qt::KeypadModifier, 101},
        Case{Qt::Key_Asterisk, Qt::KeypadModifier, 106},
        Case{Qt::Key_Asterisk, Qt::ShiftModifier, '8'},
        Case{Qt::Key_Exclam, Qt::ShiftModifier, '1'},
        Case{Qt::Key_Minus, Qt::NoModifier, 0xBD},
        Case{Qt::Key_Control, Qt::ControlModifier, 17},
        Case{Qt::Key_unknown, Qt::NoModifier, 0},
        Case{Qt::Key_Eacute, Qt::NoModifier, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(virtualKeyOf(c.qtKey, c.modifiers), c.code) << std::hex << c.qtKey;
}

// The key sits in the low byte and the modifiers in bits above it: Shift is 0x2000, Ctrl 0x4000
// and Alt 0x8000. Ctrl+A is therefore 16384 + 65 = 16449, and Ctrl+Alt+C is 0x4000 + 0x8000 + 0x43
// = 0xC043.
TEST(ShortCuts, CodesCarryTheModifierBits) {
    EXPECT_EQ(shortCutOf('A', Qt::ControlModifier), 16449);
    EXPECT_EQ(shortCutOf('A', Qt::ControlModifier | Qt::ShiftModifier), 0x6041);
    EXPECT_EQ(shortCutOf('A', Qt::NoModifier), 65);
    EXPECT_EQ(shortCutOf(113, Qt::NoModifier), 113);
    EXPECT_EQ(shortCutOf('C', Qt::ControlModifier | Qt::AltModifier), 0xC043);
    EXPECT_EQ(shortCutOf('C', Qt::KeypadModifier | Qt::MetaModifier), 'C'); // not part of a code
    EXPECT_EQ(shortCutOf(0x100, Qt::ControlModifier), 0); // does not fit in a byte
    EXPECT_EQ(shortCutOf(0, Qt::ControlModifier), 0);     // no key
}

// Qt's number for F2 is far too large for a byte, yet it is accepted here, because a Qt::Key is
// first turned into its virtual key. A plain number that large gives 0, as the test above shows.
TEST(ShortCuts, AKeyNamedAsQtNamesItGivesTheCodeOfItsVirtualKey) {
    EXPECT_EQ(shortCutOf(Qt::Key_F2, Qt::NoModifier), 113);
    EXPECT_EQ(shortCutToText(shortCutOf(Qt::Key_F7, Qt::NoModifier)), QStringLiteral("F7"));
    EXPECT_EQ(shortCutOf(Qt::Key_A, Qt::ControlModifier), 16449);
    EXPECT_EQ(shortCutOf(Qt::Key_Eacute, Qt::NoModifier), 0); // a key without a virtual key
}

// The prefixes come out in the fixed order Shift, Ctrl, Alt, whatever the order of their bits. The
// rest is the name of the low byte: 135 with the Alt bit reads "Alt+F24", and keypad code 97 reads
// as the digit 97 - 96 = 1.
TEST(ShortCuts, TextOfAShortcut) {
    struct Case {
        ShortCut code;
        const char* text;
    };
    const std::array cases = {
        Case{113, "F2"},
        Case{118, "F7"},
        Case{16449, "Ctrl+A"},
        Case{16451, "Ctrl+C"},
        Case{0, ""},
        Case{shortCutCtrl, ""}, // a key without a name drops the prefixes too
        Case{shortCutShift | shortCutCtrl | shortCutAlt | 46, "Shift+Ctrl+Alt+Del"},
        Case{shortCutAlt | 135, "Alt+F24"},
        Case{8, "BkSp"},
        Case{9, "Tab"},
        Case{13, "Enter"},
        Case{27, "Esc"},
        Case{32, "Space"},
        Case{33, "PgUp"},
        Case{34, "PgDn"},
        Case{35, "End"},
        Case{36, "Home"},
        Case{37, "Left"},
        Case{38, "Up"},
        Case{39, "Right"},
        Case{40, "Down"},
        Case{45, "Ins"},
        Case{46, "Del"},
        Case{'7', "7"},
        Case{shortCutShift | 'Z', "Shift+Z"},
        Case{97, "1"}, // keypad digit
    };
    // The result is converted to std::string so that the comparison with the C string is by
    // content.
    for (const Case& c : cases)
        EXPECT_EQ(shortCutToText(c.code).toStdString(), c.text) << c.code;
}

// Only the presence of a name is checked, since its wording is left to Qt. A code with no key
// behind it gives an empty text even with a Ctrl bit set.
TEST(ShortCuts, OtherKeysAreNamedByQt) {
    EXPECT_FALSE(shortCutToText(0x13).isEmpty());               // pause
    EXPECT_FALSE(shortCutToText(0xBD).isEmpty());               // minus
    EXPECT_TRUE(shortCutToText(shortCutCtrl | 0x07).isEmpty()); // no such key
}

} // namespace
} // namespace wdx::controls
