// A change to the records of a race whose turn file for the current time stamp is in: a
// warning naming the file, or under --strict a refusal with nothing written; the records of
// other races, and a turn file made on older results, give none.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "command_test.h"
#include "host_records.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;

constexpr int kPlanet = 85;
constexpr int kShip = 107;
constexpr int kBase = 156;
constexpr const char* kStamp = "01-04-202721:00:00";
constexpr const char* kOlderStamp = "12-28-202621:00:00";
constexpr const char* kRace3In =
    "tarnwick: warning: player3.trn is in: its orders were given on the data before this change\n";

Bytes Stamped(const std::string& stamp, Bytes bytes) {
  bytes.insert(bytes.end(), stamp.begin(), stamp.end());
  return bytes;
}

// nextturn.hst: the time stamp, then turn 131.
Bytes NextTurn() {
  Bytes bytes = Stamped(kStamp, {});
  bytes.push_back(131);
  bytes.push_back(0);
  return bytes;
}

// A turn file's head: the player's number, the count of its commands (none), the stamp of the
// results it was made from; then the rest of a file without commands.
Bytes TurnFile(int player, const std::string& stamp) {
  Bytes bytes = Stamped(stamp, {static_cast<std::uint8_t>(player), 0, 0, 0, 0, 0});
  bytes.resize(bytes.size() + 4);
  return bytes;
}

class TurnsInTest : public testing::CommandTest {
 protected:
  // Planets 1 to 6, planet n owned by race n (planet 6 by none).
  void SetUp() override {
    Bytes planets = testing::HostFileBytes(6, kPlanet);
    for (int planet = 1; planet <= 5; ++planet) {
      testing::PutLittleEndian(planets, testing::RecordStart(planet, kPlanet), planet, 2);
    }
    dir_.Write("pdata.hst", planets);
    dir_.Write("nextturn.hst", NextTurn());
  }
};

struct TurnCase {
  const char* name;
  std::vector<std::string> command;
  const char* turn_file;  // as named in the directory
  int player;             // the number its head holds
  const char* stamp;
  std::string warning;  // on standard error; empty for none
};

TEST_F(TurnsInTest, WarnsOfATurnInForTheRecordsOfItsRaceAlone) {
  const std::vector<TurnCase> cases = {
      {"race 3's planet", {"set", "planet", "3", "NS", "7"}, "player3.trn", 3, kStamp, kRace3In},
      {"the name as found",
       {"set", "planet", "3", "NS", "7"},
       "PLAYER3.TRN",
       3,
       kStamp,
       "tarnwick: warning: PLAYER3.TRN is in: its orders were given on the data before this "
       "change\n"},
      {"race 2's planet", {"set", "planet", "2", "NS", "7"}, "player3.trn", 3, kStamp, ""},
      {"an unowned planet", {"set", "planet", "6", "NS", "7"}, "player3.trn", 3, kStamp, ""},
      {"a planet given to race 3",
       {"set", "planet", "2", "RA", "3"},
       "player3.trn",
       3,
       kStamp,
       kRace3In},
      {"every planet, race 3's among them",
       {"set", "planet", "all", "NS", "7"},
       "player3.trn",
       3,
       kStamp,
       kRace3In},
      {"a dry run",
       {"set", "planet", "3", "NS", "7", "--dry-run"},
       "player3.trn",
       3,
       kStamp,
       kRace3In},
      {"an old turn, of the stamp before",
       {"set", "planet", "3", "NS", "7"},
       "player3.trn",
       3,
       kOlderStamp,
       ""},
      {"a file whose head is another player's",
       {"set", "planet", "3", "NS", "7"},
       "player3.trn",
       4,
       kStamp,
       ""},
  };
  for (const TurnCase& turn : cases) {
    SCOPED_TRACE(turn.name);
    testing::GameDir dir;
    dir.Write("pdata.hst", dir_.Read("pdata.hst"));
    dir.Write("nextturn.hst", NextTurn());
    dir.Write(turn.turn_file, TurnFile(turn.player, turn.stamp));
    const CommandRun run = testing::RunCommand(TARNWICK_BINARY, turn.command, dir.Path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, turn.warning);
  }
}

TEST_F(TurnsInTest, StrictRefusesAChangeToARaceWhoseTurnIsInWithNothingWritten) {
  dir_.Write("player3.trn", TurnFile(3, kStamp));
  const Bytes before = dir_.Read("pdata.hst");

  const CommandRun refused = Run({"set", "planet", "1-5", "NS", "7", "--strict"});
  EXPECT_EQ(refused.status, 3);
  EXPECT_EQ(refused.err,
            "tarnwick: player3.trn is in: its orders were given on the data before this change "
            "(--strict)\n");
  EXPECT_EQ(dir_.Read("pdata.hst"), before);
  EXPECT_FALSE(dir_.Exists("tarnwick.log"));

  // Another race's records are no concern of that turn.
  EXPECT_EQ(Run({"set", "planet", "1-2", "NS", "7", "--strict"}).status, 0);
}

