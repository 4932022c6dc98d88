#pragma once

// Printers that GoogleTest finds for Qt's values, so that a failed
// comparison shows texts as text rather than as the bytes of an object.
// Every test's sources see this header first (wardex_add_test); a test
// without Qt on its include path gets nothing from it.
#if __has_include(<QString>)
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
#endif
