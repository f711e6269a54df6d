#include "whole_changes.h"

#include <string_view>

#include "quiet_command.h"

namespace tarnwick::bench {

const std::vector<WholeChange>& WholeChanges() {
  static const std::vector<WholeChange> changes = {
      {"SetEveryPlanetsMines",
       "set planet all MI 5",
       {"tarnwick", "set", "planet", "all", "MI", "5"},
       "pdata.hst",
       "",
       {},
       2},
      {"SetEveryShipsWarp",
       "set ship all warp 5",
       {"tarnwick", "set", "ship", "all", "warp", "5"},
       "ship.hst",
       "",
       {},
       2},
      {"ApplyEveryShipsCrew",
       "apply of 500 ships' crew, JSON Lines",
       {"tarnwick", "apply", "crew.json"},
       "ship.hst",
       "crew.json",
       {},
       3},
      {"ApplyEveryShipsShownCrew",
       "apply of show ship all --json, crew changed",
       {"tarnwick", "apply", "ships.json"},
       "ship.hst",
       "ships.json",
       {},
       3},
      {"DeleteEveryShip",
       "delete ship 1-500",
       {"tarnwick", "delete", "ship", "1-500"},
       "ship.hst",
       "",
       {},
       3},
      {"UndoTheDelete",
       "undo of delete ship 1-500",
       {"tarnwick", "undo"},
       "ship.hst",
       "",
       {"tarnwick", "delete", "ship", "1-500"},
       3},
  };
  return changes;
}

void WriteInputs(const BenchGame& game) {
  std::string lines;
  for (int ship = 1; ship <= 500; ++ship) {
    lines += "{\"kind\":\"ship\",\"number\":" + std::to_string(ship) + ",\"CR\":7}\n";
  }
  game.Write("crew.json", lines);

  QuietCommand({"tarnwick", "show", "ship", "all", "--json"}, "ships.json").Run();
  const std::vector<unsigned char> shown = game.Read("ships.json");
  std::string ships(shown.begin(), shown.end());
  constexpr std::string_view kCrew = "\"CR\":{\"label\":\"CRew\",\"value\":";
  for (std::size_t at = ships.find(kCrew); at != std::string::npos; at = ships.find(kCrew, at)) {
    at += kCrew.size();
    ships.replace(at, ships.find(',', at) - at, "7");
  }
  game.Write("ships.json", ships);
}

}  // namespace tarnwick::bench
