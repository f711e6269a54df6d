// The starbase record of bdata.hst as its editor shows and changes it.
#pragma once

#include <cstdint>

#include "records/record_layout.h"

namespace tarnwick {

inline constexpr std::int16_t kStarbaseRecordSize = 156;

// Bytes 0 to 141 are read. Storage rows carry their slot number: code "H" and slot 5
// is hull slot 5.
extern const RecordLayout kStarbaseLayout;

}  // namespace tarnwick
