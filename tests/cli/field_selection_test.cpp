// --where and --fields select the same records and the same fields in show, diff, check and
// map, whether the command runs inside the game or names it from outside.
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_run.h"
#include "game_dir.h"
#include "host_records.h"
#include "json_value.h"
#include "listing_output.h"
#include "small_game.h"
#include "spec_records.h"

namespace tarnwick::testing {
namespace {

constexpr int kShipSize = 107;
constexpr int kShips = 10;
constexpr int kOwnedShips = 6;  // 1 to 3 race 1's, 4 to 6 race 2's; the rest empty

// A ship's owner, place, hull, crew and fuel: offset and width within its record.
struct At {
  int offset;
  int width;
};
constexpr At kOwner{2, 2};
constexpr At kX{13, 2};
constexpr At kY{15, 2};
constexpr At kHull{19, 2};
constexpr At kCrew{41, 2};
constexpr At kFuel{65, 2};

// A game whose owned ships carry a crew past their hull's (a finding of check's for each),
// and fuel 10 kt a ship number; in the turn before, each had another crew and no fuel.
void WriteGame(const GameDir& dir, bool before) {
  WriteSmallGame(dir, 10, kShips, 10);
  dir.Write("hullspec.dat",
            HullSpecRecords({{2, 1, 0, 10, 50, 100, 1}, {2, 1, 0, 10, 50, 100, 1}}));
  Bytes ships = dir.Read("ship.hst");
  const auto put = [&](int ship, At at, std::uint32_t value) {
    PutLittleEndian(ships, RecordStart(ship, kShipSize) + at.offset, value, at.width);
  };
  for (int ship = 1; ship <= kOwnedShips; ++ship) {
    put(ship, kOwner, ship <= 3 ? 1 : 2);
    put(ship, kX, 1000 + 10 * ship);
    put(ship, kY, 2000);
    put(ship, kHull, 1);
    put(ship, kCrew, before ? 40 : 50);
    put(ship, kFuel, before ? 0 : 10 * ship);
  }
  dir.Write("ship.hst", ships);
}

// What a mode selected: the ships it gave, and the keys of the fields it gave of them.
struct Selected {
  std::set<std::int64_t> ships;
  std::set<std::string> keys;
};

Selected ShowSelected(const std::string& out) {
  Selected selected;
  for (const JsonValue& line : ParseJsonLines(out)) {
    selected.ships.insert(line["number"].Number());
    for (const auto& [key, value] : line.Object()) {
      if (key != "format" && key != "kind" && key != "number" && key != "change")
        selected.keys.insert(key);
    }
  }
  return selected;
}

// Of every kind's lines, the ships'; another kind's line is named as a ship key to fail.
Selected DiffOrCheckSelected(const std::string& out) {
  Selected selected;
  for (const JsonValue& line : ParseJsonLines(out)) {
    if (line["kind"].Text() != "ship") {
      selected.keys.insert("a " + line["kind"].Text());
      continue;
    }
    selected.ships.insert(line["number"].Number());
    if (line.Object().contains("key") && !line["key"].IsNull()) {
      selected.keys.insert(line["key"].Text());
    }
  }
  return selected;
}

std::set<std::int64_t> MapShips(const std::string& svg) {
  std::set<std::int64_t> ships;
  const std::regex ship_id("id=\"ship-([0-9]+)\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), ship_id);
       it != std::sregex_iterator(); ++it) {
    ships.insert(std::stoll((*it)[1]));
  }
  return ships;
}

struct Case {
  std::vector<std::string> where;   // each a --where
  std::vector<std::string> fields;  // each a --fields
  std::set<std::int64_t> ships;
  std::set<std::string> keys;
};

// The conditions hold alike in both turns but for crew and fuel's, which hold in the newer
// alone, as diff compares a record that meets them in either turn.
const Case kCases[] = {
    {{"RA>=1"}, {"fu"}, {1, 2, 3, 4, 5, 6}, {"FU"}},
    {{"ra=1"}, {"CR", "FU"}, {1, 2, 3}, {"CR", "FU"}},
    {{"RA=2", "x<1055"}, {"cr,fu"}, {4, 5}, {"CR", "FU"}},
    {{"cr>45", "Fu!=30"}, {"Cr"}, {1, 2, 4, 5, 6}, {"CR"}},
};

class FieldSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameDir game;
    GameDir before;
    WriteGame(game, false);
    WriteGame(before, true);
    std::filesystem::copy(game.Path(), root_.Path() / "game");
    std::filesystem::copy(before.Path(), root_.Path() / "before");
  }

