// check on a game built so that each rule is broken by one record and every other record is
// clean, and on the real game.
#include <algorithm>
#include <filesystem>
#include <map>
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
constexpr At kCount{-2, 2};  // a file's leading word, from record 1's start
constexpr At kOwner{0, 2};   // a planet's
constexpr At kPlanetNumber{2, 2};
constexpr At kPlanetCode{4, 3};
constexpr At kMines{7, 2};
constexpr At kColonists{29, 4};
constexpr At kMoney{37, 4};
constexpr At kNeutroniumDensity{57, 2};
constexpr At kColonistTax{65, 2};
constexpr At kColonistHappiness{69, 2};
constexpr At kGovernment{73, 2};
constexpr At kNativeClans{75, 4};
constexpr At kNativeRace{79, 2};
constexpr At kTemperatureCode{81, 2};
constexpr At kBuildBase{83, 2};
constexpr At kShipNumber{0, 2};
constexpr At kShipOwner{2, 2};
constexpr At kShipCode{4, 3};
constexpr At kWarp{7, 2};
constexpr At kX{13, 2};
constexpr At kY{15, 2};
constexpr At kEngine{17, 2};
constexpr At kHull{19, 2};
constexpr At kBeam{21, 2};
constexpr At kBeams{23, 2};
constexpr At kBays{25, 2};
constexpr At kTorpedo{27, 2};
constexpr At kAmmunition{29, 2};
constexpr At kLaunchers{31, 2};
constexpr At kMission{33, 2};
constexpr At kTow{37, 2};
constexpr At kDamage{39, 2};
constexpr At kCrew{41, 2};
constexpr At kFuel{65, 2};
constexpr At kTritanium{67, 2};
constexpr At kUnloadTarget{87, 2};
constexpr At kTransferTarget{101, 2};
constexpr At kIntercept{103, 2};
constexpr At kBaseNumber{0, 2};
constexpr At kBaseOwner{2, 2};
constexpr At kBaseDefence{4, 2};
constexpr At kBaseDamage{6, 2};
constexpr At kFirstTech{8, 2};  // four techs, a word each
constexpr At kThirdHullStored{38, 2};
constexpr At kBaseMission{140, 2};
constexpr At kShipyardShip{136, 2};
constexpr At kShipyardAction{138, 2};
constexpr At kBuildHull{142, 2};
constexpr At kBuildEngine{144, 2};
constexpr At kBuildBeams{148, 2};
constexpr At kByte154{154, 2};

constexpr std::uint32_t Negative(int value) {
  return static_cast<std::uint32_t>(value);
}
// Three bytes of a friendly code, lowest first.
constexpr std::uint32_t Code(char a, char b, char c) {
  return static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b) << 8 |
         static_cast<std::uint32_t>(static_cast<std::uint8_t>(c)) << 16;
}
constexpr int kRecords = 40;

void Put(Bytes& file, int record, int record_size, At at, std::uint32_t value) {
  PutLittleEndian(file, RecordStart(record, record_size) + at.offset, value, at.width);
}

