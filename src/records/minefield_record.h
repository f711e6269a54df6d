// The minefields of mines.hst: 500 records of 12 bytes, no prefix; an empty one has no owner
// and no units.
#pragma once

#include <cstdint>

#include "records/record_layout.h"

namespace tarnwick {

inline constexpr std::int16_t kMinefieldRecordSize = 12;
inline constexpr std::int16_t kMinefieldCount = 500;
// The type of a web minefield; 0 is a normal one.
inline constexpr std::int32_t kWebMinefield = 1;

extern const RecordLayout kMinefieldLayout;

}  // namespace tarnwick
