// The ship record of ship.hst as its editor shows and changes it.
#pragma once

#include <cstdint>

#include "records/record_layout.h"

namespace tarnwick {

inline constexpr std::int16_t kShipRecordSize = 107;

// Every byte of the record is read.
extern const RecordLayout kShipLayout;

}  // namespace tarnwick
