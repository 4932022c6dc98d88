#pragma once

#include <QKeySequence>

namespace wdx::mainwin {

// The key of "Reload from the database", which the status line names too.
inline QKeySequence reloadKey() {
    return QKeySequence(Qt::CTRL | Qt::Key_R);
}

} // namespace wdx::mainwin
