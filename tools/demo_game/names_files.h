// The game's names files: planet.nm (500 names), xyplan.dat (500 places) and race.nm (each
// race's long and short name and adjective).
#pragma once

#include "record_writer.h"

namespace tarnwick::demo {

inline constexpr std::size_t kPlanetNameSize = 20;
inline constexpr std::size_t kPlaceSize = 6;  // x, y and a word the game keeps 0

Bytes MakePlanetNames();
// Every planet at its own place, none at 0, 0.
Bytes MakePlanetPlaces();
Bytes MakeRaceNames();

// The place of a planet (from 1) in xyplan.dat's bytes.
struct Place {
  int x;
  int y;
};
Place PlanetPlace(const Bytes& places, int planet);

}  // namespace tarnwick::demo
