/*
 * Makes refusal the default for assignment: a derived class accepts a source only by overriding
 * Assign, and the error names both objects through their virtual ClassName.
 */
#include "controls/Persistent.h"

namespace wdx {

std::string AssignErrorText(const char* sourceClass, const char* targetClass) {
    return std::string("Cannot assign a ") + sourceClass + " to a " + targetClass;
}

void TPersistent::Assign(const TPersistent& source) {
    AssignError(source);
}

void TPersistent::AssignError(const TPersistent& source) const {
    throw EConvertError(AssignErrorText(source.ClassName(), ClassName()));
}

} // namespace wdx
