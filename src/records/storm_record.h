// The ion storms of grey.hst: behind 500 words of crew experience, 50 records of 16 bytes, the
// last 4 unused; the bytes after them are the file's own and kept. A storm without voltage is
// none.
#pragma once

#include <cstdint>

#include "records/record_layout.h"

namespace tarnwick {

inline constexpr std::int16_t kStormPrefix = 1000;
inline constexpr std::int16_t kStormRecordSize = 16;
inline constexpr std::int16_t kStormCount = 50;

extern const RecordLayout kStormLayout;

}  // namespace tarnwick
