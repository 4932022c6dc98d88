#pragma once

#include <stdexcept>
#include <string>

namespace wdx {

// Raised when a style object is copied from an object it cannot take values from.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of the style objects that controls own and publish as nested properties.
// Copying goes through Assign only; the objects themselves are tied to their
// owner and cannot be copied or moved.
class TPersistent {
public:
    TPersistent() = default;
    TPersistent(const TPersistent&) = delete;
    TPersistent& operator=(const TPersistent&) = delete;
    virtual ~TPersistent() = default;

    virtual const char* ClassName() const { return "TPersistent"; }

    // Copies the values of source into this object. The base refuses every
    // source with "Cannot assign a <source class> to a <this class>".
    virtual void Assign(const TPersistent& source);

protected:
    [[noreturn]] void AssignError(const TPersistent& source) const;
};

// The text of the assignment error for the two class names.
std::string AssignErrorText(const char* sourceClass, const char* targetClass);

} // namespace wdx
