// The special menu: three changes to every planet at once, and the ship type list report.
#include "special/special_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "console/console.h"
#include "expected_screen.h"
#include "files/game_files.h"
#include "game_dir.h"
#include "host_records.h"
#include "program_state.h"
#include "race_lists.h"
#include "screen_text.h"
#include "session.h"
#include "special/contact_address.h"
#include "text/dos_colours.h"
#include "title_frame.h"
#include "watched_keys.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using dos_colour::kWhite;
using testing::Bytes;
using testing::DumpScreen;
using testing::ExpectedScreen;
using testing::GameDir;
using testing::PatternedBytes;
using testing::PutLittleEndian;
using testing::ReadLittleEndian;
using testing::RecordStart;
using testing::RunSession;
using testing::TextAt;
using testing::WatchedKeys;

// The planet file is a two-byte count and then 500 records of this size, 42,502 bytes in all.
constexpr int kPlanetSize = 85;
constexpr int kPlanets = 500;
// The race is a two-byte field with its number in the low byte; the temperature at 81 is a single
// byte.
constexpr int kNativeRace = 79;
constexpr int kTemperature = 81;
// Four fields of four bytes side by side, so a write of the wrong width or offset damages the next
// mineral.
constexpr int kSurface[] = {13, 17, 21, 25};  // neutronium, tritanium, duranium, molybdenum

// 500 planets whose bytes are all unlike their neighbours, natives of every race among them.
Bytes MixedPlanets() {
  Bytes bytes = PatternedBytes(2 + kPlanets * kPlanetSize);
  PutLittleEndian(bytes, 0, 500, 2);
  for (int planet = 1; planet <= kPlanets; ++planet) {
    const int natives = planet % 11;  // none, and the races 1 to 10
    // Every planet gets high byte 2, so the race must be recognised by its low byte: planet 5
    // holds 0x0205. Planet 11 has no natives, planet 10 has race 10.
    PutLittleEndian(bytes, RecordStart(planet, kPlanetSize) + kNativeRace, 0x0200 | natives, 2);
  }
  return bytes;
}

// The planets, with the field at offset changed to value where keep says so.
template <typename Keep>
Bytes WithField(Bytes bytes, int offset, std::uint32_t value, int width, Keep keep) {
  for (int planet = 1; planet <= kPlanets; ++planet) {
    // This is the position of the field, not of the record, and keep is called with it. A test can
    // therefore look at bytes[at] to decide by the field's old value.
    const std::size_t at = RecordStart(planet, kPlanetSize) + offset;
    if (keep(bytes, at)) PutLittleEndian(bytes, at, value, width);
  }
  return bytes;
}

// For changes that leave no planet out.
bool EveryPlanet(const Bytes&, std::size_t) {
  return true;
}

// The contact address is taken from the program's own constant, so a build with another address
// still matches.
ExpectedScreen SpecialMenuScreen() {
  ExpectedScreen screen = testing::TitleFrameScreen();
  screen.Put(1, 7, "SPECIAL MENU", kWhite)
      .Put(1, 9, "This menu has options that users have asked me to add because it takes to long",
           kWhite)
      .Put(1, 10, "to do them with the other menus.  If you would like to a option added to this",
           kWhite)
      .Put(1, 11, "menu, then e-mail me at " + std::string(kContactAddress), kWhite)
      .Put(1, 13, "[1] Change all planets temp to (000-100)", kWhite)
      .Put(1, 14, "[2] Change all Amorphous Natives into (0-9)", kWhite)
      .Put(1, 15, "[3] Change each mineral on all planets to (0-99,999)", kWhite)
      .Put(1, 17, "[4] Create TARNWICK.DAT (So you can print out the Ship Type List)", kWhite)
      .Put(1, 23, "Enter option.", kWhite)
      .Put(65, 23, "[1-4]", kWhite);
  return screen;
}

// No game file is written in advance, so a test without its own pdata.hst runs the menu with none.
class SpecialMenuTest : public testing::ProgramStateTest {
 protected:
  // Runs the menu on the keys; true when it returned by itself.
  bool Run(ScriptedKeys& keys) {
    return RunSession(keys, [] { RunSpecialMenu(); });
  }
  // Lets a test pass a temporary script; the session itself needs a script that can be modified.
  bool Run(ScriptedKeys&& keys) { return Run(keys); }
  // The keys, and then Esc at the menu.
  bool RunThenLeave(const std::string& typed) { return Run(ScriptedKeys(typed).Esc()); }

