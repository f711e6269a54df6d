// check on a game built so that each rule is broken by one record and every other record is
// clean, and on the real game.
#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_test.h"
#include "host_records.h"
#include "json_value.h"
#include "listing_output.h"
#include "race_lists.h"
#include "real_game_command_test.h"
#include "small_game.h"
#include "spec_records.h"

namespace tarnwick::testing {
namespace {

constexpr int kPlanetSize = 85;
constexpr int kShipSize = 107;
constexpr int kBaseSize = 156;
constexpr int kFound = 7;

// A field of a host record: its offset within the record and its width.
struct At {
  int offset;
  int width;
};
constexpr At kOwner{0, 2};  // a planet's
constexpr At kMines{7, 2};
constexpr At kColonists{29, 4};
constexpr At kNativeClans{75, 4};
constexpr At kNativeRace{79, 2};
constexpr At kBuildBase{83, 2};
constexpr At kShipOwner{2, 2};
constexpr At kX{13, 2};
constexpr At kY{15, 2};
constexpr At kEngine{17, 2};
constexpr At kHull{19, 2};
constexpr At kBeam{21, 2};
constexpr At kBeams{23, 2};
constexpr At kTorpedo{27, 2};
constexpr At kMission{33, 2};
constexpr At kTow{37, 2};
constexpr At kCrew{41, 2};
constexpr At kFuel{65, 2};
constexpr At kTritanium{67, 2};
constexpr At kIntercept{103, 2};
constexpr At kBaseOwner{2, 2};
constexpr At kBaseDefence{4, 2};
constexpr At kFirstTech{8, 2};  // four techs, a word each

void Put(Bytes& file, int record, int record_size, At at, std::uint32_t value) {
  PutLittleEndian(file, RecordStart(record, record_size) + at.offset, value, at.width);
}

class CheckTest : public CommandTest {
 protected:
  void SetUp() override {
    WriteSmallGame(dir_, 20, 20, 20);
    // Two hulls: 2 beams, 1 launcher, no bays, a crew of 10, 50 kt of cargo, 100 of fuel.
    dir_.Write("hullspec.dat",
               HullSpecRecords({{2, 1, 0, 10, 50, 100, 1}, {2, 1, 0, 10, 50, 100, 1}}));
    // Race 1's third slot names a hull hullspec.dat lacks.
    dir_.Write("truehull.dat", RaceListFile([](int race, int slot) -> std::uint16_t {
                 return slot <= 2 || (race == 1 && slot == 3) ? slot : 0;
               }));
    Bytes planets = dir_.Read("pdata.hst");
    Bytes ships = dir_.Read("ship.hst");
    Bytes bases = dir_.Read("bdata.hst");
    const auto planet = [&](int n, At at, std::uint32_t value) {
      Put(planets, n, kPlanetSize, at, value);
    };
    const auto ship = [&](int n, At at, std::uint32_t value) {
      Put(ships, n, kShipSize, at, value);
    };
    const auto base = [&](int n, At at, std::uint32_t value) {
      Put(bases, n, kBaseSize, at, value);
    };
    // Clean: owned planets with clans, each base on its owner's planet with its techs at 1,
    // ships of hull 1 and engine 1 at (1000, 1000).
    for (const int n : {1, 5, 6, 7, 9}) {
      planet(n, kOwner, n == 7 ? 2 : 1);
      planet(n, kColonists, 10);
    }
    planet(10, kNativeRace, 3);
    planet(10, kNativeClans, 100);
    for (const int n : {1, 5, 7, 8, 9}) {
      base(n, kBaseOwner, 1);
      for (int tech = 0; tech < 4; ++tech) base(n, {kFirstTech.offset + 2 * tech, 2}, 1);
    }
    for (int n = 1; n <= 14; ++n) {
      ship(n, kShipOwner, 1);
      ship(n, kHull, 1);
      ship(n, kEngine, 1);
      ship(n, kX, 1000);
      ship(n, kY, 1000);
    }
    ship(11, kX, 1200);
    ship(11, kY, 1300);
    ship(14, kMission, 7);  // tows ship 1, beside it: clean
    ship(14, kTow, 1);
    ship(20, kHull, 0);  // no owner: an empty record, which nothing is asked of
    ship(20, kFuel, 5000);

    // One record breaking each rule.
    planet(2, kColonists, 50);
    planet(3, kNativeClans, 10);
    planet(4, kNativeRace, 5);
    planet(5, kBuildBase, 1);
    planet(6, kMines, 50);
    ship(2, kHull, 0);
    ship(3, kHull, 3);
    ship(4, kEngine, 7);
    ship(5, kBeam, 12);
    ship(6, kTorpedo, 11);
    ship(7, kTritanium, 60);
    ship(8, kFuel, 101);
    ship(9, kCrew, 11);
    ship(10, kMission, 7);
    ship(10, kTow, 11);
    ship(12, kMission, 8);
    ship(12, kIntercept, 12);
    ship(13, kBeams, 3);
    base(9, kBaseDefence, 201);
    dir_.Write("pdata.hst", planets);
    dir_.Write("ship.hst", ships);
    dir_.Write("bdata.hst", bases);
  }
};

const std::vector<std::string> kEveryFinding = {
    "planet 2: has 50 colonist clans and no owner",
    "planet 3: has 10 native clans of race 0",
    "planet 4: has native race 5 and no native clans",
    "planet 5: is marked to build a starbase and has one",
    "planet 6: MI 50 is past the host's limit of 10 for 10 clans",
    "ship 2: has an owner and hull 0",
    "ship 3: has hull 3, past the 2 of hullspec.dat",
    "ship 4: has engine 7, past the 6 of engspec.dat",
    "ship 5: has beam 12, past the 11 of beamspec.dat",
    "ship 6: has torpedo 11, past the 10 of torpspec.dat",
    "ship 7: carries 60 kt (TR, DU, MO, CO, SU and AM), past the hull's cargo room of 50",
    "ship 8: FU 101 is past the hull's fuel tank of 100",
    "ship 9: CR 11 is past the hull's crew of 10",
    "ship 10: tows ship 11, which is at (1200, 1300), not at (1000, 1000)",
    "ship 12: intercepts ship 12, itself",
    "ship 13: BE 3 is past the host's limit of 2 for its hull",
    "starbase 7: belongs to race 1, its planet to race 2",
    "starbase 8: is on a planet with no owner",
    "starbase 9: DE 201 is past the host's limit of 200",
    "racelist 1: slot 3 holds hull 3, past the 2 of hullspec.dat",
};

TEST_F(CheckTest, NamesEachBrokenRecordOnceAndNothingElse) {
  const CommandRun run = Run({"check"});
  EXPECT_EQ(run.status, kFound) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(testing::OutputLines(run.out), kEveryFinding);
}

TEST_F(CheckTest, JsonLinesGiveEachFindingsKindNumberKeyAndRule) {
  const CommandRun run = Run({"check", "--json"});
  EXPECT_EQ(run.status, kFound) << run.err;
  struct Expected {
    std::string kind;
    std::int64_t number;
    std::string key;  // empty for null
    std::string rule;
  };
  const std::vector<Expected> expected = {
      {"planet", 2, "CC", "colonists_without_owner"},
      {"planet", 3, "NC", "natives_without_race"},
      {"planet", 4, "NR", "native_race_without_clans"},
      {"planet", 5, "build_base", "base_built_twice"},
      {"planet", 6, "MI", "planet_limits"},
      {"ship", 2, "ST", "ship_without_hull"},
      {"ship", 3, "ST", "hull_past_specs"},
      {"ship", 4, "ET", "engine_past_specs"},
      {"ship", 5, "BT", "beam_past_specs"},
      {"ship", 6, "TY", "torpedo_past_specs"},
      {"ship", 7, "", "cargo_past_hull"},
      {"ship", 8, "FU", "fuel_past_hull"},
      {"ship", 9, "CR", "crew_past_hull"},
      {"ship", 10, "tow", "tow_target"},
      {"ship", 12, "intercept", "intercept_target"},
      {"ship", 13, "BE", "ship_limits"},
      {"starbase", 7, "RA", "base_owner_not_planets"},
      {"starbase", 8, "RA", "base_on_unowned_planet"},
      {"starbase", 9, "DE", "starbase_limits"},
      {"racelist", 1, "3", "list_hull_past_specs"},
  };
  const std::vector<std::string> lines = testing::OutputLines(run.out);
  ASSERT_EQ(lines.size(), expected.size()) << run.out;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(lines[k]);
    const JsonValue line = ParseJson(lines[k]);
    EXPECT_EQ(line.Object().size(), 5u);
    EXPECT_EQ(line["kind"].Text(), expected[k].kind);
    EXPECT_EQ(line["number"].Number(), expected[k].number);
    if (expected[k].key.empty()) {
      EXPECT_TRUE(line["key"].IsNull());
    } else {
      EXPECT_EQ(line["key"].Text(), expected[k].key);
    }
    EXPECT_EQ(line["rule"].Text(), expected[k].rule);
    // The message is the text form's, less the record's name.
    const std::string& text = kEveryFinding[k];
    EXPECT_EQ(line["message"].Text(), text.substr(text.find(": ") + 2));
  }
}

TEST_F(CheckTest, ATowOrInterceptTargetIsWrongOnlyWhereTheMissionUsesIt) {
  struct Case {
    std::uint32_t mission;
    At target_field;
    std::uint32_t target;
    std::string found;  // ship 10's line, or empty for none
  };
  const Case cases[] = {
      {7, kTow, 10, "ship 10: tows ship 10, itself"},
      {7, kTow, 19, "ship 10: tows ship 19, which is no ship"},
      {7, kTow, 1, ""},  // beside it
      {8, kIntercept, 20, "ship 10: intercepts ship 20, which is no ship"},
      {8, kIntercept, 11, ""},  // an intercept may be of a ship elsewhere
      {0, kTow, 19, ""},        // a tow target left from an earlier turn
      {7, kTow, 0, ""},
  };
  const Bytes ships = dir_.Read("ship.hst");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.found + " " + std::to_string(c.target));
    Bytes changed = ships;
    Put(changed, 10, kShipSize, kMission, c.mission);
    Put(changed, 10, kShipSize, kTow, 0);
    Put(changed, 10, kShipSize, c.target_field, c.target);
    dir_.Write("ship.hst", changed);
    std::vector<std::string> expected = kEveryFinding;
    const auto tenth =
        std::find(expected.begin(), expected.end(),
                  "ship 10: tows ship 11, which is at (1200, 1300), not at (1000, 1000)");
    if (c.found.empty()) {
      expected.erase(tenth);
    } else {
      *tenth = c.found;
    }
    EXPECT_EQ(testing::OutputLines(Run({"check"}).out), expected);
  }
}

