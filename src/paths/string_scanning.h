#pragma once

#include <QString>

namespace wdx::paths {

// Scanning helpers over a text with 1-based positions; a position one past
// the end means the text is used up.

// Advances position over the characters of text that occur in set.
void skipChars(qsizetype& position, const QString& text, const QString& set);

// Skips set characters, then returns the characters up to the next set
// character or the end; position is left on that set character (or one past
// the end).
QString readUntil(qsizetype& position, const QString& text, const QString& set);

} // namespace wdx::paths