class CheckTest : public CommandTest {
 protected:
  void SetUp() override {
    WriteSmallGame(dir_, kRecords, kRecords, kRecords);
    // Two hulls: 2 beams, 1 launcher, a crew of 10, 50 kt of cargo, 100 of fuel; the second
    // has 4 fighter bays.
    dir_.Write("hullspec.dat",
               HullSpecRecords({{2, 1, 0, 10, 50, 100, 1}, {2, 1, 4, 10, 50, 100, 1}}));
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
    // Clean: every record holding its own number and a code of letters; owned planets with
    // clans, natives with a government, each base on its owner's planet with its techs at
    // 1, ships of hull 1 and engine 1 with a crew at (1000, 1000).
    for (int n = 1; n <= kRecords; ++n) {
      planet(n, kPlanetNumber, n);
      planet(n, kPlanetCode, Code('a', 'b', 'c'));
      ship(n, kShipNumber, n);
      base(n, kBaseNumber, n);
    }
    std::vector<int> owned_planets = {1, 5, 6, 7, 9};
    std::vector<int> owned_bases = {1, 5, 7, 8, 9};
    for (int n = 25; n <= 35; ++n) {
      owned_planets.push_back(n);
      owned_bases.push_back(n);
    }
    for (const int n : owned_planets) {
      planet(n, kOwner, n == 7 ? 2 : 1);
      planet(n, kColonists, 10);
    }
    planet(10, kNativeRace, 3);
    planet(10, kNativeClans, 100);
    planet(10, kGovernment, 1);
    for (const int n : owned_bases) {
      base(n, kBaseOwner, 1);
      for (int tech = 0; tech < 4; ++tech) base(n, {kFirstTech.offset + 2 * tech, 2}, 1);
    }
    std::vector<int> owned_ships = {32, 34};
    for (int n = 1; n <= 31; ++n) {
      if (n != 20) owned_ships.push_back(n);
    }
    for (const int n : owned_ships) {
      ship(n, kShipOwner, 1);
      ship(n, kShipCode, Code('a', 'b', 'c'));
      ship(n, kHull, 1);
      ship(n, kEngine, 1);
      ship(n, kX, 1000);
      ship(n, kY, 1000);
      ship(n, kCrew, 10);
    }
    ship(11, kX, 1200);
    ship(11, kY, 1300);
    ship(14, kMission, 7);  // tows ship 1, beside it: clean
    ship(14, kTow, 1);
    ship(5, kBeams, 1);
    ship(13, kBeam, 1);

    // One record breaking each rule.
    planet(2, kColonists, 50);
    planet(3, kNativeClans, 10);
    planet(4, kNativeRace, 5);
    planet(4, kGovernment, 1);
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
    // And one each of the rules of the files' descriptions and the hosts' rules.
    planet(1, kCount, 400);
    planet(11, kOwner, 1);
    planet(12, kOwner, 1);
    planet(12, kColonists, 250'001);
    planet(13, kNativeRace, 3);
    planet(13, kNativeClans, 100);
    planet(14, kNativeRace, 10);
    planet(14, kNativeClans, 100);
    planet(14, kGovernment, 1);
    planet(15, kOwner, 12);
    planet(15, kColonists, 10);
    planet(16, kOwner, 1);
    planet(16, kColonists, 10);
    planet(16, kColonistTax, 101);
    planet(17, kOwner, 1);
    planet(17, kColonists, 10);
    planet(17, kColonistHappiness, Negative(-301));
    planet(18, kTemperatureCode, 101);
    planet(19, kNeutroniumDensity, 101);
    planet(20, kMoney, Negative(-5));
    planet(21, kPlanetCode, Code('a', 'b', '{'));
    planet(22, kPlanetNumber, 99);
    planet(23, kBuildBase, 1);
    planet(24, kOwner, 1);
    planet(24, kColonists, 10);
    planet(24, kBuildBase, 2);
    ship(1, kCount, 0);
    ship(15, kEngine, 0);
    ship(16, kCrew, 0);
    ship(17, kX, 0);
    ship(17, kY, 0);
    ship(18, kShipOwner, 12);
    ship(19, kWarp, 10);
    ship(20, kFuel, 5000);  // no owner: an empty record that holds data
    ship(21, kDamage, 150);
    ship(22, kBeams, 1);
    ship(23, kBeam, 1);
    ship(24, kLaunchers, 1);
    ship(25, kHull, 2);
    ship(25, kBays, 1);
    ship(25, kLaunchers, 1);
    ship(25, kTorpedo, 1);
    ship(26, kAmmunition, 5);
    ship(27, kFuel, Negative(-1));
    ship(28, kShipCode, Code('a', 'b', '\x7f'));
    ship(29, kShipNumber, 5);
    ship(30, kMission, 7);
    ship(31, kMission, 8);
    ship(32, kTransferTarget, 33);
    ship(34, kUnloadTarget, 501);
    ship(35, kShipNumber, 36);  // no owner
    base(1, kCount, 501);
    base(25, kBaseDamage, 101);
    base(26, kBaseOwner, 12);
    base(27, kThirdHullStored, 10'001);
    base(28, kByte154, 1);
    base(29, kBaseMission, 7);
    base(30, kShipyardAction, 1);
    base(30, kShipyardShip, 33);
    base(31, kShipyardAction, 2);
    base(31, kShipyardShip, 18);
    base(32, kBuildHull, 4);
    base(33, kBuildHull, 1);
    base(34, kBuildHull, 1);
    base(34, kBuildEngine, 1);
    base(34, kBuildBeams, 3);
    // Every planet at (1000, 1000): base 24 fixes ship 11, elsewhere.
    Bytes places(500 * 6, 0);
    for (int n = 0; n < 500; ++n) {
      PutLittleEndian(places, n * 6, 1000, 2);
      PutLittleEndian(places, n * 6 + 2, 1000, 2);
    }
    dir_.Write("xyplan.dat", places);
    base(24, kBaseOwner, 1);
    for (int tech = 0; tech < 4; ++tech) base(24, {kFirstTech.offset + 2 * tech, 2}, 1);
    base(24, kShipyardAction, 1);
    base(24, kShipyardShip, 11);
    base(35, kBaseNumber, 99);
    base(36, kBaseDefence, 5);  // no owner
    base(37, kBaseNumber, 38);  // no owner
    dir_.Write("pdata.hst", planets);
    dir_.Write("ship.hst", ships);
    dir_.Write("bdata.hst", bases);
  }
};

const std::vector<std::string> kEveryFinding = {
    "pdata.hst: its leading count is 400, not the 500 records a host's file holds",
    "planet 2: has 50 colonist clans and no owner",
    "planet 3: has 10 native clans of race 0",
    "planet 4: has native race 5 and no native clans",
    "planet 5: is marked to build a starbase and has one",
    "planet 6: MI 50 is past the host's limit of 10 for 10 clans",
    "planet 11: has an owner and no colonist clans",
    "planet 12: CC 250001 is past the 250000 clans a host allows",
    "planet 13: has native race 3 and government 0",
    "planet 14: NR 10 is outside 0 to 9",
    "planet 15: RA 12 is outside 0 to 11",
    "planet 16: CT 101 is outside 0 to 100",
    "planet 17: CH -301 is outside -300 to 100",
    "planet 18: PT -1 is outside 0 to 100",
    "planet 19: ND 101 is outside 0 to 100",
    "planet 20: MO -5 is negative",
    "planet 21: FL holds byte 123, outside 32 to 122",
    "planet 22: holds number 99 in its place of 22",
    "planet 23: is marked to build a starbase and has no owner",
    "planet 24: build_base 2 is outside 0 to 1",
    "ship.hst: its leading count is 0, not the 500 records a host's file holds",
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
    "ship 15: has an owner and engine 0",
    "ship 16: has an owner and crew 0",
    "ship 17: is at (0, 0), where no ship may be",
    "ship 18: RA 12 is outside 0 to 11",
    "ship 19: warp 10 is past 9",
    "ship 20: has no owner and holds 2 bytes not 0",
    "ship 21: damage 150 is outside 0 to 149",
    "ship 22: has 1 beams of type 0",
    "ship 23: has beam type 1 and no beams",
    "ship 24: has 1 launchers of torpedo type 0",
    "ship 25: has 1 fighter bays and 1 launchers",
    "ship 26: carries 5 of ammunition and has no bays or launchers",
    "ship 27: FU -1 is negative",
    "ship 28: FL holds byte 127, outside 32 to 122",
    "ship 29: holds number 5 in its place of 29",
    "ship 30: tows no ship: tow is 0",
    "ship 31: intercepts no ship: intercept is 0",
    "ship 32: transfers cargo to ship 33, which is no ship",
    "ship 34: unloads cargo to planet 501, which is no planet",
    "ship 35: holds number 36 in its place of 35",
    "bdata.hst: its leading count is 501, not the 500 records a host's file holds",
    "starbase 7: belongs to race 1, its planet to race 2",
    "starbase 8: is on a planet with no owner",
    "starbase 9: DE 201 is past the host's limit of 200",
    "starbase 24: works on ship 11, which is at (1200, 1300), not at (1000, 1000)",
    "starbase 25: DA 101 is outside 0 to 100",
    "starbase 26: belongs to race 12, its planet to race 1",
    "starbase 26: RA 12 is outside 0 to 11",
    "starbase 27: H3 10001 is outside 0 to 10000",
    "starbase 28: untouched_154 1 is not 0, and the host then destroys fighters",
    "starbase 29: pri_orders 7 is outside 0 to 6",
    "starbase 30: works on ship 33, which is no ship",
    "starbase 31: works on ship 18, which is race 12's",
    "starbase 32: builds from slot 4, which its race's list leaves empty",
    "starbase 33: builds a ship with engine 0",
    "starbase 34: builds hull 1 with 3 beams, past the hull's 2",
    "starbase 35: holds number 99 in its place of 35",
    "starbase 36: has no owner and holds 1 byte not 0",
    "starbase 37: holds number 38 in its place of 37",
    "racelist 1: slot 3 holds hull 3, past the 2 of hullspec.dat",
};

TEST_F(CheckTest, NamesEachBrokenRecordOnceAndNothingElse) {
  const CommandRun run = Run({"check"});
  EXPECT_EQ(run.status, kFound) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(testing::OutputLines(run.out), kEveryFinding) << run.out;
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
  // Number 0: the file's finding, whose number is null.
  const std::vector<Expected> expected = {
      {"planet", 0, "", "planet_count"},
      {"planet", 2, "CC", "colonists_without_owner"},
      {"planet", 3, "NC", "natives_without_race"},
      {"planet", 4, "NR", "native_race_without_clans"},
      {"planet", 5, "build_base", "base_built_twice"},
      {"planet", 6, "MI", "planet_limits"},
      {"planet", 11, "CC", "owner_without_colonists"},
      {"planet", 12, "CC", "colonists_past_host"},
      {"planet", 13, "NO", "natives_without_government"},
      {"planet", 14, "NR", "natives_past_9"},
      {"planet", 15, "RA", "planet_owner_past_11"},
      {"planet", 16, "CT", "tax_past_100"},
      {"planet", 17, "CH", "happiness_past_limits"},
      {"planet", 18, "PT", "temperature_past_100"},
      {"planet", 19, "ND", "density_past_100"},
      {"planet", 20, "MO", "planet_negative"},
      {"planet", 21, "FL", "planet_code_bytes"},
      {"planet", 22, "planet", "planet_number"},
      {"planet", 23, "build_base", "build_base_order"},
      {"planet", 24, "build_base", "build_base_order"},
      {"ship", 0, "", "ship_count"},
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
      {"ship", 15, "ET", "ship_without_engine"},
      {"ship", 16, "CR", "ship_without_crew"},
      {"ship", 17, "x", "ship_at_origin"},
      {"ship", 18, "RA", "ship_owner_past_11"},
      {"ship", 19, "warp", "warp_past_9"},
      {"ship", 20, "", "ship_left_in_empty"},
      {"ship", 21, "damage", "ship_damage_past_149"},
      {"ship", 22, "BT", "beams_without_type"},
      {"ship", 23, "BE", "beams_without_type"},
      {"ship", 24, "TY", "launchers_without_type"},
      {"ship", 25, "", "bays_and_launchers"},
      {"ship", 26, "AM", "ammunition_without_weapon"},
      {"ship", 27, "FU", "ship_negative"},
      {"ship", 28, "FL", "ship_code_bytes"},
      {"ship", 29, "ship_num", "ship_number"},
      {"ship", 30, "tow", "tow_target"},
      {"ship", 31, "intercept", "intercept_target"},
      {"ship", 32, "transfer_target", "cargo_target"},
      {"ship", 34, "unload_target", "cargo_target"},
      {"ship", 35, "ship_num", "ship_empty_number"},
      {"starbase", 0, "", "starbase_count"},
      {"starbase", 7, "RA", "base_owner_not_planets"},
      {"starbase", 8, "RA", "base_on_unowned_planet"},
      {"starbase", 9, "DE", "starbase_limits"},
      {"starbase", 24, "shipyard_ship", "shipyard_order"},
      {"starbase", 25, "DA", "base_damage_past_100"},
      {"starbase", 26, "RA", "base_owner_not_planets"},
      {"starbase", 26, "RA", "base_owner_past_11"},
      {"starbase", 27, "H3", "storage_past_limits"},
      {"starbase", 28, "untouched_154", "byte_154_not_0"},
      {"starbase", 29, "pri_orders", "base_mission_past_6"},
      {"starbase", 30, "shipyard_ship", "shipyard_order"},
      {"starbase", 31, "shipyard_ship", "shipyard_order"},
      {"starbase", 32, "build_hull", "build_order"},
      {"starbase", 33, "build_engine", "build_order"},
      {"starbase", 34, "build_beams", "build_order"},
      {"starbase", 35, "starbase", "base_number"},
      {"starbase", 36, "", "base_left_in_empty"},
      {"starbase", 37, "starbase", "base_empty_number"},
      {"racelist", 1, "3", "list_hull_past_specs"},
  };
  const std::vector<std::string> lines = testing::OutputLines(run.out);
  ASSERT_EQ(lines.size(), expected.size()) << run.out;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(lines[k]);
    const JsonValue line = ParseJson(lines[k]);
    EXPECT_EQ(line.Object().size(), 5u);
    EXPECT_EQ(line["kind"].Text(), expected[k].kind);
    if (expected[k].number == 0) {
      EXPECT_TRUE(line["number"].IsNull());
    } else {
      EXPECT_EQ(line["number"].Number(), expected[k].number);
    }
    if (expected[k].key.empty()) {
      EXPECT_TRUE(line["key"].IsNull());
    } else {
      EXPECT_EQ(line["key"].Text(), expected[k].key);
    }
    EXPECT_EQ(line["rule"].Text(), expected[k].rule);
    // The message is the text form's, less the record's or the file's name.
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
      {7, kTow, 33, "ship 10: tows ship 33, which is no ship"},
      {7, kTow, 1, ""},  // beside it
      {8, kIntercept, 20, "ship 10: intercepts ship 20, which is no ship"},
      {8, kIntercept, 11, ""},  // an intercept may be of a ship elsewhere
      {0, kTow, 33, ""},        // a tow target left from an earlier turn
      {7, kTow, 0, "ship 10: tows no ship: tow is 0"},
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
  // Only planets have colonist clans: no other kind, and no file as a whole, is looked at.
  const CommandRun colonists = Run({"check", "--where", "CC=50"});
  EXPECT_EQ(colonists.status, kFound);
  EXPECT_EQ(testing::OutputLines(colonists.out),
            std::vector<std::string>{"planet 2: has 50 colonist clans and no owner"});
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

// Races 1, 2 and 3 play and own a planet, a ship and a base; 11 plays and owns the last
// planet; 4 and 5 play and own nothing; 6 owns nothing and does not play.
class PlayingRaceCheckTest : public CommandTest {
 protected:
  static constexpr int kRecordsHere = 10;
  static constexpr std::size_t kPlayingAt = 46;

  void SetUp() override {
    WriteSmallGame(dir_, kRecordsHere, kRecordsHere, kRecordsHere);
    Bytes planets = dir_.Read("pdata.hst");
    Bytes ships = dir_.Read("ship.hst");
    Bytes bases = dir_.Read("bdata.hst");
    Put(planets, 3, kPlanetSize, kOwner, 1);
    Put(ships, 9, kShipSize, kShipOwner, 2);
    Put(bases, 10, kBaseSize, kBaseOwner, 3);
    Put(planets, kRecordsHere, kPlanetSize, kOwner, 11);
    dir_.Write("pdata.hst", planets);
    dir_.Write("ship.hst", ships);
    dir_.Write("bdata.hst", bases);
    Bytes gen(500, 0);
    for (const int race : {1, 2, 3, 4, 5, 11}) {
      PutLittleEndian(gen, kPlayingAt + 2 * static_cast<std::size_t>(race - 1), 1, 2);
    }
    dir_.Write("gen.hst", gen);
  }

  // The players' findings alone: the small game's owned records break other rules too.
  std::vector<std::string> PlayerFindings() const {
    std::vector<std::string> found;
    for (const std::string& line : OutputLines(Run({"check"}).out)) {
      if (line.starts_with("player ")) found.push_back(line);
    }
    return found;
  }
};

TEST_F(PlayingRaceCheckTest, NamesEachPlayingRaceThatOwnsNothingByItsName) {
  EXPECT_EQ(PlayerFindings(),
            (std::vector<std::string>{
                "player 4: is playing, and race 4 (Fascist) owns no planet, ship or starbase",
                "player 5: is playing, and race 5 (Privateers) owns no planet, ship or starbase"}));
  // race.nm's short name where the game has one.
  Bytes names(682, ' ');
  const std::string short_name = "The Old Guard";
  std::copy(short_name.begin(), short_name.end(), names.begin() + 330 + 3 * 20);
  dir_.Write("race.nm", names);
  const std::vector<std::string> named = PlayerFindings();
  ASSERT_EQ(named.size(), 2u);
  EXPECT_EQ(named[0],
            "player 4: is playing, and race 4 (The Old Guard) owns no planet, ship or starbase");
}

TEST_F(PlayingRaceCheckTest, ARaceMadeToPlayWithNothingIsWarnedOfAndRefusedUnderStrict) {
  const CommandRun strict = Run({"set", "player", "6", "playing", "1", "--strict"});
  EXPECT_EQ(strict.status, 3);
  EXPECT_EQ(dir_.Read("gen.hst")[kPlayingAt + 10], 0);
  const CommandRun run = Run({"set", "player", "6", "playing", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("warning: player 6: is playing, and race 6 (Cyborg) owns no planet, "
                         "ship or starbase"),
            std::string::npos)
      << run.err;
  // A race that owns a ship is not warned of.
  EXPECT_EQ(Run({"set", "player", "2", "playing", "0"}).err, "");
  EXPECT_EQ(Run({"set", "player", "2", "playing", "1"}).err, "");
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

// Written into the real game, each value is warned of by set in check's words, refused with
// --strict, and then found by check alone; undo leaves the game as the host did.
TEST_F(RealGameCheckTest, WhatSetWarnsOfIsWhatCheckThenFinds) {
  struct Case {
    std::vector<std::string> words;
    std::string found;
  };
  const Case cases[] = {
      {{"planet", "92", "CT", "101"}, "planet 92: CT 101 is outside 0 to 100"},
      {{"planet", "92", "PT", "101"}, "planet 92: PT 101 is outside 0 to 100"},
      {{"planet", "92", "ND", "101"}, "planet 92: ND 101 is outside 0 to 100"},
      {{"planet", "92", "NO", "0"}, "planet 92: has native race 1 and government 0"},
      {{"planet", "92", "CC", "0"}, "planet 92: has an owner and no colonist clans"},
      {{"planet", "92", "FL", "a{c"}, "planet 92: FL holds byte 123, outside 32 to 122"},
      {{"ship", "432", "FU", "5000"}, "ship 432: FU 5000 is past the hull's fuel tank of 600"},
      {{"ship", "432", "damage", "150"}, "ship 432: damage 150 is outside 0 to 149"},
      {{"ship", "432", "ET", "0"}, "ship 432: has an owner and engine 0"},
      {{"ship", "432", "CR", "0"}, "ship 432: has an owner and crew 0"},
      {{"ship", "432", "x", "0", "y", "0"}, "ship 432: is at (0, 0), where no ship may be"},
      {{"ship", "432", "mission", "7", "tow", "0"}, "ship 432: tows no ship: tow is 0"},
      {{"ship", "432", "transfer_target", "1"},
       "ship 432: transfers cargo to ship 1, which is no ship"},
      {{"ship", "432", "AM", "5"},
       "ship 432: carries 5 of ammunition and has no bays or launchers"},
      {{"ship", "1", "FU", "5"}, "ship 1: has no owner and holds 1 byte not 0"},
      {{"starbase", "105", "DA", "101"}, "starbase 105: DA 101 is outside 0 to 100"},
      {{"starbase", "105", "shipyard_action", "1", "shipyard_ship", "1"},
       "starbase 105: works on ship 1, which is no ship"},
      {{"starbase", "105", "build_hull", "1", "build_engine", "0"},
       "starbase 105: builds a ship with engine 0"},
      {{"starbase", "105", "H1", "10001"}, "starbase 105: H1 10001 is outside 0 to 10000"},
  };
  const std::map<std::string, Bytes> host = FilesIn(dir_.Path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.found);
    std::vector<std::string> set = {"set"};
    set.insert(set.end(), c.words.begin(), c.words.end());
    std::vector<std::string> strict = set;
    strict.push_back("--strict");
    const CommandRun refused = Run(strict);
    EXPECT_EQ(refused.status, 3);
    EXPECT_EQ(refused.err, "tarnwick: " + c.found + " (--strict)\n");
    const CommandRun taken = Run(set);
    EXPECT_EQ(taken.status, 0) << taken.err;
    EXPECT_EQ(taken.err, "tarnwick: warning: " + c.found + "\n");
    const CommandRun check = Run({"check"});
    EXPECT_EQ(check.status, kFound);
    EXPECT_EQ(check.out, c.found + "\n");
    ASSERT_EQ(Run({"undo"}).status, 0);
  }
  std::map<std::string, Bytes> after = FilesIn(dir_.Path());
  after.erase("tarnwick.log");
  EXPECT_EQ(after, host);
}

}  // namespace
}  // namespace tarnwick::testing
