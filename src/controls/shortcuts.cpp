#include "controls/shortcuts.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <array>

namespace wdx::controls {

namespace {

struct KeyPair {
    int qtKey;
    int virtualKey;
};

// Keys outside the letter, digit and function-key ranges, in the order their
// first entry names a virtual key (later entries for a code are its shifted
// symbols).
constexpr std::array keyPairs = {
    KeyPair{Qt::Key_Backspace, 0x08},
    KeyPair{Qt::Key_Tab, 0x09},
    KeyPair{Qt::Key_Backtab, 0x09},
    KeyPair{Qt::Key_Clear, 0x0C},
    KeyPair{Qt::Key_Return, 0x0D},
    KeyPair{Qt::Key_Enter, 0x0D},
    KeyPair{Qt::Key_Shift, 0x10},
    KeyPair{Qt::Key_Control, 0x11},
    KeyPair{Qt::Key_Alt, 0x12},
    KeyPair{Qt::Key_Pause, 0x13},
    KeyPair{Qt::Key_CapsLock, 0x14},
    KeyPair{Qt::Key_Escape, 0x1B},
    KeyPair{Qt::Key_Space, 0x20},
    KeyPair{Qt::Key_PageUp, 0x21},
    KeyPair{Qt::Key_PageDown, 0x22},
    KeyPair{Qt::Key_End, 0x23},
    KeyPair{Qt::Key_Home, 0x24},
    KeyPair{Qt::Key_Left, 0x25},
    KeyPair{Qt::Key_Up, 0x26},
    KeyPair{Qt::Key_Right, 0x27},
    KeyPair{Qt::Key_Down, 0x28},
    KeyPair{Qt::Key_Select, 0x29},
    KeyPair{Qt::Key_Printer, 0x2A},
    KeyPair{Qt::Key_Execute, 0x2B},
    KeyPair{Qt::Key_Print, 0x2C},
    KeyPair{Qt::Key_Insert, 0x2D},
    KeyPair{Qt::Key_Delete, 0x2E},
    KeyPair{Qt::Key_Help, 0x2F},
    KeyPair{Qt::Key_Meta, 0x5B},
    KeyPair{Qt::Key_Super_L, 0x5B},
    KeyPair{Qt::Key_Super_R, 0x5C},
    KeyPair{Qt::Key_Menu, 0x5D},
    KeyPair{Qt::Key_Sleep, 0x5F},
    KeyPair{Qt::Key_NumLock, 0x90},
    KeyPair{Qt::Key_ScrollLock, 0x91},
    KeyPair{Qt::Key_Semicolon, 0xBA},
    KeyPair{Qt::Key_Colon, 0xBA},
    KeyPair{Qt::Key_Equal, 0xBB},
    KeyPair{Qt::Key_Plus, 0xBB},
    KeyPair{Qt::Key_Comma, 0xBC},
    KeyPair{Qt::Key_Less, 0xBC},
    KeyPair{Qt::Key_Minus, 0xBD},
    KeyPair{Qt::Key_Underscore, 0xBD},
    KeyPair{Qt::Key_Period, 0xBE},
    KeyPair{Qt::Key_Greater, 0xBE},
    KeyPair{Qt::Key_Slash, 0xBF},
    KeyPair{Qt::Key_Question, 0xBF},
    KeyPair{Qt::Key_QuoteLeft, 0xC0},
    KeyPair{Qt::Key_AsciiTilde, 0xC0},
    KeyPair{Qt::Key_BracketLeft, 0xDB},
    KeyPair{Qt::Key_BraceLeft, 0xDB},
    KeyPair{Qt::Key_Backslash, 0xDC},
    KeyPair{Qt::Key_Bar, 0xDC},
    KeyPair{Qt::Key_BracketRight, 0xDD},
    KeyPair{Qt::Key_BraceRight, 0xDD},
    KeyPair{Qt::Key_Apostrophe, 0xDE},
    KeyPair{Qt::Key_QuoteDbl, 0xDE},
    // shifted digits of the US layout
    KeyPair{Qt::Key_ParenRight, '0'},
    KeyPair{Qt::Key_Exclam, '1'},
    KeyPair{Qt::Key_At, '2'},
    KeyPair{Qt::Key_NumberSign, '3'},
    KeyPair{Qt::Key_Dollar, '4'},
    KeyPair{Qt::Key_Percent, '5'},
    KeyPair{Qt::Key_AsciiCircum, '6'},
    KeyPair{Qt::Key_Ampersand, '7'},
    KeyPair{Qt::Key_Asterisk, '8'},
    KeyPair{Qt::Key_ParenLeft, '9'},
};

// Keys of the numeric keypad that have codes of their own.
constexpr std::array keypadPairs = {
    KeyPair{Qt::Key_Asterisk, 0x6A}, KeyPair{Qt::Key_Plus, 0x6B},  KeyPair{Qt::Key_Minus, 0x6D},
    KeyPair{Qt::Key_Period, 0x6E},   KeyPair{Qt::Key_Comma, 0x6E}, KeyPair{Qt::Key_Slash, 0x6F},
};

int fromPairs(const auto& pairs, int qtKey) {
    for (const KeyPair& p : pairs)
        if (p.qtKey == qtKey)
            return p.virtualKey;
    return 0;
}

// The Qt key that stands for a virtual key, for its name; Key_unknown if none.
QKeyCombination qtKeyOf(int virtualKey) {
    if (virtualKey >= vk::Numpad0 + 10 && virtualKey <= 0x6F) {
        for (const KeyPair& p : keypadPairs)
            if (p.virtualKey == virtualKey)
                return Qt::KeypadModifier | static_cast<Qt::Key>(p.qtKey);
        return QKeyCombination(Qt::Key_unknown);
    }
    for (const KeyPair& p : keyPairs)
        if (p.virtualKey == virtualKey)
            return QKeyCombination(static_cast<Qt::Key>(p.qtKey));
    return QKeyCombination(Qt::Key_unknown);
}

QString nameOf(int key) {
    switch (key) {
    case vk::Back:
        return QStringLiteral("BkSp");
    case vk::Tab:
        return QStringLiteral("Tab");
    case vk::Return:
        return QStringLiteral("Enter");
    case vk::Escape:
        return QStringLiteral("Esc");
    case vk::Space:
        return QStringLiteral("Space");
    case vk::Prior:
        return QStringLiteral("PgUp");
    case vk::Next:
        return QStringLiteral("PgDn");
    case vk::End:
        return QStringLiteral("End");
    case vk::Home:
        return QStringLiteral("Home");
    case vk::Left:
        return QStringLiteral("Left");
    case vk::Up:
        return QStringLiteral("Up");
    case vk::Right:
        return QStringLiteral("Right");
    case vk::Down:
        return QStringLiteral("Down");
    case vk::Insert:
        return QStringLiteral("Ins");
    case vk::Delete:
        return QStringLiteral("Del");
    default:
        break;
    }
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return QString(QChar(key));
    if (key >= vk::Numpad0 && key < vk::Numpad0 + 10)
        return QString(QChar('0' + key - vk::Numpad0));
    if (key >= vk::F1 && key <= vk::F24)
        return QStringLiteral("F%1").arg(key - vk::F1 + 1);
    const QKeyCombination qtKey = qtKeyOf(key);
    if (qtKey.key() == Qt::Key_unknown)
        return {};
    return QKeySequence(qtKey).toString(QKeySequence::NativeText);
}

} // namespace

int virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return vk::Numpad0 + (qtKey - Qt::Key_0);
        if (const int code = fromPairs(keypadPairs, qtKey))
            return code;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return vk::F1 + (qtKey - Qt::Key_F1);
    return fromPairs(keyPairs, qtKey);
}

int virtualKeyOf(const QKeyEvent& event) {
    return virtualKeyOf(event.key(), event.modifiers());
}

ShortCut shortCutOf(int virtualKey, Qt::KeyboardModifiers modifiers) {
    if (virtualKey <= 0 || virtualKey > 0xFF)
        return 0;
    ShortCut code = static_cast<ShortCut>(virtualKey);
    if (modifiers & Qt::ShiftModifier)
        code |= shortCutShift;
    if (modifiers & Qt::ControlModifier)
        code |= shortCutCtrl;
    if (modifiers & Qt::AltModifier)
        code |= shortCutAlt;
    return code;
}

ShortCut shortCutOf(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return shortCutOf(virtualKeyOf(key, modifiers), modifiers);
}

QString shortCutToText(ShortCut shortCut) {
    const QString name = nameOf(shortCut & 0xFF);
    if (name.isEmpty())
        return {};
    QString text;
    if (shortCut & shortCutShift)
        text += QStringLiteral("Shift+");
    if (shortCut & shortCutCtrl)
        text += QStringLiteral("Ctrl+");
    if (shortCut & shortCutAlt)
        text += QStringLiteral("Alt+");
    return text + name;
}

} // namespace wdx::controls