TEST_F(CheckTest, WhereLooksOnlyAtTheKindsAndRecordsItHolds) {
  // Race lists have no owner field: they are not looked at.
  const CommandRun unowned = Run({"check", "--where", "RA=0"});
  EXPECT_EQ(unowned.status, kFound);
  EXPECT_EQ(testing::OutputLines(unowned.out),
            std::vector<std::string>(kEveryFinding.begin() + 0, kEveryFinding.begin() + 3));
  const CommandRun clean = Run({"check", "--where", "RA=2"});
  EXPECT_EQ(clean.status, 0) << clean.err;
  EXPECT_EQ(clean.out, "");
  EXPECT_EQ(Run({"check", "--where", "nothing=1"}).status, 2);
}

// Every file read-only: one opened for writing would count as missing (status 5).
void MarkReadOnly(const std::filesystem::path& directory) {
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::group_read |
                                                   std::filesystem::perms::others_read);
  }
}

TEST_F(CheckTest, OpensNothingForWritingAndLeavesNoJournal) {
  MarkReadOnly(dir_.Path());
  const auto before = FilesIn(dir_.Path());
  EXPECT_EQ(Run({"check"}).status, kFound);
  EXPECT_EQ(FilesIn(dir_.Path()), before);
}

TEST_F(CheckTest, AMissingHostFileIsStatusFive) {
  std::filesystem::remove(dir_.Path() / "ship.hst");
  const CommandRun run = Run({"check"});
  EXPECT_EQ(run.status, 5);
  EXPECT_NE(run.err.find("ship.hst is missing"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST_F(CheckTest, TakesNoOperand) {
  EXPECT_EQ(Run({"check", "all"}).status, 2);
  EXPECT_EQ(Run({"check", "--csv"}).status, 2);
}

// The demo game is a game a host could have: its ships' hulls are in their owners' lists
// and hold what they carry, and its planets' structures are within their clans' limits.
class DemoGameCheckTest : public CommandTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path()).status, 0);
  }
};

TEST_F(DemoGameCheckTest, FindsNothingInAFreshlyMadeDemoGame) {
  const CommandRun run = Run({"check"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

// The bigger game's too: its ships past 500, and its shipxy.hst in step with every ship.
TEST_F(DemoGameCheckTest, FindsNothingInADemoGameOf999Ships) {
  ASSERT_EQ(RunCommand(TARNWICK_DEMO_MAKER, {"--ships", "999", "."}, dir_.Path()).status, 0);
  ASSERT_EQ(dir_.Read("shipxy.hst").size(), 999u * 8);
  const CommandRun run = Run({"check"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

using RealGameCheckTest = RealGameCommandTest;

TEST_F(RealGameCheckTest, FindsNothingInTheGameAsTheHostLeftIt) {
  // The files are those a host run wrote at turn 131, and the host repairs what these rules
  // name when it runs: its eleven starbases lie on their owners' planets, its ships carry
  // standard components within their hulls, and no planet has colonists without an owner.
  // A finding here would be a fault of a rule, not of the game.
  const CommandRun run = Run({"check"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(Out({"check", "--json"}), "");
}

}  // namespace
}  // namespace tarnwick::testing
