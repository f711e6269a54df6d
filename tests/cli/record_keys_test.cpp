// The keys of the host records on the demo game: the names files whole, short and missing, a
// ship at a planet and off it, hostile names as glyphs, and what set takes under each key.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "command_run.h"
#include "command_test.h"
#include "control_free.h"
#include "csv_reader.h"
#include "demo_game/landmarks.h"
#include "game_dir.h"
#include "host_records.h"
#include "json_value.h"
#include "listing_output.h"
#include "text/glyph_text.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::JsonValue;
using testing::RecordStart;
using testing::Trimmed;

// Runs the built program on a freshly made demo game and compares its text, JSON and CSV with
// bytes read straight from the game's files. Tests that need a damaged game cut, remove or rename
// files first and then run show or set again. The helpers read the files anew on each call, so an
// expected value follows whatever the test has done to the file by then; a test that wants the
// earlier state keeps its own copy of the bytes. Refusals are told apart by exit status: 3 for a
// value, 2 for a key, 1 for a field the record is too short to hold.
class RecordKeysTest : public testing::CommandTest {
 protected:
  void SetUp() override {
    const CommandRun made = testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path());
    // A fatal failure in SetUp keeps the test's body from running on a game that was not made.
    ASSERT_EQ(made.status, 0) << made.err;
  }
  // The arguments are taken by value, so adding --json leaves the caller's list alone.
  JsonValue Json(std::vector<std::string> arguments) const {
    arguments.push_back("--json");
    return testing::ParseJson(Out(arguments));
  }
  Bytes File(const std::string& name) const { return dir_.Read(name); }
  // Reads the whole file, drops the bytes past size and writes the rest back.
  void Cut(const std::string& name, std::size_t size) const {
    Bytes bytes = File(name);
    bytes.resize(size);
    dir_.Write(name, bytes);
  }
  // The bytes at at, of length, as glyphs, less the blanks that pad them.
  std::string Text(const std::string& name, std::size_t at, std::size_t length) const {
    // The blanks go before the conversion to glyphs. JSON values keep their padding, so the tests
    // trim those before comparing them with this.
    return GlyphText(Trimmed(testing::TextOf(File(name), at, length)));
  }
  // Signed, so that a stored waypoint of -20 reads back as -20.
  std::int64_t Word(const std::string& name, std::size_t at) const {
    return testing::ReadSignedWord(File(name), at);
  }
  // Compares only the start of each line. Callers close the label with a tab, as in "\tX\t", so
  // that a longer label beginning with the same letters does not match.
  bool HasLine(const std::vector<std::string>& arguments, const std::string& start) const {
    for (const std::string& line : testing::OutputLines(Out(arguments))) {
      if (line.starts_with(start)) return true;
    }
    return false;
  }
};

