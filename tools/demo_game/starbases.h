// bdata.hst: a starbase at some owned planets, the other records all zero.
#pragma once

#include "record_writer.h"

namespace tarnwick::demo {

inline constexpr int kStarbases = 500;
inline constexpr std::size_t kStarbaseSize = 156;

// Starbase n orbits planet n and belongs to its owner; its hull storage uses the slots
// that the owner's ship list fills.
Bytes MakeStarbases(const Bytes& planets, const Bytes& race_lists);

}  // namespace tarnwick::demo
