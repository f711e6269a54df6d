// The ufos of ufo.hst: 100 records of 78 bytes, or 1000 in a game that keeps more, no
// prefix; one of colour 0 is none.
#pragma once

#include <cstdint>

#include "records/record_layout.h"

namespace tarnwick {

inline constexpr std::int16_t kUfoRecordSize = 78;
inline constexpr std::int16_t kUfoCount = 1000;
// The count of the smaller file, which the file's length tells from the larger.
inline constexpr std::int16_t kFewerUfos = 100;

extern const RecordLayout kUfoLayout;

}  // namespace tarnwick