TEST_F(RecordKeysTest, WholeNamesFilesGiveEveryPlanetItsNameAndPlaceAndEveryRaceItsShortName) {
  for (const int planet : {1, 250, 500}) {
    SCOPED_TRACE(planet);
    const JsonValue json = Json({"show", "planet", std::to_string(planet)});
    const std::size_t at = static_cast<std::size_t>(planet - 1);
    EXPECT_EQ(json["name"]["value"].Text(), Text("planet.nm", at * 20, 20))
        << "less the blanks that pad it";
    EXPECT_EQ(json["x"]["value"].Number(), Word("xyplan.dat", at * 6));
    EXPECT_EQ(json["y"]["value"].Number(), Word("xyplan.dat", at * 6 + 2));
    const std::int64_t race = json["RA"]["value"].Number();
    if (race >= 1) {
      EXPECT_EQ(json["RA"]["short_name"].Text(),
                Text("race.nm", 330 + static_cast<std::size_t>(race - 1) * 20, 20));
    } else {
      EXPECT_TRUE(json["RA"]["short_name"].IsNull());
    }
  }
  const JsonValue colony = Json({"show", "planet", std::to_string(demo::kPlanetColony)});
  EXPECT_EQ(colony["RA"]["short_name"].Text(), Text("race.nm", 330, 20));
  EXPECT_TRUE(HasLine({"show", "planet", "1"}, "\tName\t" + Text("planet.nm", 0, 20)));
  EXPECT_TRUE(HasLine({"show", "planet", "1"}, "\tX\t" + std::to_string(Word("xyplan.dat", 0))));

  // --where on a planet's name and place; CSV with the short names beside the names.
  const std::string name = Text("planet.nm", 6 * 20, 20);  // planet 7
  const CommandRun named = Run({"show", "planet", "all", "--where", "name=" + name, "--json"});
  ASSERT_EQ(named.status, 0) << named.err;
  const std::vector<JsonValue> found = testing::ParseJsonLines(named.out);
  ASSERT_FALSE(found.empty());
  for (const JsonValue& planet : found) EXPECT_EQ(Trimmed(planet["name"]["value"].Text()), name);
  const CommandRun placed =
      Run({"show", "planet", "all", "--where", "x<1040", "--where", "y<1040", "--json"});
  ASSERT_EQ(testing::ParseJsonLines(placed.out).size(), 1u) << "planet 1 alone lies there";
  const std::vector<testing::CsvRecord> csv =
      testing::ParseCsv(Run({"show", "ship", "1-3", "--csv"}).out);
  const std::vector<JsonValue> ships =
      testing::ParseJsonLines(Run({"show", "ship", "1-3", "--json"}).out);
  ASSERT_EQ(csv.size(), 4u);
  EXPECT_TRUE(testing::CsvMatchesJson(csv, ships));
  EXPECT_NE(std::find(csv[0].begin(), csv[0].end(), "prim_enemy_short_name"), csv[0].end());
}

// Files cut short within a record: what lies wholly inside shows, the rest is absent.
TEST_F(RecordKeysTest, ShortNamesFilesNameWhatTheyHoldAndNothingPastTheirEnd) {
  Cut("planet.nm", 30 * 20 + 5);
  Cut("xyplan.dat", 10 * 6 + 3);
  Cut("race.nm", 330 + 2 * 20 + 7);
  const JsonValue thirty = Json({"show", "planet", "30"});
  EXPECT_EQ(Trimmed(thirty["name"]["value"].Text()), Text("planet.nm", 29 * 20, 20));
  EXPECT_TRUE(thirty["x"].IsNull());
  EXPECT_TRUE(thirty["y"].IsNull());
  EXPECT_TRUE(Json({"show", "planet", "31"})["name"].IsNull());
  EXPECT_EQ(Json({"show", "planet", "10"})["x"]["value"].Number(), Word("xyplan.dat", 9 * 6));
  EXPECT_FALSE(HasLine({"show", "planet", "31"}, "\tName\t"));
  EXPECT_FALSE(HasLine({"show", "planet", "11"}, "\tX\t"));

  // Race 2's short name is whole, race 3's cut.
  const CommandRun races = Run({"show", "ship", "all", "--json"});
  ASSERT_EQ(races.status, 0) << races.err;
  int two = 0, three = 0;
  for (const JsonValue& ship : testing::ParseJsonLines(races.out)) {
    const std::int64_t race = ship["RA"]["value"].Number();
    if (race == 2) {
      ++two;
      EXPECT_EQ(ship["RA"]["short_name"].Text(), Text("race.nm", 350, 20));
    }
    if (race == 3) {
      ++three;
      EXPECT_TRUE(ship["RA"]["short_name"].IsNull());
    }
  }
  EXPECT_GT(two, 0);
  EXPECT_GT(three, 0);
  // The CSV header stays as it was; the lacking fields are empty cells.
  const std::vector<testing::CsvRecord> csv =
      testing::ParseCsv(Run({"show", "planet", "31", "--csv"}).out);
  ASSERT_EQ(csv.size(), 2u);
  EXPECT_EQ(csv[0][csv[0].size() - 2], "y");
  EXPECT_EQ(csv[1][csv[1].size() - 2], "");
  EXPECT_EQ(csv[1][csv[1].size() - 4], "");  // name
}

