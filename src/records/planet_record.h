// The planet record of pdata.hst as its editor shows and changes it.
#pragma once

#include <cstdint>

#include "records/record_layout.h"

namespace tarnwick {

inline constexpr std::int16_t kPlanetRecordSize = 85;

// Bytes 82 to 84 are never read.
extern const RecordLayout kPlanetLayout;

}  // namespace tarnwick
