// A game of 999 ships, as both hosts allow: every mode of the command line reaches ships 1,
// 500, 501 and 999, nothing grows or shrinks ship.hst, and undo gives every file back byte for
// byte. The game is the demo game made with --ships 999, and the real game's files grown to
// 999 ships in the test's own folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "command_run.h"
#include "command_test.h"
#include "csv_reader.h"
#include "game_dir.h"
#include "host_records.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::GameDir;
using testing::RecordStart;

constexpr int kShip = 107;
constexpr int kBigGame = 999;
constexpr int kOwner = 2;
constexpr int kHull = 19;
constexpr int kFuel = 65;
constexpr int kName = 45;
constexpr int kShipsLookedAt[] = {1, 500, 501, 999};

int Word(const Bytes& bytes, std::size_t at) {
  return testing::ReadSignedWord(bytes, at);
}

// The first ship with an owner, whose bytes the ships looked at are made of.
Bytes OwnedShip(const Bytes& ships) {
  for (int ship = 1;; ++ship) {
    const std::size_t start = RecordStart(ship, kShip);
    if (Word(ships, start + kOwner) != 0) {
      return {ships.begin() + static_cast<std::ptrdiff_t>(start),
              ships.begin() + static_cast<std::ptrdiff_t>(start + kShip)};
    }
  }
}

// Ships 1, 500, 501 and 999 given an owner (the bytes of an owned ship, their own number),
// ship 999 the name HIGH ROLLER.
void PlantShips(const GameDir& dir) {
  Bytes ships = dir.Read("ship.hst");
  const Bytes owned = OwnedShip(ships);
  for (const int ship : kShipsLookedAt) {
    const std::size_t start = RecordStart(ship, kShip);
    std::copy(owned.begin(), owned.end(), ships.begin() + static_cast<std::ptrdiff_t>(start));
    testing::PutLittleEndian(ships, start, static_cast<std::uint32_t>(ship), 2);
  }
  const std::string name = "HIGH ROLLER         ";
  std::copy(name.begin(), name.end(),
            ships.begin() + static_cast<std::ptrdiff_t>(RecordStart(kBigGame, kShip) + kName));
  dir.Write("ship.hst", ships);
}

// ship.hst grown from 500 ships to 999 empty past 500, with its leading word saying so, as a
// host of a bigger game keeps it.
void GrowTo999(const GameDir& dir) {
  Bytes ships = dir.Read("ship.hst");
  ships.resize(RecordStart(kBigGame + 1, kShip), 0);
  for (int ship = 501; ship <= kBigGame; ++ship) {
    testing::PutLittleEndian(ships, RecordStart(ship, kShip), static_cast<std::uint32_t>(ship), 2);
  }
  testing::PutLittleEndian(ships, 0, kBigGame, 2);
  dir.Write("ship.hst", ships);
}

enum class Source { kDemoGame, kRealGame };

class BigGameTest : public testing::CommandTest, public ::testing::WithParamInterface<Source> {
 protected:
  void SetUp() override {
    if (GetParam() == Source::kRealGame) {
      if (testing::RealGameDir().empty()) GTEST_SKIP() << "no real game's files beside the project";
      dir_.CopyFrom(testing::RealGameDir());
      GrowTo999(dir_);
    } else {
      ASSERT_EQ(
          testing::RunCommand(TARNWICK_DEMO_MAKER, {"--ships", "999", "."}, dir_.Path()).status, 0);
    }
    PlantShips(dir_);
    // Where a game has one, its cloaking state is left as it is.
    dir_.Write("cloakc.hst", testing::PatternedBytes(kBigGame * 2 + 2));
  }

  Bytes Ships() const { return dir_.Read("ship.hst"); }
  // The field's cell in show's CSV, found by its column's name as a script finds it.
  std::string Field(int ship, const std::string& key) const {
    const std::vector<testing::CsvRecord> csv =
        testing::ParseCsv(Out({"show", "ship", std::to_string(ship), "--csv", "--fields", key}));
    if (csv.size() != 2) return "";
    const auto column = std::find(csv[0].begin(), csv[0].end(), key);
    return column == csv[0].end() ? "" : csv[1][column - csv[0].begin()];
  }
};

