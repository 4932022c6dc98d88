/*
 * Splits text into tokens by moving a caller's 1-based position, which carries over from call to
 * call.
 */
#include "paths/string_scanning.h"

namespace wdx::paths {

namespace {

bool inText(qsizetype position, const QString& text) {
    return position >= 1 && position <= text.size();
}

QChar charAt(qsizetype position, const QString& text) {
    return text[position - 1];
}

} // namespace

void skipChars(qsizetype& position, const QString& text, const QString& set) {
    while (inText(position, text) && set.contains(charAt(position, text)))
        ++position;
}

// On "srv:db" with set ":" and position 1 this returns "srv" and leaves 4; the next call skips the
// colon and returns "db", leaving 7.
QString readUntil(qsizetype& position, const QString& text, const QString& set) {
    skipChars(position, text, set);
    const qsizetype start = position;
    while (inText(position, text) && !set.contains(charAt(position, text)))
        ++position;
    if (position == start)
        return {};
    return text.mid(start - 1, position - start);
}

} // namespace wdx::paths