TEST_F(RecordKeysTest, MissingNamesFilesLeaveTheirKeysOutAndStopNoMode) {
  // Has to be taken before the files go, as it is what the later output is measured against.
  const std::string text = Run({"show", "planet", "1"}).out;
  std::filesystem::remove(dir_.Path() / "planet.nm");
  std::filesystem::remove(dir_.Path() / "xyplan.dat");
  std::filesystem::remove(dir_.Path() / "race.nm");
  const CommandRun without = Run({"show", "planet", "1"});
  ASSERT_EQ(without.status, 0) << without.err;
  // A missing names file is no error and brings no warning either.
  EXPECT_EQ(without.err, "");
  // The same lines, less the three of the names files.
  std::vector<std::string> lines = testing::OutputLines(text);
  std::erase_if(lines, [](const std::string& line) {
    return line.starts_with("\tName\t") || line.starts_with("\tX\t") || line.starts_with("\tY\t");
  });
  // Comparing the lists whole also shows that the other lines keep their text and their order.
  EXPECT_EQ(testing::OutputLines(without.out), lines);

  const JsonValue planet = Json({"show", "planet", "1"});
  EXPECT_TRUE(planet["name"].IsNull());
  EXPECT_TRUE(planet["x"].IsNull());
  EXPECT_TRUE(planet["RA"]["short_name"].IsNull());
  // Whether a ship is at a planet is worked out from the planets' places, so this goes with
  // xyplan.dat even though the ship itself has not changed.
  EXPECT_TRUE(Json({"show", "ship", std::to_string(demo::kShipAtPlanet)})["at_planet"].IsNull());
  const CommandRun where = Run({"show", "planet", "all", "--where", "name!=x"});
  EXPECT_EQ(where.status, 0) << where.err;
  // Even != is not met by an absent field; otherwise every planet would be listed here.
  EXPECT_EQ(where.out, "") << "a field the files lack meets no condition";
  // set goes on as ever.
  EXPECT_EQ(Run({"set", "planet", "1", "build_base", "1"}).status, 0);
}

// Found whatever the case of their names, and opened for reading alone.
TEST_F(RecordKeysTest, NamesFilesAreFoundIgnoringCaseAndNeverWritten) {
  std::filesystem::rename(dir_.Path() / "planet.nm", dir_.Path() / "PLANET.NM");
  // With only the owner's read permission left, an attempt to open the file for writing would
  // normally fail, and the name would not be shown.
  std::filesystem::permissions(dir_.Path() / "PLANET.NM", std::filesystem::perms::owner_read);
  std::filesystem::permissions(dir_.Path() / "xyplan.dat", std::filesystem::perms::owner_read);
  const Bytes names = File("PLANET.NM");
  const JsonValue planet = Json({"show", "planet", "2"});
  EXPECT_EQ(Trimmed(planet["name"]["value"].Text()), Text("PLANET.NM", 20, 20));
  EXPECT_FALSE(planet["x"].IsNull());
  EXPECT_TRUE(File("PLANET.NM") == names);
}

