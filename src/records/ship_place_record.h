// The entry of shipxy.hst for each ship: its place, owner and mass, which one host reads in
// place of ship.hst's and so must be kept in step with them.
#pragma once

#include <cstdint>

#include "records/record_layout.h"

namespace tarnwick {

inline constexpr std::int16_t kShipPlaceSize = 8;

// No screen shows it; the command line shows and changes it by key.
extern const RecordLayout kShipPlaceLayout;

}  // namespace tarnwick
