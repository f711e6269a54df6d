#pragma once

#include <string_view>

#include "entry/entry_types.h"

namespace tarnwick {

// The range class a field code implies, the same in every record type; 4 for codes with no
// range of their own.
RangeClass CodeRangeClass(std::string_view code);

}  // namespace tarnwick