TEST_F(RecordKeysTest, AShipAtAPlanetNamesItAndOneBetweenPlanetsHasNone) {
  const JsonValue at = Json({"show", "ship", std::to_string(demo::kShipAtPlanet)});
  EXPECT_EQ(at["at_planet"]["value"].Number(), demo::kPlanetColony);
  EXPECT_EQ(at["at_planet"]["name"].Text(), Text("planet.nm", (demo::kPlanetColony - 1) * 20, 20));
  // The ship's own x is the planet's x, which is what puts it there; ship.hst is not asked for a
  // planet number.
  EXPECT_EQ(at["x"]["value"].Number(), Word("xyplan.dat", (demo::kPlanetColony - 1) * 6));
  EXPECT_TRUE(HasLine({"show", "ship", std::to_string(demo::kShipAtPlanet)},
                      "\tAt Planet\t" + std::to_string(demo::kPlanetColony) + "\t"));
  // The counterpart: a ship at x 990 whose place is no planet's, so that the key and its line are
  // both left out.
  const JsonValue off = Json({"show", "ship", std::to_string(demo::kShipOffPlanet)});
  EXPECT_TRUE(off["at_planet"].IsNull());
  EXPECT_EQ(off["x"]["value"].Number(), 990);
  EXPECT_FALSE(HasLine({"show", "ship", std::to_string(demo::kShipOffPlanet)}, "\tAt Planet\t"));

  // Moved onto planet 7, the ship is at it; --where finds it there.
  const std::size_t seven = 6 * 6;
  // Both coordinates have to be set. Planet 7's place starts at 6 * 6 = 36, with y two bytes on.
  // Nothing names the planet in this command, yet the next show must find the ship there.
  ASSERT_EQ(Run({"set", "ship", std::to_string(demo::kShipOffPlanet), "x",
                 std::to_string(Word("xyplan.dat", seven)), "y",
                 std::to_string(Word("xyplan.dat", seven + 2))})
                .status,
            0);
  const CommandRun there = Run({"show", "ship", "all", "--where", "at_planet=7", "--json"});
  ASSERT_EQ(there.status, 0) << there.err;
  const std::vector<JsonValue> ships = testing::ParseJsonLines(there.out);
  ASSERT_EQ(ships.size(), 1u);
  EXPECT_EQ(ships[0]["number"].Number(), demo::kShipOffPlanet);
}

TEST_F(RecordKeysTest, HostileNamesShowAsGlyphsAndANameIsTypedInGlyphs) {
  const std::string planet = std::to_string(demo::kPlanetHostileName);
  const CommandRun text = Run({"show", "planet", planet});
  ASSERT_EQ(text.status, 0);
  EXPECT_TRUE(testing::FreeOfControls(text.out, true)) << text.out;
  const std::string glyphs = "\u2190]0;PWN\u2022\u2190[H\u00a22J\u0398\u00a0";
  EXPECT_TRUE(HasLine({"show", "planet", planet}, "\tName\t" + glyphs));
  const CommandRun json = Run({"show", "planet", planet, "--json"});
  EXPECT_TRUE(testing::FreeOfControls(json.out.substr(0, json.out.size() - 1), false));
  EXPECT_EQ(Trimmed(testing::ParseJson(json.out)["name"]["value"].Text()), glyphs);

  // A ship named in glyphs gets their bytes, case kept, padded with blanks; show gives the
  // glyphs back, and they find the ship.
  const std::string ship = std::to_string(demo::kShipFreighter);
  const std::string name = "\u00c6rie \u0398\u00bd \u2593x";
  ASSERT_EQ(Run({"set", "ship", ship, "name", name}).status, 0);
  const Bytes ships = File("ship.hst");
  const std::size_t s = RecordStart(demo::kShipFreighter, 107);
  EXPECT_EQ(testing::TextOf(ships, s + 45, 20), "\x92rie \xE9\xAB \xB2x" + std::string(10, ' '));
  EXPECT_EQ(Trimmed(Json({"show", "ship", ship})["name"]["value"].Text()), name);
  const CommandRun found = Run({"show", "ship", "all", "--where", "name=" + name});
  EXPECT_TRUE(found.out.starts_with("ship " + ship + "\n\tShip Num\t" + ship + "\t")) << found.out;

  // What no name may hold: every refusal leaves the file as it was.
  for (const std::string& refused :
       {std::string("\x1b[2J"), std::string("a\tb"), std::string("\u263a"), std::string("\u2302"),
        std::string("\u20ac"), std::string("\xff"), std::string(), std::string(21, 'z')}) {
    const CommandRun run = Run({"set", "ship", ship, "name", refused});
    EXPECT_EQ(run.status, 3) << ::testing::PrintToString(refused);
    EXPECT_TRUE(testing::FreeOfControls(run.err, true)) << run.err;
    EXPECT_NE(run.err.find("up to 20 characters, none a control code"), std::string::npos)
        << run.err;
  }
  EXPECT_TRUE(File("ship.hst") == ships);
}

