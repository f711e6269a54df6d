#pragma once

#include <string_view>

#include "records/entry_types.h"

namespace tarnwick {

// The range class a field code implies, the same in every record type; kNoRange for codes
// with no range of their own.
RangeClass CodeRangeClass(std::string_view code);

}  // namespace tarnwick