  GameDir dir_;
};

// Runs with no game files at all: drawing the menu must not depend on them.
TEST_F(SpecialMenuTest, DrawsTheMenuWithTheContactAddressAsBuilt) {
  EXPECT_FALSE(Run(ScriptedKeys()));
  EXPECT_EQ(SpecialMenuScreen().Differences(console.screen), "") << DumpScreen(console.screen);
  EXPECT_EQ(console.screen.CursorColumn(), 15);
  EXPECT_EQ(console.screen.CursorRow(), 23);
}

TEST_F(SpecialMenuTest, OnlyOptionsOneToFourAreTaken) {
  dir_.Write("pdata.hst", MixedPlanets());
  // 5, 6, 0, x and Enter are each passed over, and the menu keeps waiting, hence false.
  EXPECT_FALSE(Run(ScriptedKeys("560x\r")));
  EXPECT_EQ(SpecialMenuScreen().Differences(console.screen), "") << DumpScreen(console.screen);
  EXPECT_EQ(dir_.Read("pdata.hst"), MixedPlanets());
  // Esc is what ends the menu.
  EXPECT_TRUE(RunThenLeave(""));
}

struct TemperatureCase {
  std::string typed;
  std::uint8_t stored;
};
void PrintTo(const TemperatureCase& c, std::ostream* out) {
  *out << "temperature " << c.typed;
}

class SpecialMenuTemperatures : public SpecialMenuTest,
                                public ::testing::WithParamInterface<TemperatureCase> {};

// The field holds 100 minus the temperature typed. After the value, x answers the pause and Esc
// leaves the menu; the whole file is compared, so no other byte may change.
TEST_P(SpecialMenuTemperatures, OptionOneStoresOneHundredLessOnEveryPlanet) {
  const TemperatureCase& c = GetParam();
  dir_.Write("pdata.hst", MixedPlanets());
  EXPECT_TRUE(RunThenLeave("1" + c.typed + "x"));
  EXPECT_EQ(dir_.Read("pdata.hst"),
            WithField(MixedPlanets(), kTemperature, c.stored, 1, EveryPlanet));
  EXPECT_FALSE(HostFile.IsOpen());
}

// 0 is stored as 100, 70 as 30 and 100 as 0. The last fills its three digits and needs no Enter.
INSTANTIATE_TEST_SUITE_P(Values, SpecialMenuTemperatures,
                         ::testing::Values(TemperatureCase{"0\r", 100}, TemperatureCase{"70\r", 30},
                                           TemperatureCase{"100", 0}));

TEST_F(SpecialMenuTest, OptionOneAsksForTheTemperatureAndCountsThePlanets) {
  dir_.Write("pdata.hst", MixedPlanets());
  Run(ScriptedKeys("1"));
  EXPECT_EQ(TextAt(console.screen, 1, 22, 20), "EDITING Planet Temp ");
  EXPECT_EQ(TextAt(console.screen, 65, 23, 8), "[0-100] ");
  // The 1 picks the option and 70 is the value. The script ends at the pause, with the finished
  // count still on row 21.
  Run(ScriptedKeys("170\r"));
  // The text takes 28 columns; the 52 blanks check that the rest of the row is clear.
  EXPECT_EQ(TextAt(console.screen, 1, 21, 80),
            "Now changing Planet Temp 500" + std::string(52, ' '));
  EXPECT_EQ(TextAt(console.screen, 1, 22, 13), "NEW VALUE 70 ");
}

class SpecialMenuAmorphous : public SpecialMenuTest, public ::testing::WithParamInterface<int> {};

// The race is one key, so no Enter is sent before the x that answers the pause.
TEST_P(SpecialMenuAmorphous, OptionTwoChangesOnlyAmorphousNatives) {
  const int race = GetParam();
  dir_.Write("pdata.hst", MixedPlanets());
  EXPECT_TRUE(RunThenLeave("2" + std::to_string(race) + "x"));
  const Bytes expected =
      WithField(MixedPlanets(), kNativeRace, race, 2,
                [](const Bytes& bytes, std::size_t at) { return bytes[at] == 5; });
  EXPECT_EQ(dir_.Read("pdata.hst"), expected);
  EXPECT_EQ(TextAt(console.screen, 1, 7, 12), "SPECIAL MENU");
}

