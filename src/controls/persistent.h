#pragma once

#include <QObject>

#include <stdexcept>
#include <string>

namespace wdx::controls {

// Raised when a style object is copied from an object it cannot take values from.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of the style objects that controls own and publish as nested properties.
// Copying goes through assign only; the objects themselves are tied to their
// owner and cannot be copied or moved. Those that notify their owner do it by
// a signal the owner connects to, so a destroyed owner is never called.
class Persistent : public QObject {
    Q_OBJECT

public:
    Persistent() = default;

    // Copies the values of source into this object. The base refuses every
    // source with "Cannot assign a <source class> to a <this class>".
    virtual void assign(const Persistent& source);

    // The name of the object's class, without its namespace.
    const char* className() const;

protected:
    [[noreturn]] void assignError(const Persistent& source) const;
};

// The text of the assignment error for the two class names.
std::string assignErrorText(const char* sourceClass, const char* targetClass);

} // namespace wdx::controls
