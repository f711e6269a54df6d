// The minefields of mines.hst: 500 records of 12 bytes, no prefix; an empty one has no owner
// and no units. A game of more keeps those past 500 in extmines.hst: a four-byte count, then
// records of the same 12 bytes, minefield 501 first.
#pragma once

#include <cstdint>

#include "records/record_layout.h"

namespace tarnwick {

inline constexpr std::int16_t kMinefieldRecordSize = 12;
inline constexpr std::int16_t kMinefieldCount = 500;
// The type of a web minefield; 0 is a normal one.
inline constexpr std::int32_t kWebMinefield = 1;

// Of extmines.hst, the most its count may say.
inline constexpr std::int16_t kMoreMinefieldCount = 10'000;

extern const RecordLayout kMinefieldLayout;
extern const RecordLayout kMoreMinefieldsLayout;

}  // namespace tarnwick