  // Runs the mode inside the game, or from the folder that holds it, naming it.
  std::string Out(bool inside, std::vector<std::string> arguments) const {
    const std::filesystem::path game = root_.Path() / "game";
    const int expected = arguments.front() == "check" ? 7 : 0;  // check found what it finds
    if (arguments.front() == "diff") {
      arguments.insert(arguments.begin() + 1, inside ? "../before" : "before");
      arguments.insert(arguments.begin() + 2, inside ? "." : "game");
    } else if (!inside) {
      arguments.insert(arguments.begin(), {"-C", "game"});
    }
    const CommandRun run = RunCommand(TARNWICK_BINARY, arguments, inside ? game : root_.Path());
    EXPECT_EQ(run.status, expected) << Typed(arguments) << run.err;
    return run.out;
  }

  GameDir root_;
};

std::vector<std::string> With(std::vector<std::string> arguments, const Case& c, bool fields) {
  for (const std::string& where : c.where) arguments.insert(arguments.end(), {"--where", where});
  if (fields) {
    for (const std::string& list : c.fields) arguments.insert(arguments.end(), {"--fields", list});
  }
  return arguments;
}

TEST_F(FieldSelectionTest, EveryModeSelectsTheSameShipsAndFieldsInsideAndOutsideTheGame) {
  for (const Case& c : kCases) {
    for (const bool inside : {true, false}) {
      SCOPED_TRACE(Typed(With({inside ? "inside:" : "outside:"}, c, true)));
      const Selected shown =
          ShowSelected(Out(inside, With({"show", "ship", "all", "--json"}, c, true)));
      EXPECT_EQ(shown.ships, c.ships) << "show";
      EXPECT_EQ(shown.keys, c.keys) << "show";
      const Selected diffed = DiffOrCheckSelected(Out(inside, With({"diff", "--json"}, c, true)));
      EXPECT_EQ(diffed.ships, c.ships) << "diff";
      EXPECT_EQ(diffed.keys, c.keys) << "diff";
      const Selected checked =
          DiffOrCheckSelected(Out(inside, With({"check", "--json"}, c, false)));
      EXPECT_EQ(checked.ships, c.ships) << "check";
      EXPECT_EQ(MapShips(Out(inside, With({"map"}, c, false))), c.ships) << "map";
    }
  }
}

// A key no field has is refused by every mode, with no game read to find that out.
TEST_F(FieldSelectionTest, AKeyNoFieldHasIsAUsageErrorInEveryMode) {
  const std::vector<std::vector<std::string>> commands = {
      {"show", "ship", "all", "--where", "zz=1"},
      {"show", "ship", "all", "--fields", "zz"},
      {"diff", "before", "game", "--where", "zz=1"},
      {"diff", "before", "game", "--fields", "zz"},
      {"check", "--where", "zz=1"},
      {"map", "--where", "zz=1"}};
  const GameDir elsewhere;
  for (const std::vector<std::string>& command : commands) {
    const CommandRun run = RunCommand(TARNWICK_BINARY, command, elsewhere.Path());
    EXPECT_EQ(run.status, 2) << Typed(command) << run.err;
    EXPECT_NE(run.err.find("'zz'"), std::string::npos) << Typed(command) << run.err;
  }
}

}  // namespace
}  // namespace tarnwick::testing