INSTANTIATE_TEST_SUITE_P(Races, SpecialMenuAmorphous, ::testing::Values(0, 5, 9));

TEST_F(SpecialMenuTest, OptionTwoAsksForOneKey) {
  dir_.Write("pdata.hst", MixedPlanets());
  Run(ScriptedKeys("2"));
  EXPECT_EQ(TextAt(console.screen, 1, 22, 28), "EDITING Amorphous Race  [5] ");
  // The blank after the bracket must be there, so no longer legend shows through.
  EXPECT_EQ(TextAt(console.screen, 65, 23, 6), "[0-9] ");
}

TEST_F(SpecialMenuTest, OptionThreeSetsEachSurfaceMineralToItsOwnValue) {
  dir_.Write("pdata.hst", MixedPlanets());
  // Each value is followed by x for its pause. 99999 and 65536 fill five digits and take no Enter.
  // 65536 also needs more than 16 bits: cut to a word it would be stored as 0.
  EXPECT_TRUE(RunThenLeave("31\rx22\rx99999x65536x"));
  Bytes expected = MixedPlanets();
  const std::uint32_t values[] = {1, 22, 99999, 65536};
  // The expected file is built up mineral by mineral, so all four changes must be present together
  // at the end.
  for (int i = 0; i < 4; ++i)
    expected = WithField(expected, kSurface[i], values[i], 4, EveryPlanet);
  EXPECT_EQ(dir_.Read("pdata.hst"), expected);
}

TEST_F(SpecialMenuTest, OptionThreeEscSkipsOneMineral) {
  dir_.Write("pdata.hst", MixedPlanets());
  ScriptedKeys keys("3");
  // The first Esc skips neutronium, which has no pause to answer; the last one leaves the menu
  // after the other three.
  keys.Esc().Type("500\rx500\rx500\rx").Esc();
  EXPECT_TRUE(Run(keys));
  Bytes expected = MixedPlanets();
  // Starts at 1 because neutronium keeps its old amounts.
  for (int i = 1; i < 4; ++i) expected = WithField(expected, kSurface[i], 500, 4, EveryPlanet);
  EXPECT_EQ(dir_.Read("pdata.hst"), expected);
}

TEST_F(SpecialMenuTest, OptionThreeAsksForTheFourMineralsInTurn) {
  const char* labels[] = {"Neutronium on Surface", "Tritanium  on Surface", "Duranium   on Surface",
                          "Molybdenum on Surface"};
  dir_.Write("pdata.hst", MixedPlanets());
  std::string typed = "3";
  for (const char* label : labels) {
    // Every pass starts the menu afresh with a longer script: first 3 alone, then with one more
    // mineral answered each time, so it stops at the next prompt.
    Run(ScriptedKeys(typed));
    EXPECT_EQ(TextAt(console.screen, 1, 22, 30), "EDITING " + std::string(label) + " ");
    EXPECT_EQ(TextAt(console.screen, 65, 23, 11), "[0-99,999] ");
    typed += "7\rx";
  }
  // The last script waits at the molybdenum prompt while row 21 still shows the finished count of
  // the mineral before it.
  EXPECT_EQ(TextAt(console.screen, 1, 21, 80),
            "Now changing Duranium   on Surface 500" + std::string(42, ' '));
}

// A count that starts again from 1 must not show the last mineral's digits behind it.
TEST_F(SpecialMenuTest, ProgressLineIsCleanWhenTheSecondMineralStarts) {
  dir_.Write("pdata.hst", MixedPlanets());
  // Cut to one planet while the tritanium prompt waits, so that mineral counts to 1 alone.
  WatchedKeys keys("37\rx7\r", [this](const TextScreen& screen) {
    // The file is swapped between two minerals, after neutronium has counted to 500 and before
    // tritanium starts.
    if (TextAt(screen, 1, 22, 17) == "EDITING Tritanium") {
      Bytes one_planet = MixedPlanets();
      // Leaves 87 bytes. The count word still says 500, so the expected count of 1 follows the
      // length of the file.
      one_planet.resize(2 + kPlanetSize);
      dir_.Write("pdata.hst", one_planet);
    }
  });
  Run(keys);
  // With the old line left in place, the 1 would overwrite just the first digit of 500 and read as
  // 100.
  EXPECT_EQ(TextAt(console.screen, 1, 21, 80),
            "Now changing Tritanium  on Surface 1" + std::string(44, ' '))
      << DumpScreen(console.screen);
}

