#include "demo_game.h"

#include <utility>

#include "component_specs.h"
#include "names_files.h"
#include "next_turn.h"
#include "planets.h"
#include "players.h"
#include "race_lists.h"
#include "ships.h"
#include "space_objects.h"
#include "starbases.h"

namespace tarnwick::demo {

std::vector<DemoFile> MakeDemoGame(int ship_count) {
  Bytes race_lists = MakeRaceLists();
  Bytes planets = MakePlanets();
  Bytes places = MakePlanetPlaces();
  Bytes hull_specs = MakeHullSpecs();
  Bytes ships = MakeShips(race_lists, hull_specs, places, ship_count);
  Bytes ship_places = MakeShipPlaces(ships, hull_specs);
  Bytes starbases = MakeStarbases(planets, race_lists);
  std::vector<DemoFile> files;
  files.push_back({"pdata.hst", std::move(planets)});
  files.push_back({"ship.hst", std::move(ships)});
  files.push_back({"bdata.hst", std::move(starbases)});
  files.push_back({"truehull.dat", std::move(race_lists)});
  files.push_back({"hullspec.dat", std::move(hull_specs)});
  files.push_back({"engspec.dat", MakeEngineSpecs()});
  files.push_back({"beamspec.dat", MakeBeamSpecs()});
  files.push_back({"torpspec.dat", MakeTorpedoSpecs()});
  files.push_back({"planet.nm", MakePlanetNames()});
  files.push_back({"xyplan.dat", std::move(places)});
  files.push_back({"race.nm", MakeRaceNames()});
  files.push_back({"gen.hst", MakePlayers()});
  files.push_back({"nextturn.hst", MakeNextTurn()});
  files.push_back({"shipxy.hst", std::move(ship_places)});
  files.push_back({"mines.hst", MakeMinefields()});
  files.push_back({"extmines.hst", MakeMoreMinefields()});
  files.push_back({"grey.hst", MakeStorms()});
  files.push_back({"ufo.hst", MakeUfos()});
  return files;
}

}  // namespace tarnwick::demo
