// The keys of the ship, planet and starbase records on a real game: every ship's and
// starbase's new fields against the bytes decoded here, and set of a few of them writing
// those bytes alone, undo giving every byte back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"
#include "host_records.h"
#include "json_value.h"
#include "listing_output.h"
#include "real_game_command_test.h"
#include "text/cp437.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::JsonValue;
using testing::ReadSignedWord;
using testing::RecordStart;

// Compares what the program shows and writes with bytes decoded here from a copy of a real game.
// Three tests walk records 1 to 500 of ships, starbases and planets and match the JSON of show
// with the byte or word at each offset, so the record layouts are stated here a second time. The
// last test takes the files' bytes before any set, runs two sets and two undos, and compares the
// files again after each stage. That only works while the first copies are read before the first
// set.
constexpr int kShip = 107;
constexpr int kPlanet = 85;
constexpr int kBase = 156;

// The position counts from the start of the file, so callers add the field's offset to the
// record's start.
std::int64_t Word(const Bytes& bytes, std::size_t at) {
  return testing::ReadLittleEndian(bytes, at, 2);
}

// A name from a specification file: its record's bytes less the blanks that pad it.
std::string SpecName(const Bytes& file, std::int64_t number, std::size_t record,
                     std::size_t length) {
  // Numbers start at 1: hull 3, in records of 60 bytes, is read at (3 - 1) * 60 = 120. A number of
  // 0 would wrap round to a huge position, so the callers give 0 its own name before they come
  // here.
  return testing::Trimmed(
      testing::TextOf(file, static_cast<std::size_t>(number - 1) * record, length));
}

// The words of a record under their keys, as the game keeps them.
struct WordKey {
  const char* key;
  // Counted in bytes from the record's start; the word takes this byte and the next, so warp lies
  // in bytes 7 and 8.
  std::size_t offset;
};

// Not the whole record: the single byte at 18 and the name in bytes 45 to 64 are no words, and the
// ship test checks them by themselves.
constexpr WordKey kShipWords[] = {
    {"warp", 7},
    {"waypoint_dx", 9},
    {"waypoint_dy", 11},
    {"x", 13},
    {"y", 15},
    {"mission", 33},
    {"prim_enemy", 35},
    {"tow", 37},
    {"damage", 39},
    {"unload_neutronium", 75},
    {"unload_tritanium", 77},
    {"unload_duranium", 79},
    {"unload_molybdenum", 81},
    {"unload_colonists", 83},
    {"unload_supplies", 85},
    {"unload_target", 87},
    {"transfer_neutronium", 89},
    {"transfer_tritanium", 91},
    {"transfer_duranium", 93},
    {"transfer_molybdenum", 95},
    {"transfer_colonists", 97},
    {"transfer_supplies", 99},
    {"transfer_target", 101},
    {"intercept", 103},
};

// Ten words without a gap, from byte 136 to byte 155, the last of the 156-byte record.
constexpr WordKey kBaseWords[] = {
    {"shipyard_ship", 136}, {"shipyard_action", 138}, {"pri_orders", 140},
    {"build_hull", 142},    {"build_engine", 144},    {"build_beam", 146},
    {"build_beams", 148},   {"build_launcher", 150},  {"build_launchers", 152},
    {"untouched_154", 154},
};

class RecordKeysRealGame : public testing::RealGameCommandTest {
 protected:
  // Every record, empty ones too: a range names records exactly, where "all" keeps those that
  // hold something.
  std::vector<JsonValue> ShowAll(const std::string& kind) const {
    return testing::ParseJsonLines(Out({"show", kind, "1-500", "--json"}));
  }
  Bytes File(const std::string& name) const { return dir_.Read(name); }
};

TEST_F(RecordKeysRealGame, EveryShipShowsTheBytesOfEachKey) {
  const Bytes ships = File("ship.hst");
  const std::vector<JsonValue> shown = ShowAll("ship");
  ASSERT_EQ(shown.size(), 500u);
  int named = 0;  // ships with a mission
  for (int ship = 1; ship <= 500; ++ship) {
    SCOPED_TRACE(ship);
    const JsonValue& json = shown[ship - 1];
    const std::size_t s = RecordStart(ship, kShip);
    for (const WordKey& word : kShipWords) {
      EXPECT_EQ(json[word.key]["value"].Number(), ReadSignedWord(ships, s + word.offset))
          << word.key;
    }
    // The engine's whole word, high byte and all.
    EXPECT_EQ(json["ET"]["value"].Number(), ReadSignedWord(ships, s + 17));
    // The name as glyphs, every one of its twenty bytes (0x00 shows as a blank too) but the
    // blanks and NULs that pad it: an empty record's name is "".
    std::size_t end = 65;
    while (end > 45 && (ships[s + end - 1] == ' ' || ships[s + end - 1] == 0)) --end;
    std::string name;
    for (std::size_t i = 45; i < end; ++i) name += Cp437ToUtf8(ships[s + i]);
    EXPECT_EQ(json["name"]["value"].Text(), name);
    // This game has no xyplan.dat nor race.nm.
    EXPECT_TRUE(json["at_planet"].IsNull());
    EXPECT_TRUE(json["RA"]["short_name"].IsNull());
    EXPECT_TRUE(json["prim_enemy"]["short_name"].IsNull());
    // The game's table names missions 0 to 15, by the whole word.
    const std::int64_t mission = Word(ships, s + 33);
    EXPECT_EQ(json["mission"]["name"].IsNull(), mission > 15) << mission;
    named += mission > 0 ? 1 : 0;
  }
  EXPECT_GT(named, 0) << "some ship of this game has a mission";
}

