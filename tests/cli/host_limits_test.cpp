// Values past what the host accepts: taken with a warning a field, or refused whole with
// --strict; at the limit, nothing is said.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "command_run.h"
#include "command_test.h"
#include "game_dir.h"
#include "host_records.h"
#include "journal_replay.h"
#include "listing_output.h"
#include "race_lists.h"
#include "real_game_command_test.h"
#include "small_game.h"
#include "spec_records.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;

class HostLimitsTest : public testing::CommandTest {
 protected:
  // Hull 1 mounts 4 beams and 3 launchers, hull 2 has 10 fighter bays; race 4 builds hull 1
  // alone; starbase 1's hull tech is 5, so that 0 is a change. Race 1 owns both ships and both
  // bases, which hold something then, as the records a change is held to the limits in.
  void SetUp() override {
    testing::WriteSmallGame(dir_, 2, 2, 2);
    const auto hull = [](std::int32_t beams, std::int32_t tubes, std::int32_t bays) {
      return HullNumbers{.beams = beams,
                         .tubes = tubes,
                         .bays = bays,
                         .crew = 10,
                         .cargo = 100,
                         .fuel = 100,
                         .engines = 1};
    };
    dir_.Write("hullspec.dat", testing::HullSpecRecords({hull(4, 3, 0), hull(0, 0, 10)}));
    dir_.Write("truehull.dat", testing::RaceListFile([](int race, int slot) {
                 return race == 4 ? (slot == 1 ? 1 : 0) : slot;
               }));
    // Every record holds something, so that a change is held to what check would find in
    // it: planets 1 and 2 and their bases race 1's, ships 1 and 2 race 1's, with an engine, a
    // beam and a torpedo type.
    Bytes planets = dir_.Read("pdata.hst");
    Bytes ships = dir_.Read("ship.hst");
    Bytes bases = dir_.Read("bdata.hst");
    for (const int n : {1, 2}) {
      testing::PutLittleEndian(planets, testing::RecordStart(n, 85), 1, 2);
      testing::PutLittleEndian(ships, testing::RecordStart(n, 107) + 2, 1, 2);
      testing::PutLittleEndian(ships, testing::RecordStart(n, 107) + 17, 1, 2);
      testing::PutLittleEndian(ships, testing::RecordStart(n, 107) + 21, 1, 2);
      testing::PutLittleEndian(ships, testing::RecordStart(n, 107) + 27, 1, 2);
      testing::PutLittleEndian(bases, testing::RecordStart(n, 156) + 2, 1, 2);
    }
    testing::PutLittleEndian(bases, testing::RecordStart(1, 156) + 10, 5, 2);
    dir_.Write("pdata.hst", planets);
    dir_.Write("ship.hst", ships);
    dir_.Write("bdata.hst", bases);
  }

  // The game's files but the journal, which every change and undo adds to.
  std::map<std::string, Bytes> GameFiles() const { return testing::GameFilesIn(dir_); }

  // Runs set with the words, expects it taken, every value past the host's limits named in
  // one warning line in order, each of them what check then finds, then takes it back.
  void ExpectTakenWithWarnings(const std::vector<std::string>& words,
                               const std::vector<std::string>& past) const {
    const std::map<std::string, Bytes> before = GameFiles();
    std::vector<std::string> set = {"set"};
    set.insert(set.end(), words.begin(), words.end());
    const CommandRun run = Run(set);
    EXPECT_EQ(run.status, 0) << run.err;
    std::string warnings;
    for (const std::string& line : past) warnings += "tarnwick: warning: " + line + "\n";
    EXPECT_EQ(run.err, warnings);
    EXPECT_NE(GameFiles(), before) << "a value past a limit is written all the same";
    // What the change warned of is what check now reports, in check's words.
    const std::vector<std::string> found = testing::OutputLines(Run({"check"}).out);
    for (const std::string& line : past) {
      if (line.front() >= '0' && line.front() <= '9') continue;  // several, summed up
      EXPECT_NE(std::find(found.begin(), found.end(), line), found.end()) << line;
    }
    ASSERT_EQ(Run({"undo"}).status, 0);
    EXPECT_EQ(GameFiles(), before);
  }
};

