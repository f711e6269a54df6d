// pdata.hst: 500 planets of every kind the planet screen tells apart.
#pragma once

#include "record_writer.h"

namespace tarnwick::demo {

inline constexpr int kPlanets = 500;
inline constexpr std::size_t kPlanetSize = 85;

Bytes MakePlanets();

// The owner race of a planet in a planet file's bytes.
int PlanetOwner(const Bytes& planets, int number);

}  // namespace tarnwick::demo
