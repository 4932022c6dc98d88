#pragma once

#include "db/statement_factory.h"

namespace wdx::store {

using db::newStatementOn;

} // namespace wdx::store