TEST_F(RecordKeysRealGame, EveryStarbaseShowsTheBytesOfEachKeyAndNamesItsHulls) {
  const Bytes bases = File("bdata.hst");
  const Bytes lists = File("truehull.dat");
  const Bytes hulls = File("hullspec.dat");
  const Bytes engines = File("engspec.dat");
  const Bytes beams = File("beamspec.dat");
  const Bytes torpedoes = File("torpspec.dat");
  // The hull of a slot of a race's list, by name.
  const auto list_hull = [&](std::int64_t race, std::int64_t slot) -> std::string {
    // An unowned base has owner 0 and so no list; without this check its offset would come out
    // negative.
    if (race < 1 || race > 11) return "(unknown)";
    // A race's list is 20 slots of two bytes, of which the low one is read: race 2, slot 3 lies at
    // 40 + 4 = 44.
    const std::uint8_t hull = lists.at(static_cast<std::size_t>((race - 1) * 40 + 2 * (slot - 1)));
    return hull == 0 ? "Empty" : SpecName(hulls, hull, 60, 30);
  };
  // The name is the first 20 bytes of the record; the record's size is passed in because it
  // differs by file.
  const auto component = [](const Bytes& file, std::int64_t number, std::size_t record) {
    return number == 0 ? std::string("None") : SpecName(file, number, record, 20);
  };
  const std::vector<JsonValue> shown = ShowAll("starbase");
  ASSERT_EQ(shown.size(), 500u);
  int owned = 0;
  for (int base = 1; base <= 500; ++base) {
    SCOPED_TRACE(base);
    const JsonValue& json = shown[base - 1];
    const std::size_t b = RecordStart(base, kBase);
    for (const WordKey& word : kBaseWords) {
      EXPECT_EQ(json[word.key]["value"].Number(), ReadSignedWord(bases, b + word.offset))
          << word.key;
    }
    const std::int64_t owner = Word(bases, b + 2);
    owned += owner != 0 ? 1 : 0;
    for (int slot = 1; slot <= 20; ++slot) {
      // Unowned bases are checked as well: all twenty of their slots must read "(unknown)".
      EXPECT_EQ(json["H"].Array()[slot - 1]["name"].Text(), list_hull(owner, slot)) << slot;
    }
    const std::int64_t build_hull = Word(bases, b + 142);
    // The order holds a slot of the owner's list, not a hull number, so it is looked up through
    // the list. The engine, beam and launcher words below index their files directly.
    EXPECT_EQ(json["build_hull"]["name"].Text(),
              build_hull == 0 ? "None" : list_hull(owner, build_hull));
    EXPECT_EQ(json["build_engine"]["name"].Text(), component(engines, Word(bases, b + 144), 66));
    EXPECT_EQ(json["build_beam"]["name"].Text(), component(beams, Word(bases, b + 146), 36));
    EXPECT_EQ(json["build_launcher"]["name"].Text(),
              component(torpedoes, Word(bases, b + 150), 38));
    const std::string actions[] = {"None", "Fix", "Recycle"};
    const std::int64_t action = Word(bases, b + 138);
    // A fatal check, since a greater action would index past the three names.
    ASSERT_LE(action, 2);
    EXPECT_EQ(json["shipyard_action"]["name"].Text(), actions[action]);
  }
  // Makes sure the hull lists were really read, not just the answer for unowned bases.
  EXPECT_GT(owned, 5);
}

TEST_F(RecordKeysRealGame, EveryPlanetShowsItsBuildOrderAndItsTemperatureWord) {
  const Bytes planets = File("pdata.hst");
  const std::vector<JsonValue> shown = ShowAll("planet");
  ASSERT_EQ(shown.size(), 500u);
  for (int planet = 1; planet <= 500; ++planet) {
    SCOPED_TRACE(planet);
    const std::size_t p = RecordStart(planet, kPlanet);
    EXPECT_EQ(shown[planet - 1]["build_base"]["value"].Number(), ReadSignedWord(planets, p + 83));
    EXPECT_EQ(shown[planet - 1]["PT"]["value"].Number(), 100 - ReadSignedWord(planets, p + 81));
    EXPECT_TRUE(shown[planet - 1]["name"].IsNull());  // no planet.nm
    EXPECT_TRUE(shown[planet - 1]["x"].IsNull());     // no xyplan.dat
  }
}

