// The galaxy as the map draws it: planets, bases and ships at their places in the game's
// coordinates, and the SVG drawing of them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/game_names.h"
#include "records/record_limits.h"

namespace tarnwick {

struct MapPlanet {
  std::int32_t number;
  PlanetPlace place;
  std::int32_t owner;               // 0 for none
  std::optional<std::string> name;  // as glyphs, less its trailing blanks; none without planet.nm
  bool base;
};

struct MapShip {
  std::int32_t number;
  PlanetPlace place;
  std::int32_t owner;
  std::string name;  // as glyphs, less its trailing blanks
  std::optional<PlanetPlace> waypoint;
};

struct MapMinefield {
  std::int32_t number;
  PlanetPlace place;
  std::int32_t owner;
  std::int32_t radius;
  bool web;
};

struct MapStorm {
  std::int32_t number;
  PlanetPlace place;
  std::int32_t radius;
  std::int32_t voltage;
};

struct MapUfo {
  std::int32_t number;
  PlanetPlace place;
  std::int32_t colour;  // a VGA colour, 1 to 15
  std::int32_t radius;
  std::string name;  // as glyphs, less its trailing blanks
};

struct Galaxy {
  std::vector<MapPlanet> planets;
  std::vector<MapShip> ships;
  std::vector<MapMinefield> minefields;
  std::vector<MapStorm> storms;
  std::vector<MapUfo> ufos;
  // Race 1 to 11 as the legend and the titles name them.
  std::array<std::string, kRaceCount> race_names;
};

// One self-contained SVG document: its user space the game's coordinates, with y flipped by
// one transform so that north is up; planets' names drawn where they do not crowd unless
// names is false.
std::string GalaxySvg(const Galaxy& galaxy, bool names);

}  // namespace tarnwick