TEST_F(HostLimitsTest, AtTheLimitIsSilentAndOnePastIsWarnedOfOrRefusedWithStrict) {
  struct Case {
    std::vector<std::string> words;
    std::string past;  // empty: within the limits
  };
  const Case cases[] = {
      {{"starbase", "1", "DE", "200"}, ""},
      {{"starbase", "1", "DE", "201"}, "starbase 1: DE 201 is past the host's limit of 200"},
      {{"starbase", "2", "DE", "999"}, "starbase 2: DE 999 is past the host's limit of 200"},
      {{"starbase", "1", "FI", "60"}, ""},
      {{"starbase", "1", "FI", "61"}, "starbase 1: FI 61 is past the host's limit of 60"},
      {{"starbase", "1", "HT", "10"}, ""},
      {{"starbase", "1", "HT", "1"}, ""},
      {{"starbase", "1", "HT", "11"}, "starbase 1: HT 11 is past the host's limits of 1 to 10"},
      {{"starbase", "1", "HT", "0"}, "starbase 1: HT 0 is past the host's limits of 1 to 10"},
      {{"starbase", "1", "ET", "11"}, "starbase 1: ET 11 is past the host's limits of 1 to 10"},
      {{"starbase", "1", "BT", "10"}, ""},
      {{"starbase", "1", "TT", "11"}, "starbase 1: TT 11 is past the host's limits of 1 to 10"},
      // A planet's structures against its clans as the same call leaves them: 200 and the
      // root of the 100 past it for mines, 100 and the root of 200 for factories, 50 and the
      // root of 250 (15.8, rounded to 16) for defence.
      {{"planet", "1", "CC", "300", "MI", "210"}, ""},
      {{"planet", "1", "CC", "300", "MI", "211"},
       "planet 1: MI 211 is past the host's limit of 210 for 300 clans"},
      {{"planet", "1", "CC", "150", "MI", "150"}, ""},
      {{"planet", "1", "CC", "150", "MI", "151"},
       "planet 1: MI 151 is past the host's limit of 150 for 150 clans"},
      {{"planet", "1", "MI", "1"}, "planet 1: MI 1 is past the host's limit of 0 for 0 clans"},
      // What else check would find after the change: a ship's damage, a starbase's, a
      // planet's temperature code, an owned ship's engine 0.
      {{"ship", "1", "damage", "149"}, ""},
      {{"ship", "1", "damage", "150"}, "ship 1: damage 150 is outside 0 to 149"},
      {{"starbase", "1", "DA", "100"}, ""},
      {{"starbase", "1", "DA", "101"}, "starbase 1: DA 101 is outside 0 to 100"},
      {{"planet", "1", "PT", "0"}, ""},
      {{"planet", "1", "PT", "-1"}, "planet 1: PT -1 is outside 0 to 100"},
      {{"planet", "1", "PT", "101"}, "planet 1: PT 101 is outside 0 to 100"},
      {{"ship", "1", "ET", "2"}, ""},
      {{"ship", "1", "ET", "0"}, "ship 1: has an owner and engine 0"},
      {{"ship", "1", "ST", "1", "FU", "100"}, ""},
      {{"ship", "1", "ST", "1", "FU", "101"}, "ship 1: FU 101 is past the hull's fuel tank of 100"},
      {{"planet", "1", "CC", "300", "FA", "114"}, ""},
      {{"planet", "1", "CC", "300", "FA", "115"},
       "planet 1: FA 115 is past the host's limit of 114 for 300 clans"},
      {{"planet", "1", "CC", "300", "DE", "66"}, ""},
      {{"planet", "1", "CC", "300", "DE", "67"},
       "planet 1: DE 67 is past the host's limit of 66 for 300 clans"},
      // A ship's weapons against the hull it has as the call leaves it.
      {{"ship", "1", "ST", "1", "BE", "4"}, ""},
      {{"ship", "1", "ST", "1", "BE", "5"},
       "ship 1: BE 5 is past the host's limit of 4 for its hull"},
      {{"ship", "1", "ST", "1", "TT", "4"},
       "ship 1: TT 4 is past the host's limit of 3 for its hull"},
      {{"ship", "1", "ST", "2", "FB", "10"}, ""},
      {{"ship", "1", "ST", "2", "FB", "11"},
       "ship 1: FB 11 is past the host's limit of 10 for its hull"},
      {{"ship", "1", "ST", "2", "BE", "1"},
       "ship 1: BE 1 is past the host's limit of 0 for its hull"},
      {{"ship", "1", "MY", "10000"}, ""},
      {{"ship", "1", "MY", "10001"}, "ship 1: MY 10001 is past the host's limit of 10000"},
      // The hull against the owner's list as the call leaves the owner.
      {{"ship", "1", "RA", "4", "ST", "1"}, ""},
      {{"ship", "1", "RA", "4", "ST", "2"}, "ship 1: ST 2 is not in race 4's ship list"},
      {{"ship", "1", "RA", "1", "ST", "2"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Typed(c.words));
    ExpectTakenWithWarnings(
        c.words, c.past.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.past});

    std::vector<std::string> strict = {"set"};
    strict.insert(strict.end(), c.words.begin(), c.words.end());
    strict.push_back("--strict");
    const std::map<std::string, Bytes> before = testing::FilesIn(dir_.Path());
    const CommandRun run = Run(strict);
    if (c.past.empty()) {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      ASSERT_EQ(Run({"undo"}).status, 0);
    } else {
      EXPECT_EQ(run.status, 3);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "tarnwick: " + c.past + " (--strict)\n");
      EXPECT_EQ(testing::FilesIn(dir_.Path()), before) << "nothing written, nothing journaled";
    }
  }
}