// Each new range at its edges, as set --dry-run checks it: the lowest and highest taken, one
// past either refused with the range in the message.
TEST_F(RecordKeysTest, EveryKeyTakesItsRangeAndRefusesWhatLiesOutside) {
  struct Range {
    std::string kind;
    std::string key;
    int lowest;
    int highest;
    std::string told;
  };
  const Range ranges[] = {
      {"ship", "warp", 0, 9, "0 to 9"},
      {"ship", "waypoint_dx", -32768, 32767, "-32768 to 32767"},
      {"ship", "waypoint_dy", -32768, 32767, "-32768 to 32767"},
      {"ship", "x", -32768, 32767, "-32768 to 32767"},
      {"ship", "y", -32768, 32767, "-32768 to 32767"},
      {"ship", "mission", 0, 10000, "0 to 10000"},
      {"ship", "prim_enemy", 0, 11, "0 to 11"},
      {"ship", "tow", 0, 999, "0 to 999"},
      {"ship", "damage", 0, 150, "0 to 150"},
      {"ship", "unload_neutronium", 0, 32767, "0 to 32767"},
      {"ship", "unload_supplies", 0, 32767, "0 to 32767"},
      {"ship", "unload_target", 0, 999, "0 to 999"},
      {"ship", "transfer_colonists", 0, 32767, "0 to 32767"},
      {"ship", "transfer_target", 0, 999, "0 to 999"},
      {"ship", "intercept", 0, 999, "0 to 999"},
      {"planet", "build_base", 0, 1, "0 or 1"},
      {"starbase", "shipyard_ship", 0, 999, "0 to 999"},
      {"starbase", "shipyard_action", 0, 2, "0 to 2"},
      {"starbase", "pri_orders", 0, 6, "0 to 6"},
      {"starbase", "build_hull", 0, 20, "0 to 20"},
      {"starbase", "build_engine", 0, 9, "0 to 9"},
      {"starbase", "build_beam", 0, 10, "0 to 10"},
      {"starbase", "build_beams", 0, 20, "0 to 20"},
      {"starbase", "build_launcher", 0, 10, "0 to 10"},
      {"starbase", "build_launchers", 0, 20, "0 to 20"},
  };
  const Bytes before = File("ship.hst");
  for (const Range& range : ranges) {
    SCOPED_TRACE(range.kind + " " + range.key);
    const auto set = [&](const std::string& value) {
      return Run({"set", range.kind, "1", range.key, value, "--dry-run"});
    };
    for (const int taken : {range.lowest, range.highest}) {
      const CommandRun run = set(std::to_string(taken));
      EXPECT_EQ(run.status, 0) << taken << " " << run.err;
    }
    std::vector<std::string> refused = {std::to_string(range.lowest - 1),
                                        std::to_string(range.highest + 1), "abc", "1.5"};
    if (range.lowest == 0) refused.push_back("-0");
    for (const std::string& value : refused) {
      const CommandRun run = set(value);
      EXPECT_EQ(run.status, 3) << value;
      EXPECT_EQ(run.err, "tarnwick: " + range.key + " " + value + ": refused; the field takes " +
                             range.told + "\n");
    }
  }
  // What the dry run would write: the key, the old and the new value.
  const CommandRun dry = Run({"set", "ship", "1", "waypoint_dx", "-20", "--dry-run"});
  EXPECT_EQ(dry.out, "ship\t1\twaypoint_dx\t" +
                         std::to_string(Word("ship.hst", RecordStart(1, 107) + 9)) +
                         "\t-20\n1 field would change\n");
  EXPECT_TRUE(File("ship.hst") == before);
  EXPECT_FALSE(dir_.Exists("tarnwick.log"));

  // A negative number is stored as the game keeps it, and undone.
  ASSERT_EQ(Run({"set", "ship", "1", "waypoint_dx", "-20"}).status, 0);
  EXPECT_EQ(Word("ship.hst", RecordStart(1, 107) + 9), -20);
  ASSERT_EQ(Run({"undo"}).status, 0);
  EXPECT_TRUE(File("ship.hst") == before);
}

