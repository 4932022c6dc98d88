#pragma once

// Keyboard shortcuts as the windows lay them out: a virtual-key code in the
// low byte (65 = A, 113 = F2) and modifier bits 0x2000 Shift, 0x4000 Ctrl,
// 0x8000 Alt; and the translation of Qt's key events into those codes.

#include <QString>
#include <Qt>

#include <cstdint>

class QKeyEvent;

namespace wdx::controls {

using ShortCut = std::uint16_t;

constexpr ShortCut shortCutShift = 0x2000;
constexpr ShortCut shortCutCtrl = 0x4000;
constexpr ShortCut shortCutAlt = 0x8000;

// Virtual-key codes the program names.
namespace vk {
constexpr int Back = 0x08;
constexpr int Tab = 0x09;
constexpr int Return = 0x0D;
constexpr int Shift = 0x10;
constexpr int Control = 0x11;
constexpr int Menu = 0x12; // Alt
constexpr int Escape = 0x1B;
constexpr int Space = 0x20;
constexpr int Prior = 0x21; // page up
constexpr int Next = 0x22;  // page down
constexpr int End = 0x23;
constexpr int Home = 0x24;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int Insert = 0x2D;
constexpr int Delete = 0x2E;
constexpr int Numpad0 = 0x60;
constexpr int F1 = 0x70;
constexpr int F24 = 0x87;
} // namespace vk

// The virtual-key code of a Qt key (keypad keys when modifiers carry the
// keypad flag); 0 for a key that has none. Shifted symbols of the US layout
// give the code of their key ("!" is the key 1).
int virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
int virtualKeyOf(const QKeyEvent& event);

// The shortcut code of a key with modifiers; 0 when the key code is 0 or does
// not fit in a byte.
ShortCut shortCutOf(int virtualKey, Qt::KeyboardModifiers modifiers);
// The same for a key named as Qt names it (Qt::Key_F2).
ShortCut shortCutOf(Qt::Key key, Qt::KeyboardModifiers modifiers);

// "Shift+", "Ctrl+", "Alt+" for the bits present, then the key's name; the
// empty string (without prefixes) for a key that has no name.
QString shortCutToText(ShortCut shortCut);

} // namespace wdx::controls