TEST_F(SpecialMenuTest, EscAtAValuePromptWritesNothingAndTheMenuFollows) {
  dir_.Write("pdata.hst", MixedPlanets());
  for (const char* option : {"1", "2"}) {
    ScriptedKeys keys(option);
    keys.Esc();
    // One Esc gives up the value but not the menu, so the session is still waiting.
    EXPECT_FALSE(Run(keys)) << option;
    EXPECT_EQ(SpecialMenuScreen().Differences(console.screen), "") << DumpScreen(console.screen);
  }
  EXPECT_EQ(dir_.Read("pdata.hst"), MixedPlanets());
}

class SpecialMenuMissingPlanets : public SpecialMenuTest,
                                  public ::testing::WithParamInterface<const char*> {};

// The x dismisses the warning and the menu then returns with no Esc, unlike option 4, which goes
// back to the menu.
TEST_P(SpecialMenuMissingPlanets, ShowTheWarningAndEndTheMenu) {
  EXPECT_TRUE(Run(ScriptedKeys(std::string(GetParam()) + "x")));
  EXPECT_EQ(TextAt(console.screen, 1, 7, 11), "WARNING!!!!") << DumpScreen(console.screen);
  EXPECT_FALSE(dir_.Exists("pdata.hst"));
}

INSTANTIATE_TEST_SUITE_P(Options, SpecialMenuMissingPlanets, ::testing::Values("1", "2", "3"));

TEST_F(SpecialMenuTest, OptionFourWritesTheReportAndTheMenuFollows) {
  const Bytes race_lists = testing::RaceListFile([](int race, int slot) -> std::uint16_t {
    // Gives 0, 1 and 2 in turn, so the lists mix empty slots with both hulls of the file.
    return static_cast<std::uint16_t>((race + slot) % 3);
  });
  const Bytes hull_specs = testing::HullSpecFile({"Kite Scout", "Rook Freighter"});
  dir_.Write("truehull.dat", race_lists);
  dir_.Write("hullspec.dat", hull_specs);
  Run(ScriptedKeys("4"));
  // The script ends at the report's pause; the final 1 is the first digit of the count that starts
  // at 10.
  EXPECT_EQ(TextAt(console.screen, 1, 22, 30), "Creating a new TARNWICK.DAT. 1")
      << "after the menu, in its white\n"
      << DumpScreen(console.screen);
  EXPECT_EQ(testing::ColoursAt(console.screen, 1, 22, 8), std::string(8, 'F'));
  // The x answers that pause, and the menu must be drawn again in full and wait for the next
  // option.
  EXPECT_FALSE(Run(ScriptedKeys("4x")));
  EXPECT_EQ(SpecialMenuScreen().Differences(console.screen), "") << DumpScreen(console.screen);
  const Bytes report = dir_.Read("tarnwick.dat");
  EXPECT_EQ(std::string(report.begin(), report.end()),
            testing::ExpectedShipTypeList(race_lists, hull_specs));
}

TEST_F(SpecialMenuTest, OptionFourWithoutItsFilesWarnsAndTheMenuFollows) {
  EXPECT_FALSE(Run(ScriptedKeys("4")));
  EXPECT_EQ(TextAt(console.screen, 1, 7, 11), "WARNING!!!!");
  // After the warning is dismissed the menu goes on, hence false, where options 1 to 3 end it.
  EXPECT_FALSE(Run(ScriptedKeys("4x")));
  EXPECT_EQ(SpecialMenuScreen().Differences(console.screen), "") << DumpScreen(console.screen);
  EXPECT_FALSE(dir_.Exists("tarnwick.dat"));
}

}  // namespace
}  // namespace tarnwick
