// ship.hst: about a third of the 500 ship records in use, the rest all zero.
#pragma once

#include "record_writer.h"

namespace tarnwick::demo {

inline constexpr int kShips = 500;
inline constexpr std::size_t kShipSize = 107;

// Each ship's hull is taken from its race's list, and what it carries is within that hull's
// figures (hullspec.dat); the landmark ships' places from the planets' (xyplan.dat).
Bytes MakeShips(const Bytes& race_lists, const Bytes& hull_specs, const Bytes& places);

}  // namespace tarnwick::demo
