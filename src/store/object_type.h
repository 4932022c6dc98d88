#pragma once

#include "firebird/object_type.h"

namespace wdx::store {

// The store speaks Firebird's vocabulary (firebird/object_type.h).
using firebird::isDdlClass;
using firebird::ObjectType;
using firebird::typeCode;

} // namespace wdx::store
