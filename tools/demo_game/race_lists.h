// truehull.dat: each race's list of twenty hull slots.
#pragma once

#include <vector>

#include "record_writer.h"

namespace tarnwick::demo {

inline constexpr int kRaces = 11;
inline constexpr int kSlots = 20;

Bytes MakeRaceLists();

// The hull numbers (low bytes) of a race's filled slots, for ships and starbases to use.
std::vector<int> RaceHulls(const Bytes& race_lists, int race);
// The slots (1 to 20) of a race's list that hold a hull.
std::vector<int> FilledSlots(const Bytes& race_lists, int race);

}  // namespace tarnwick::demo
