// The race ship lists of truehull.dat: one record of twenty hull slots a race, no prefix.
#pragma once

#include <cstdint>

#include "records/record_layout.h"

namespace tarnwick {

inline constexpr std::int16_t kRaceListRecordSize = 40;

// Slot k's word is at 2 x (k - 1); a slot is named by its number, 1 to 20, as typed without
// a leading zero.
extern const RecordLayout kRaceListLayout;

}  // namespace tarnwick