// The record's number and the untouched bytes are shown and take nothing; keys are lower
// case, and the screen's codes go on as before beside them.
// The whole word is the value; the name is the screen's, which names the low byte.
// The command line names a word by the whole of it: 260 is no mission, though the screen,
// which reads its low byte, names it as 4.
TEST_F(RecordKeysTest, AWordIsNamedByTheWholeOfIt) {
  ASSERT_EQ(Run({"set", "ship", "3", "mission", "260", "prim_enemy", "3"}).status, 0);
  JsonValue ship = Json({"show", "ship", "3"});
  EXPECT_EQ(ship["mission"]["value"].Number(), 260);
  EXPECT_TRUE(ship["mission"]["name"].IsNull()) << "no mission is numbered 260";
  EXPECT_EQ(ship["prim_enemy"]["value"].Number(), 3);
  EXPECT_EQ(ship["prim_enemy"]["name"].Text(), "Bird Men");
  ASSERT_EQ(Run({"set", "ship", "3", "mission", "4"}).status, 0);
  EXPECT_EQ(Json({"show", "ship", "3"})["mission"]["name"].Text(), "KILL!!!");
}

TEST_F(RecordKeysTest, FieldsNeverWrittenAreNoFieldsToSet) {
  const Bytes ships = File("ship.hst");
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"set", "ship", "1", "ship_num", "5"},
                                             {"set", "ship", "1", "untouched_18", "0"},
                                             {"set", "ship", "1", "type_name", "5"},
                                             {"set", "ship", "1", "X", "5"},
                                             {"set", "ship", "1", "XL", "5"},
                                             {"set", "planet", "1", "untouched_82", "0"},
                                             {"set", "planet", "1", "planet", "2"},
                                             {"set", "starbase", "1", "untouched_154", "0"},
                                             {"set", "ship", "1", "at_planet", "1"},
                                             {"set", "planet", "1", "x", "5"}}) {
    const CommandRun run = Run(arguments);
    EXPECT_EQ(run.status, 2) << arguments[3];
    EXPECT_NE(run.err.find("no field has the code '" + arguments[3] + "'"), std::string::npos)
        << run.err;
  }
  EXPECT_TRUE(File("ship.hst") == ships);
  const CommandRun mixed = Run({"set", "ship", "1", "FU", "50", "damage", "7", "warp", "3"});
  ASSERT_EQ(mixed.status, 0) << mixed.err;
  const JsonValue ship = Json({"show", "ship", "1"});
  EXPECT_EQ(ship["FU"]["value"].Number(), 50);
  EXPECT_EQ(ship["damage"]["value"].Number(), 7);
  EXPECT_EQ(ship["warp"]["value"].Number(), 3);
  EXPECT_EQ(Run({"set", "ship", "1", "warp", "1", "warp", "2"}).status, 2);
}

// A planet file cut after what the screen reads of its last record: show leaves the build
// order out, set of it is refused, and no mode lengthens the file.
TEST_F(RecordKeysTest, ARecordCutShortShowsWhatItHoldsAndIsNeverLengthened) {
  Cut("pdata.hst", RecordStart(500, 85) + 83);
  const JsonValue planet = Json({"show", "planet", "500"});
  EXPECT_TRUE(planet["build_base"].IsNull());
  EXPECT_FALSE(planet["PT"].IsNull()) << "its word ends at byte 83";
  EXPECT_FALSE(HasLine({"show", "planet", "500"}, "\tBuild Base\t"));
  EXPECT_TRUE(HasLine({"show", "planet", "499"}, "\tBuild Base\t"));
  EXPECT_EQ(Run({"set", "planet", "500", "build_base", "1"}).status, 1);
  ASSERT_EQ(Run({"set", "planet", "all", "build_base", "1"}).status, 0);
  EXPECT_EQ(File("pdata.hst").size(), RecordStart(500, 85) + 83);
  EXPECT_EQ(Json({"show", "planet", "499"})["build_base"]["value"].Number(), 1);
  const CommandRun csv = Run({"show", "planet", "499-500", "--csv"});
  const std::vector<testing::CsvRecord> rows = testing::ParseCsv(csv.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].size(), rows[0].size());
  EXPECT_EQ(rows[2].size(), rows[0].size());
}

}  // namespace
}  // namespace tarnwick
