#pragma once

#include "firebird/privilege_kind.h"
#include "store/object_type.h"

namespace wdx::store {

// The store speaks Firebird's vocabulary (firebird/privilege_kind.h).
using firebird::DdlClass;
using firebird::ddlClasses;
using firebird::ddlClassOf;
using firebird::granteeKeyword;
using firebird::holdsAnyKind;
using firebird::kindAppliesTo;
using firebird::kindAt;
using firebird::KindCount;
using firebird::kindGrantableTo;
using firebird::kindIndex;
using firebird::KindInfo;
using firebird::kindInfo;
using firebird::kindOfLetter;
using firebird::kindsOn;
using firebird::objectKeyword;
using firebird::objectTypeName;
using firebird::PrivilegeKind;
using firebird::sqlWords;

} // namespace wdx::store