TEST_P(BigGameTest, EveryModeReachesTheShipsPast500AndUndoGivesEveryFileBack) {
  const std::map<std::string, Bytes> before = testing::FilesIn(dir_.Path());
  const std::size_t size = before.at("ship.hst").size();

  // show, one by one and by a --where over all.
  for (const int ship : kShipsLookedAt) {
    EXPECT_EQ(Field(ship, "FU"), std::to_string(Word(Ships(), RecordStart(ship, kShip) + kFuel)))
        << ship;
  }
  EXPECT_EQ(Out({"show", "ship", "all", "--where", "name~HIGH", "--csv", "--fields", "name"}),
            "kind,number,name,change\r\nship,999,HIGH ROLLER,0\r\n");
  const CommandRun past = Run({"show", "ship", "1000"});
  EXPECT_EQ(past.status, 2);
  EXPECT_NE(past.err.find("a record number must be 1 to 999"), std::string::npos) << past.err;

  // A dry run writes nothing, and says what the real run would.
  const CommandRun rehearsed = Run({"set", "ship", "999", "FU", "77", "--dry-run"});
  EXPECT_EQ(rehearsed.status, 0) << rehearsed.err;
  EXPECT_NE(rehearsed.out.find("ship\t999\tFU\t"), std::string::npos) << rehearsed.out;
  EXPECT_EQ(testing::FilesIn(dir_.Path()), before);

  // set, apply, map, check and delete on each.
  for (const int ship : kShipsLookedAt) {
    Run({"set", "ship", std::to_string(ship), "FU", "77"});
    EXPECT_EQ(Field(ship, "FU"), "77") << ship;
    const std::string number = std::to_string(ship);
    dir_.Write("edited", [&] {
      const std::string line = "{\"format\":3,\"kind\":\"ship\",\"number\":" + number +
                               ",\"FU\":{\"label\":\"FUel\",\"value\":55,\"name\":null}}\n";
      return Bytes(line.begin(), line.end());
    }());
    const CommandRun applied = Run({"apply", "edited"});
    EXPECT_EQ(applied.status, 0) << ship << applied.err;
    EXPECT_EQ(Word(Ships(), RecordStart(ship, kShip) + kFuel), 55) << ship;
  }
  EXPECT_EQ(Run({"map", "-o", "map.svg"}).status, 0);
  const std::string map = [&] {
    const Bytes svg = dir_.Read("map.svg");
    return std::string(svg.begin(), svg.end());
  }();
  for (const int ship : kShipsLookedAt) {
    EXPECT_NE(map.find("id=\"ship-" + std::to_string(ship) + "\""), std::string::npos) << ship;
  }
  std::filesystem::remove(dir_.Path() / "map.svg");
  std::filesystem::remove(dir_.Path() / "edited");

  Bytes hull_less = Ships();
  for (const int ship : kShipsLookedAt) {
    testing::PutLittleEndian(hull_less, RecordStart(ship, kShip) + kHull, 0, 2);
  }
  const Bytes with_hulls = Ships();
  dir_.Write("ship.hst", hull_less);
  const CommandRun checked = Run({"check", "--json"});
  for (const int ship : kShipsLookedAt) {
    EXPECT_NE(checked.out.find("\"number\":" + std::to_string(ship) +
                               ",\"key\":\"ST\",\"rule\":\"ship_without_hull\""),
              std::string::npos)
        << ship << checked.out;
  }
  dir_.Write("ship.hst", with_hulls);

  for (const int ship : kShipsLookedAt) {
    const CommandRun deleted = Run({"delete", "ship", std::to_string(ship)});
    EXPECT_EQ(deleted.status, 0) << ship << deleted.err;
    EXPECT_EQ(Word(Ships(), RecordStart(ship, kShip) + kOwner), 0) << ship;
  }
  EXPECT_EQ(Ships().size(), size) << "nothing grows or shrinks ship.hst";

  // Every change undone, newest first: each file as it was.
  while (Run({"undo"}).status == 0) {
  }
  std::map<std::string, Bytes> after = testing::FilesIn(dir_.Path());
  after.erase("tarnwick.log");
  EXPECT_EQ(after, before);
}

