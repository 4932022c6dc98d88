#pragma once

#include <QString>

namespace wdx::mainwin {

// What the status line says after a gesture, and in which colour.
enum class NoteKind {
    Plain,   // black
    Done,    // green: what was saved or dropped
    Refused, // maroon: why nothing, or not all, changed
};

struct StatusNote {
    QString text;
    NoteKind kind = NoteKind::Plain;
    friend bool operator==(const StatusNote&, const StatusNote&) = default;
};

} // namespace wdx::mainwin
