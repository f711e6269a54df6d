// The starbase record of bdata.hst as its editor shows and changes it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "records/record_layout.h"

namespace tarnwick {

inline constexpr std::int16_t kStarbaseRecordSize = 156;

// Bytes 0 to 141 are read. Storage rows carry their slot number: code "H" and slot 5
// is hull slot 5.
extern const RecordLayout kStarbaseLayout;

// A tech a new base starts at kNativesTechLevel, where natives of the race live on its planet,
// by the hosts' published rules.
struct NativesTech {
  std::int32_t native_race;  // the planet's NR
  std::string_view tech;     // the base's code
};
inline constexpr std::int32_t kNativesTechLevel = 10;
extern const std::span<const NativesTech> kNativesTechs;

}  // namespace tarnwick
