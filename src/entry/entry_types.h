// The small numbers that select an entry's legend, its number of keys and what it accepts.
#pragma once

#include <cstdint>

namespace tarnwick {

using RangeClass = std::int16_t;
using EntryKind = std::int16_t;

}  // namespace tarnwick
