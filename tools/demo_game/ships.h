// ship.hst: about a third of its 500 ship records in use (or 999, as a bigger game), the rest
// all zero; and shipxy.hst in step with it.
#pragma once

#include "record_writer.h"

namespace tarnwick::demo {

inline constexpr int kShips = 500;
inline constexpr int kBigGameShips = 999;
inline constexpr std::size_t kShipSize = 107;

// Each ship's hull is taken from its race's list, and what it carries is within that hull's
// figures (hullspec.dat); the landmark ships' places from the planets' (xyplan.dat).
Bytes MakeShips(const Bytes& race_lists, const Bytes& hull_specs, const Bytes& places,
                int ships = kShips);

// shipxy.hst for ship.hst: each ship's x, y and owner, and its hull's mass, 8 bytes a ship.
Bytes MakeShipPlaces(const Bytes& ships, const Bytes& hull_specs);

}  // namespace tarnwick::demo
