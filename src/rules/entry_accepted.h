#pragma once

#include <cstdint>
#include <string_view>

#include "records/entry_types.h"

namespace tarnwick {

// Whether an entry passes the rules of its range class, kind and digit count.
bool EntryAccepted(std::string_view text, RangeClass range_class, EntryKind kind,
                   std::int16_t digits);

// The same for an entry already read as the number n (0 or more): the class's rule or the
// kind's, or any number for a text kind that takes any text.
bool NumberAccepted(std::int32_t n, RangeClass range_class, EntryKind kind, std::int16_t digits);

}  // namespace tarnwick
