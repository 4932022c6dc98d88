/*
 * Defines the destructors of the two abstract grid models, both defaulted.
 */
#include "mainwin/grid/grid_model.h"

namespace wdx::mainwin {

GridModel::~GridModel() = default;
EditableGridModel::~EditableGridModel() = default;

} // namespace wdx::mainwin