// The structures' limits round the root as the hosts do: at each edge of the formula (the step,
// one past it, the clans where the root's fraction passes one half) the limit is taken and one
// more refused, and where rounding and truncating differ the rounded limit holds (293 clans,
// planet 92 of a real game, run 210 mines, 114 factories and 66 defense posts).
TEST_F(HostLimitsTest, TheStructuresLimitsRoundTheRootAsTheHostsDo) {
  struct Case {
    const char* code;
    int clans;
    int limit;
  };
  const Case cases[] = {
      {"MI", 200, 200}, {"MI", 201, 201},    {"MI", 290, 209},  // 9.49 rounds down
      {"MI", 291, 210},                                         // 9.54 rounds up; truncated 209
      {"MI", 293, 210}, {"MI", 100000, 516},                    // truncated 209 and 515
      {"FA", 100, 100}, {"FA", 101, 101},    {"FA", 210, 110},  // 10.49 rounds down
      {"FA", 211, 111}, {"FA", 293, 114},                       // truncated 110 and 113
      {"DE", 50, 50},   {"DE", 51, 51},      {"DE", 92, 56},    // 6.48 rounds down
      {"DE", 93, 57},   {"DE", 293, 66},                        // truncated 56 and 65
  };
  const std::map<std::string, Bytes> before = testing::FilesIn(dir_.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " for " + std::to_string(c.clans) + " clans");
    const auto set = [&](int value) {
      return Run({"set", "planet", "1", "CC", std::to_string(c.clans), c.code,
                  std::to_string(value), "--strict", "--dry-run"});
    };
    const CommandRun at = set(c.limit);
    EXPECT_EQ(at.status, 0) << at.err;
    EXPECT_EQ(at.err, "");
    const CommandRun past = set(c.limit + 1);
    EXPECT_EQ(past.status, 3);
    EXPECT_EQ(past.err, "tarnwick: planet 1: " + std::string(c.code) + " " +
                            std::to_string(c.limit + 1) + " is past the host's limit of " +
                            std::to_string(c.limit) + " for " + std::to_string(c.clans) +
                            " clans (--strict)\n");
  }
  EXPECT_EQ(testing::FilesIn(dir_.Path()), before);
}

using HostLimitsRealGame = testing::RealGameCommandTest;

// Planet 92 of the real game has 293 clans: the hosts let it run 210 mines, 114 factories and
// 66 defense posts, and one more of each is past their limits.
TEST_F(HostLimitsRealGame, Planet92RunsTheStructuresTheHostsRoundTo) {
  const CommandRun at =
      Run({"set", "planet", "92", "MI", "210", "FA", "114", "DE", "66", "--strict"});
  EXPECT_EQ(at.status, 0) << at.err;
  EXPECT_EQ(at.err, "");
  EXPECT_EQ(Run({"check"}).out, "");
  const CommandRun past =
      Run({"set", "planet", "92", "MI", "211", "FA", "115", "DE", "67", "--strict", "--dry-run"});
  EXPECT_EQ(past.status, 3);
  EXPECT_EQ(past.err,
            "tarnwick: planet 92: MI 211 is past the host's limit of 210 for 293 clans (--strict)\n"
            "tarnwick: planet 92: FA 115 is past the host's limit of 114 for 293 clans (--strict)\n"
            "tarnwick: planet 92: DE 67 is past the host's limit of 66 for 293 clans (--strict)\n");
}