// new takes the first empty record up to the file's count: 999 where it alone is free, and none
// once every one of the 999 has an owner.
TEST_P(BigGameTest, NewFindsTheFreeRecordUpTo999) {
  Bytes ships = Ships();
  for (int ship = 1; ship < kBigGame; ++ship) {
    const std::size_t owner = RecordStart(ship, kShip) + kOwner;
    if (Word(ships, owner) == 0) testing::PutLittleEndian(ships, owner, 1, 2);
  }
  testing::PutLittleEndian(ships, RecordStart(kBigGame, kShip) + kOwner, 0, 2);
  dir_.Write("ship.hst", ships);
  const CommandRun made =
      Run({"new", "ship", "--owner", "3", "--hull", "1", "--x", "1200", "--y", "1300"});
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_NE(made.out.find("999"), std::string::npos) << made.out;
  EXPECT_EQ(Word(Ships(), RecordStart(kBigGame, kShip) + kOwner), 3);

  const CommandRun full =
      Run({"new", "ship", "--owner", "3", "--hull", "1", "--x", "1200", "--y", "1300"});
  EXPECT_NE(full.status, 0);
  EXPECT_NE(full.err.find("each of its 999 has an owner"), std::string::npos) << full.err;
}

INSTANTIATE_TEST_SUITE_P(Games, BigGameTest,
                         ::testing::Values(Source::kDemoGame, Source::kRealGame),
                         [](const auto& info) {
                           return info.param == Source::kDemoGame ? "DemoGame" : "RealGame";
                         });

// A game of 500 ships keeps to them: its count is the file's, not the most a game may have.
TEST(SmallerGame, KeepsTo500AndDiffSaysTheShipsPast500AreNewOrGone) {
  const GameDir small;
  const GameDir big;
  ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, small.Path()).status, 0);
  ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"--ships", "999", "."}, big.Path()).status,
            0);
  const CommandRun past =
      testing::RunCommand(TARNWICK_BINARY, {"show", "ship", "501"}, small.Path());
  EXPECT_EQ(past.status, 2);
  EXPECT_NE(past.err.find("a record number must be 1 to 500"), std::string::npos) << past.err;

  const auto changes = [](const GameDir& in, const GameDir& other) {
    const CommandRun diff =
        testing::RunCommand(TARNWICK_BINARY, {"diff", other.Path().string(), "--json"}, in.Path());
    std::map<std::string, int> seen;  // by kind, change and whether past 500
    std::size_t at = 0;
    while ((at = diff.out.find("{\"kind\":\"", at)) != std::string::npos) {
      const std::size_t end = diff.out.find('\n', at);
      const std::string line = diff.out.substr(at, end - at);
      const std::size_t number = line.find("\"number\":") + 9;
      const bool past_500 = std::stoi(line.substr(number)) > 500;
      const std::size_t change = line.find("\"change\":\"") + 10;
      const std::string kind = line.substr(9, line.find('"', 9) - 9);
      ++seen[kind + " " + line.substr(change, line.find('"', change) - change) +
             (past_500 ? " past 500" : "")];
      at = end;
    }
    return seen;
  };
  // The big game's first 500 ships are the small one's.
  const std::map<std::string, int> grown = changes(big, small);
  for (const auto& [what, count] : grown) {
    EXPECT_NE(what.find("new past 500"), std::string::npos) << what << " " << count;
  }
  EXPECT_GT(grown.at("ship new past 500"), 0);
  const std::map<std::string, int> shrunk = changes(small, big);
  EXPECT_EQ(shrunk.at("ship gone past 500"), grown.at("ship new past 500"));
}

}  // namespace
}  // namespace tarnwick
