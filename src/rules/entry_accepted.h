#pragma once

#include <cstdint>
#include <string_view>

#include "records/entry_types.h"

namespace tarnwick {

// Whether an entry passes the rules of its range class, kind and digit count.
bool EntryAccepted(std::string_view text, RangeClass range_class, EntryKind kind,
                   std::int16_t digits);

}  // namespace tarnwick