// Where two files differ: the positions, in order.
std::vector<std::size_t> Differences(const Bytes& a, const Bytes& b) {
  std::vector<std::size_t> at;
  EXPECT_EQ(a.size(), b.size());
  // A difference in size is reported above without ending the test, so only the length both share
  // is compared.
  for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] != b[i]) at.push_back(i);
  }
  return at;
}

TEST_F(RecordKeysRealGame, SetWritesExactlyTheKeysBytesAndUndoGivesEveryByteBack) {
  const Bytes ships = File("ship.hst");
  const Bytes bases = File("bdata.hst");
  int ship = 1;
  while (ship <= 500 && Word(ships, RecordStart(ship, kShip)) == 0) ++ship;
  // With no such ship the search ends at 501, whose record start must not be used.
  ASSERT_LE(ship, 500);
  int base = 1;
  while (base <= 500 && Word(bases, RecordStart(base, kBase) + 2) == 0) ++base;
  ASSERT_LE(base, 500);
  const std::size_t s = RecordStart(ship, kShip);
  const std::size_t b = RecordStart(base, kBase);
  // A name whose glyphs are no ASCII; a mission and x unlike the ship's.
  const std::int64_t x = Word(ships, s + 13) == 1234 ? 4321 : 1234;
  // Each new value is picked to differ from the stored one; otherwise a set that wrote nothing
  // would pass.
  const std::int64_t mission = Word(ships, s + 33) == 0 ? 9 : 0;
  const std::int64_t build_hull = Word(bases, b + 142) == 3 ? 4 : 3;

  // Three keys go in one command, and the single undo for it further down must bring all three
  // back.
  const CommandRun set_ship =
      Run({"set", "ship", std::to_string(ship), "x", std::to_string(x), "name",
           "K\u00e6stral \u0398\u00bd", "mission", std::to_string(mission)});
  ASSERT_EQ(set_ship.status, 0) << set_ship.err;
  const CommandRun set_base =
      Run({"set", "starbase", std::to_string(base), "build_hull", std::to_string(build_hull)});
  ASSERT_EQ(set_base.status, 0) << set_base.err;

  const Bytes changed_ships = File("ship.hst");
  std::vector<std::size_t> expected;
  for (const std::size_t offset : {13, 14, 33, 34}) expected.push_back(s + offset);
  // All twenty bytes may change, as a shorter name is padded to the full length. The list must be
  // in ascending order for the binary search.
  for (std::size_t offset = 45; offset < 65; ++offset) expected.push_back(s + offset);
  std::sort(expected.begin(), expected.end());
  std::vector<std::size_t> differ = Differences(ships, changed_ships);
  // Bytes that happened to hold their new value already are no difference.
  for (const std::size_t at : differ) {
    // This only shows that no other byte changed; that the new values arrived is checked by the
    // reads below.
    EXPECT_TRUE(std::binary_search(expected.begin(), expected.end(), at)) << "byte " << at;
  }
  EXPECT_EQ(Word(changed_ships, s + 13), x);
  EXPECT_EQ(Word(changed_ships, s + 33), mission);
  // The code page 437 bytes of the name: ten characters, then ten blanks to fill the twenty.
  const std::string name = "K\x91stral \xE9\xAB" + std::string(10, ' ');
  EXPECT_EQ(testing::TextOf(changed_ships, s + 45, 20), name);
  const Bytes changed_bases = File("bdata.hst");
  for (const std::size_t at : Differences(bases, changed_bases)) {
    EXPECT_TRUE(at == b + 142 || at == b + 143) << "byte " << at;
  }
  EXPECT_EQ(Word(changed_bases, b + 142), build_hull);

  // The journal names each field by its key.
  const std::string journal_text = testing::TextOf(File("tarnwick.log"));
  // The tabs on both sides make each match a whole column; a bare x could be found inside another
  // word.
  for (const std::string key : {"\tx\t", "\tname\t", "\tmission\t", "\tbuild_hull\t"}) {
    EXPECT_NE(journal_text.find(key), std::string::npos) << key << journal_text;
  }

  // One undo for each of the two sets above.
  ASSERT_EQ(Run({"undo"}).status, 0);
  ASSERT_EQ(Run({"undo"}).status, 0);
  EXPECT_TRUE(File("ship.hst") == ships);
  EXPECT_TRUE(File("bdata.hst") == bases);
  // No set touched the planets, so their file must still equal the one in the real game's folder.
  EXPECT_TRUE(File("pdata.hst") ==
              testing::GameDir::ReadFile(testing::RealGameDir() / "pdata.hst"));
}

}  // namespace
}  // namespace tarnwick
