/*
 * Supplies the default refusal of assignment, with an error that names both classes.
 */
#include "controls/persistent.h"

#include <QMetaObject>

#include <cstring>

namespace wdx::controls {

std::string assignErrorText(const char* sourceClass, const char* targetClass) {
    return std::string("Cannot assign a ") + sourceClass + " to a " + targetClass;
}

void Persistent::assign(const Persistent& source) {
    assignError(source);
}

const char* Persistent::className() const {
    const char* qualified = metaObject()->className();
    // The meta-object gives "wdx::controls::PanelBevel"; the text after the last colon is
    // "PanelBevel".
    const char* last = std::strrchr(qualified, ':');
    return last ? last + 1 : qualified;
}

void Persistent::assignError(const Persistent& source) const {
    throw ConvertError(assignErrorText(source.className(), className()));
}

} // namespace wdx::controls