// Every mode that changes records, by the one rule: a change of race 3's record warns while
// race 3's turn is in, one of race 2's says nothing of it; where the mode takes --strict the
// first is refused with every file as it was. Planet n and starbase n are race n's (planet 3
// has no base yet), ship 2 race 3's and ship 1 race 2's.
TEST(TurnsInModes, EachModeThatChangesRecordsWarnsOfRace3sTurnAloneAndStrictRefusesIt) {
  struct ModeCase {
    const char* name;
    std::vector<std::vector<std::string>> before;  // run before the turn file comes in
    std::vector<std::string> race3;
    std::vector<std::string> race2;
    bool takes_strict;
  };
  const std::vector<ModeCase> cases = {
      {"set", {}, {"set", "planet", "3", "NS", "7"}, {"set", "planet", "2", "NS", "7"}, true},
      {"apply", {}, {"apply", "race3.json"}, {"apply", "race2.json"}, true},
      {"new", {}, {"new", "starbase", "3"}, {"new", "starbase", "5"}, true},
      {"delete", {}, {"delete", "ship", "2"}, {"delete", "ship", "1"}, true},
      {"handover", {}, {"handover", "3", "4"}, {"handover", "2", "4"}, true},
      {"handover to race 3", {}, {"handover", "4", "3"}, {"handover", "5", "2"}, true},
      {"undo",
       {{"set", "planet", "3", "NS", "7"}, {"set", "planet", "2", "NS", "7"}},
       {"undo", "1"},
       {"undo", "2"},
       false},
      {"undo of a planet given to race 3",
       {{"set", "planet", "6", "RA", "3"}, {"set", "planet", "2", "NS", "7"}},
       {"undo", "1"},
       {"undo", "2"},
       false},
      {"undo of a planet race 3 gave away",
       {{"set", "planet", "3", "RA", "4"}, {"set", "planet", "2", "NS", "7"}},
       {"undo", "1"},
       {"undo", "2"},
       false},
      // "two" differs from the game in race 3's planet alone, "none" then in race 2's alone.
      {"restore",
       {{"snapshot", "none"},
        {"set", "planet", "2", "NS", "5"},
        {"snapshot", "two"},
        {"set", "planet", "3", "NS", "7"}},
       {"restore", "two"},
       {"restore", "none"},
       false},
  };
  for (const ModeCase& mode : cases) {
    SCOPED_TRACE(mode.name);
    testing::GameDir dir;
    Bytes planets = testing::HostFileBytes(6, kPlanet);
    Bytes bases = testing::HostFileBytes(6, kBase);
    for (int record = 1; record <= 6; ++record) {
      testing::PutLittleEndian(bases, testing::RecordStart(record, kBase), record, 2);
    }
    for (const int race : {2, 4, 5}) {
      testing::PutLittleEndian(planets, testing::RecordStart(race, kPlanet), race, 2);
    }
    testing::PutLittleEndian(planets, testing::RecordStart(3, kPlanet), 3, 2);
    testing::PutLittleEndian(bases, testing::RecordStart(2, kBase) + 2, 2, 2);
    testing::PutLittleEndian(bases, testing::RecordStart(4, kBase) + 2, 4, 2);
    Bytes ships = testing::HostFileBytes(3, kShip);
    for (int record = 1; record <= 3; ++record) {
      testing::PutLittleEndian(ships, testing::RecordStart(record, kShip), record, 2);
    }
    testing::PutLittleEndian(ships, testing::RecordStart(1, kShip) + 2, 2, 2);
    testing::PutLittleEndian(ships, testing::RecordStart(2, kShip) + 2, 3, 2);
    dir.Write("pdata.hst", planets);
    dir.Write("bdata.hst", bases);
    dir.Write("ship.hst", ships);
    dir.Write("nextturn.hst", NextTurn());
    for (const int planet : {2, 3}) {
      const std::string json =
          R"({"kind":"planet","number":)" + std::to_string(planet) + R"(,"NS":7})" + "\n";
      dir.Write("race" + std::to_string(planet) + ".json", Bytes(json.begin(), json.end()));
    }
    for (const std::vector<std::string>& command : mode.before) {
      const CommandRun run = testing::RunCommand(TARNWICK_BINARY, command, dir.Path());
      ASSERT_EQ(run.status, 0) << testing::Typed(command) << run.err;
    }
    dir.Write("player3.trn", TurnFile(3, kStamp));

    if (mode.takes_strict) {
      const std::map<std::string, Bytes> before = testing::FilesIn(dir.Path());
      std::vector<std::string> strict = mode.race3;
      strict.push_back("--strict");
      const CommandRun refused = testing::RunCommand(TARNWICK_BINARY, strict, dir.Path());
      EXPECT_EQ(refused.status, 3) << refused.err;
      EXPECT_NE(refused.err.find("player3.trn is in: its orders were given on the data before "
                                 "this change (--strict)\n"),
                std::string::npos)
          << refused.err;
      EXPECT_EQ(testing::FilesIn(dir.Path()), before) << "nothing written";
    }
    const CommandRun warned = testing::RunCommand(TARNWICK_BINARY, mode.race3, dir.Path());
    EXPECT_EQ(warned.status, 0) << warned.err;
    EXPECT_NE(warned.err.find(kRace3In), std::string::npos) << warned.err;
    const CommandRun silent = testing::RunCommand(TARNWICK_BINARY, mode.race2, dir.Path());
    EXPECT_EQ(silent.status, 0) << silent.err;
    EXPECT_EQ(silent.err.find("is in:"), std::string::npos) << silent.err;
  }
}

TEST_F(TurnsInTest, NoTimeStampNoTurnIn) {
  dir_.Write("player3.trn", TurnFile(3, kStamp));
  std::filesystem::remove(dir_.Path() / "nextturn.hst");
  EXPECT_EQ(Out({"set", "planet", "3", "NS", "7", "--strict"}), "1\n");
}

}  // namespace
}  // namespace tarnwick
