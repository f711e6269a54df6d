// The ufos of ufo.hst: 100 records of 78 bytes, no prefix; one of colour 0 is none.
#pragma once

#include <cstdint>

#include "records/record_layout.h"

namespace tarnwick {

inline constexpr std::int16_t kUfoRecordSize = 78;
inline constexpr std::int16_t kUfoCount = 100;

extern const RecordLayout kUfoLayout;

}  // namespace tarnwick
