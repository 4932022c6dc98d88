#pragma once

class QWidget;

namespace wdx::mainwin {

enum class PendingEditsAnswer {
    Save,    // save them first, then go on
    Discard, // drop them and go on
    Cancel,  // keep them, and do not go on
};

// Asks what becomes of the pending edits before something would drop them
// (closing the program, loading another database). Escape is Cancel.
PendingEditsAnswer askAboutPendingEdits(QWidget* parent, int changeCount);

} // namespace wdx::mainwin
