// How many of each thing the game's files hold.
#pragma once

#include <cstdint>

namespace tarnwick {

inline constexpr std::int16_t kRecordCount = 500;  // planets, ships and starbases, from 1
// A bigger game's ships (both hosts allow 999; the screens keep to kRecordCount).
inline constexpr std::int16_t kMostShips = 999;
inline constexpr std::int16_t kRaceCount = 11;  // races, from 1
inline constexpr std::int16_t kSlotCount = 20;  // hull slots of a race's list or a starbase

// The bytes before the first record of pdata.hst, ship.hst and bdata.hst, never read or written.
inline constexpr std::int16_t kHostFilePrefix = 2;

// The largest record: a starbase.
inline constexpr int kLargestRecord = 156;

}  // namespace tarnwick