// Without --strict, each field past its limit in a record has its own warning, in the order
// check finds them.
TEST_F(HostLimitsTest, SeveralFieldsPastAreNamedOneLineEach) {
  ExpectTakenWithWarnings({"starbase", "1", "DE", "201", "FI", "61", "HT", "0", "BT", "5"},
                          {"starbase 1: DE 201 is past the host's limit of 200",
                           "starbase 1: HT 0 is past the host's limits of 1 to 10",
                           "starbase 1: FI 61 is past the host's limit of 60"});
  ExpectTakenWithWarnings({"planet", "1", "CC", "300", "MI", "211", "FA", "115", "DE", "67"},
                          {"planet 1: MI 211 is past the host's limit of 210 for 300 clans",
                           "planet 1: FA 115 is past the host's limit of 114 for 300 clans",
                           "planet 1: DE 67 is past the host's limit of 66 for 300 clans"});
  // Two records breaking one rule in one field: one line, both named.
  ExpectTakenWithWarnings({"starbase", "all", "DE", "999"},
                          {"2 starbases' DE break starbase_limits (starbase 1: DE 999 is past "
                           "the host's limit of 200; starbase 2: DE 999 is past the host's "
                           "limit of 200)"});
}

// A planet made unowned is a planet still: its structures are held to its clans. (Only a
// ship or a base with no owner holds nothing, and is held to no limit.)
TEST_F(HostLimitsTest, APlanetMadeUnownedIsHeldToTheLimitsAsAnyPlanet) {
  ASSERT_EQ(Run({"set", "planet", "2", "RA", "4"}).status, 0);
  ExpectTakenWithWarnings({"planet", "2", "RA", "0", "CC", "300", "MI", "211"},
                          {"planet 2: has 300 colonist clans and no owner",
                           "planet 2: MI 211 is past the host's limit of 210 for 300 clans"});
}

// Refused with --strict, each field past is told on a line of its own, and nothing written.
TEST_F(HostLimitsTest, SeveralFieldsRefusedWithStrictAreToldOneLineEach) {
  const std::map<std::string, Bytes> before = testing::FilesIn(dir_.Path());
  const CommandRun run =
      Run({"set", "starbase", "2", "DE", "201", "FI", "61", "ET", "11", "--strict"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "tarnwick: starbase 2: DE 201 is past the host's limit of 200 (--strict)\n"
            "tarnwick: starbase 2: ET 11 is past the host's limits of 1 to 10 (--strict)\n"
            "tarnwick: starbase 2: FI 61 is past the host's limit of 60 (--strict)\n");
  EXPECT_EQ(testing::FilesIn(dir_.Path()), before);
}

// A rehearsal names what the change would, and with --strict refuses as it would.
TEST_F(HostLimitsTest, ADryRunWarnsAndRefusesAsTheChangeWould) {
  const std::map<std::string, Bytes> before = testing::FilesIn(dir_.Path());
  const CommandRun dry = Run({"set", "ship", "2", "MY", "10001", "--dry-run"});
  EXPECT_EQ(dry.status, 0);
  EXPECT_EQ(dry.out, "ship\t2\tMY\t0\t10001\n1 field would change\n");
  EXPECT_EQ(dry.err, "tarnwick: warning: ship 2: MY 10001 is past the host's limit of 10000\n");
  const CommandRun strict = Run({"set", "ship", "2", "MY", "10001", "--dry-run", "--strict"});
  EXPECT_EQ(strict.status, 3);
  EXPECT_EQ(strict.out, "");
  EXPECT_EQ(strict.err,
            "tarnwick: ship 2: MY 10001 is past the host's limit of 10000 (--strict)\n");
  EXPECT_EQ(testing::FilesIn(dir_.Path()), before);
}

}  // namespace
}  // namespace tarnwick
