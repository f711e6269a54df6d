// The demo game maker, run as built: the files' shapes, the same bytes on every run, and
// the cases the editors' screens are to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "demo_game/landmarks.h"
#include "demo_game/next_turn.h"
#include "game_dir.h"
#include "host_records.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::GameDir;
using testing::RecordStart;

// The status stays -1 when the shell could not be started or did not exit normally, so it can pass
// for neither the 0 nor the 1 the tests expect.
struct MakerRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string AsText(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Runs the maker in the test's directory, its output captured in files there.
MakerRun RunMaker(const GameDir& dir, const std::string& folder) {
  // The two output files are named relative to the current directory, which therefore has to be
  // the one dir reads from. The single quotes keep blanks in a path together, but a path holding a
  // single quote would end them early.
  const std::string command =
      std::string("'") + TARNWICK_DEMO_MAKER + "' '" + folder + "' >maker.out 2>maker.err";
  const int raw = std::system(command.c_str());
  MakerRun run;
  // std::system returns a wait status, not the exit code: on Linux an exit with 1 arrives as 256,
  // so the code has to be taken out with WEXITSTATUS.
  if (raw != -1 && WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  run.out = AsText(dir.Read("maker.out"));
  run.err = AsText(dir.Read("maker.err"));
  return run;
}

int Word(const Bytes& bytes, std::size_t at) {
  return static_cast<int>(testing::ReadLittleEndian(bytes, at, 2));
}
// Reads the same two bytes as Word and takes the top bit as the sign: FF FF is 65535 from Word and
// -1 from here.
int SignedWord(const Bytes& bytes, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(Word(bytes, at)));
}
bool HasHighByte(const Bytes& bytes, std::size_t at, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) {
    if (bytes.at(at + i) >= 0x80) return true;
  }
  return false;
}

const std::vector<std::string> kFileNames = {
    "pdata.hst",   "ship.hst",     "bdata.hst",    "truehull.dat", "hullspec.dat",
    "engspec.dat", "beamspec.dat", "torpspec.dat", "planet.nm",    "xyplan.dat",
    "race.nm",     "nextturn.hst", "mines.hst",    "extmines.hst"};

// The game is made into a folder that does not exist yet, two levels down.
class DemoGameTest : public ::testing::Test {
 protected:
  // Each test gets a fresh fixture, so the maker runs once per test in a directory of its own, and
  // no test sees files another one left.
  void SetUp() override { made_ = RunMaker(dir_, "demo/game"); }
  Bytes File(const std::string& name) const { return dir_.Read("demo/game/" + name); }

  GameDir dir_;
  MakerRun made_;
};

TEST_F(DemoGameTest, WritesEveryFileWithTheGamesLayout) {
  EXPECT_EQ(made_.status, 0);
  EXPECT_EQ(made_.err, "");
  EXPECT_EQ(made_.out.find('\n'), made_.out.size() - 1) << made_.out;

  struct Shape {
    std::string name;
    bool prefix;  // a record count word in front
    std::size_t records;
    std::size_t record_size;
    std::size_t closing;  // bytes after the last record
  };
  const Shape shapes[] = {
      {"pdata.hst", true, 500, 85, 0},     {"ship.hst", true, 500, 107, 0},
      {"bdata.hst", true, 500, 156, 2},    {"truehull.dat", false, 11, 40, 0},
      {"hullspec.dat", false, 105, 60, 0}, {"engspec.dat", false, 9, 66, 0},
      {"beamspec.dat", false, 10, 36, 0},  {"torpspec.dat", false, 10, 38, 0},
      {"planet.nm", false, 500, 20, 0},    {"xyplan.dat", false, 500, 6, 0},
      {"race.nm", false, 1, 682, 0},       {"nextturn.hst", false, 1, 20, 0},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const Bytes bytes = File(shape.name);
    EXPECT_EQ(bytes.size(),
              (shape.prefix ? 2 : 0) + shape.records * shape.record_size + shape.closing);
    if (shape.prefix) {
      EXPECT_EQ(Word(bytes, 0), 500);
    }
  }
}

// Changes made on the demo game record its turn, the word after the time stamp.
TEST_F(DemoGameTest, NextTurnHoldsATimeStampThenTheTurn) {
  const Bytes next_turn = File("nextturn.hst");
  ASSERT_EQ(next_turn.size(), 20u);
  EXPECT_TRUE(std::all_of(next_turn.begin(), next_turn.begin() + 18,
                          [](std::uint8_t byte) { return byte >= 0x20 && byte < 0x7f; }));
  EXPECT_EQ(Word(next_turn, 18), demo::kDemoTurn);
}

TEST_F(DemoGameTest, GivesTheSameBytesOnEveryRun) {
  // The second run writes to another folder, so bytes that depended on the time, a random seed or
  // the folder's name would differ. Without a successful run there is nothing to compare, hence
  // the ASSERT.
  ASSERT_EQ(RunMaker(dir_, "again").status, 0);
  for (const std::string& name : kFileNames) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(File(name) == dir_.Read("again/" + name));
  }
}

// Every kind of value a host's game holds, and none past what the host allows.
TEST_F(DemoGameTest, PlanetsCarryTheirNumbersAndEveryKindOfValue) {
  const Bytes planets = File("pdata.hst");
  std::set<int> owners, native_races, governments, temperatures;
  int amorphous = 0;
  bool unhappy_colonists = false, unhappy_natives = false;
  for (int number = 1; number <= 500; ++number) {
    const std::size_t at = RecordStart(number, 85);
    ASSERT_EQ(Word(planets, at + 2), number);
    owners.insert(Word(planets, at + 0));
    governments.insert(Word(planets, at + 73));
    native_races.insert(Word(planets, at + 79));
    if (Word(planets, at + 79) == 5) ++amorphous;
    unhappy_colonists |= SignedWord(planets, at + 69) < 0;
    unhappy_natives |= SignedWord(planets, at + 71) < 0;
    temperatures.insert(planets.at(at + 81));
  }
  EXPECT_EQ(owners, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(native_races, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(governments, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_GE(amorphous, 20);
  EXPECT_TRUE(unhappy_colonists);
  EXPECT_TRUE(unhappy_natives);
  EXPECT_EQ(*temperatures.begin(), 0);
  EXPECT_EQ(*temperatures.rbegin(), 100);
}

// As a host's: every record holds its own number, an empty one nothing else.
TEST_F(DemoGameTest, EveryShipAndBaseRecordHoldsItsNumberAndTheEmptyOnesNothingElse) {
  const Bytes bases = File("bdata.hst");
  for (int number = 1; number <= 500; ++number) {
    EXPECT_EQ(Word(bases, RecordStart(number, 156)), number) << "base " << number;
  }
  const Bytes ships = File("ship.hst");
  int in_use = 0;
  bool odd_name = false;
  for (int number = 1; number <= 500; ++number) {
    const std::size_t at = RecordStart(number, 107);
    const Bytes record(ships.begin() + static_cast<std::ptrdiff_t>(at),
                       ships.begin() + static_cast<std::ptrdiff_t>(at + 107));
    SCOPED_TRACE(number);
    EXPECT_EQ(Word(record, 0), number);
    if (std::all_of(record.begin() + 2, record.end(),
                    [](std::uint8_t byte) { return byte == 0; })) {
      continue;
    }
    ++in_use;
    EXPECT_GE(Word(record, 19), 1);  // hull
    EXPECT_LE(Word(record, 19), 105);
    EXPECT_NE(record.at(45), ' ');  // the name starts at once and is padded, not empty
    odd_name |= HasHighByte(record, 45, 20);
  }
  EXPECT_GT(in_use, 100);
  EXPECT_LT(in_use, 250);
  EXPECT_TRUE(odd_name);
}

// Every planet has a name and a place of its own, none at 0, 0 where the unused ships lie;
// one ship lies at a planet, one between planets; race.nm names each race three ways.
TEST_F(DemoGameTest, NamesFilesNameEveryPlanetAndRaceAndPlaceTheLandmarkShips) {
  const Bytes names = File("planet.nm");
  const Bytes places = File("xyplan.dat");
  std::set<std::pair<int, int>> seen;
  for (int planet = 1; planet <= 500; ++planet) {
    SCOPED_TRACE(planet);
    // Names are 20 bytes each with no count word in front, so planet 1 starts at byte 0 and planet
    // 3 at byte 40. Places take 6 bytes: two words of position, then a word that is 0.
    EXPECT_NE(names.at((planet - 1) * 20u), ' ');
    const std::pair<int, int> place = {Word(places, (planet - 1) * 6u),
                                       Word(places, (planet - 1) * 6u + 2)};
    EXPECT_TRUE(seen.insert(place).second) << "two planets at one place";
    EXPECT_NE(place, std::make_pair(0, 0));
    EXPECT_GE(place.first, 1000);
    EXPECT_EQ(Word(places, (planet - 1) * 6u + 4), 0);
  }
  EXPECT_EQ(names.at((demo::kPlanetHostileName - 1) * 20u), 0x1b);

  const Bytes ships = File("ship.hst");
  const std::size_t at = RecordStart(demo::kShipAtPlanet, 107);
  EXPECT_EQ(Word(ships, at + 13), Word(places, (demo::kPlanetColony - 1) * 6u));
  EXPECT_EQ(Word(ships, at + 15), Word(places, (demo::kPlanetColony - 1) * 6u + 2));
  const std::size_t off = RecordStart(demo::kShipOffPlanet, 107);
  // This relies on the loop above having put all 500 places into seen.
  EXPECT_FALSE(seen.contains({Word(ships, off + 13), Word(ships, off + 15)}));
  // The place 0, 0 is in no planet's record, so an unused ship would pass the check before this
  // one; a nonzero word rules it out.
  EXPECT_NE(Word(ships, off + 13), 0);

  const Bytes races = File("race.nm");
  // The file holds three blocks, one after another: 11 names of 30 bytes, 11 of 20 starting at
  // 330, and 11 of 12 starting at 550. The names of one race are therefore not adjacent: race 2
  // has its names at 30, 350 and 562.
  for (std::size_t race = 0; race < 11; ++race) {
    SCOPED_TRACE(race + 1);
    EXPECT_NE(races.at(race * 30), ' ');
    EXPECT_NE(races.at(330 + race * 20), ' ');
    EXPECT_NE(races.at(550 + race * 12), ' ');
  }
}

TEST_F(DemoGameTest, ComponentNamesArePrintableAndPaddedWithBlanks) {
  struct NameFile {
    std::string name;
    std::size_t record_size;
    std::size_t width;
  };
  const NameFile files[] = {{"hullspec.dat", 60, 30},
                            {"engspec.dat", 66, 20},
                            {"beamspec.dat", 36, 20},
                            {"torpspec.dat", 38, 20}};
  const std::size_t hostile_hull = (demo::kHullHostileName - 1) * 60;
  for (const NameFile& file : files) {
    const Bytes bytes = File(file.name);
    std::set<std::string> names;
    for (std::size_t start = 0; start < bytes.size(); start += file.record_size) {
      const std::string name(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                             bytes.begin() + static_cast<std::ptrdiff_t>(start + file.width));
      SCOPED_TRACE(file.name + ": \"" + name + "\"");
      EXPECT_NE(name.front(), ' ');
      names.insert(name);
      // The hostile hull is excused only from the printable check. Its name is already in the set,
      // so it still counts towards the comparison that shows no name occurs twice.
      if (file.name == "hullspec.dat" && start == hostile_hull) continue;
      for (const char c : name) EXPECT_TRUE(c >= ' ' && c <= '~');
    }
    EXPECT_EQ(names.size(), bytes.size() / file.record_size) << file.name << ": names repeat";
  }
}

// Hull k is of role (k - 1) % 7 (scout, freighter, frigate, destroyer, cruiser, battleship,
// heavy carrier) and class (k - 1) / 7; each role's figures grow from its first class to its last.
TEST_F(DemoGameTest, HullsCarryTheFiguresOfTheirRoleGrowingWithTheirClass) {
  const Bytes hulls = File("hullspec.dat");
  constexpr int kFreighter = 1;
  constexpr int kCarrier = 6;
  std::set<int> crews;
  for (int number = 1; number <= 105; ++number) {
    SCOPED_TRACE("hull " + std::to_string(number));
    const std::size_t at = static_cast<std::size_t>(number - 1) * 60;
    const int role = (number - 1) % 7;
    EXPECT_EQ(Word(hulls, at + 32), 1);
    for (const std::size_t figure : {40, 42, 44, 46}) {  // fuel, crew, engines, mass
      EXPECT_GE(Word(hulls, at + figure), 1) << "byte " << figure;
    }
    EXPECT_GE(Word(hulls, at + 48), 1);  // tech level
    EXPECT_LE(Word(hulls, at + 48), 10);
    const int bays = Word(hulls, at + 52);
    const int tubes = Word(hulls, at + 54);
    const int beams = Word(hulls, at + 56);
    EXPECT_LE(std::max({bays, tubes, beams}), 10);
    EXPECT_EQ(bays > 0, role == kCarrier);
    if (role == kCarrier) {
      EXPECT_EQ(tubes, 0);
    }
    EXPECT_EQ(beams == 0 && tubes == 0, role == kFreighter);
    crews.insert(Word(hulls, at + 42));
    if (number > 7) {
      for (const std::size_t figure : {40, 42, 50}) {  // fuel, crew, cargo
        EXPECT_GE(Word(hulls, at + figure), Word(hulls, at - 7 * 60 + figure)) << "byte " << figure;
      }
    }
  }
  EXPECT_GE(crews.size(), 90u);
}

// Whether text holds each kind of byte that would steer a terminal if it reached one raw.
::testing::AssertionResult Hostile(const Bytes& bytes, std::size_t at, std::size_t width) {
  const Bytes text(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                   bytes.begin() + static_cast<std::ptrdiff_t>(at + width));
  const auto holds = [&](std::uint8_t byte) {
    return std::find(text.begin(), text.end(), byte) != text.end();
  };
  const bool high = std::any_of(text.begin(), text.end(), [](std::uint8_t b) { return b >= 0x80; });
  // 0x9B is asked for beside ESC because a terminal that honours 8-bit controls takes that single
  // byte as ESC followed by "[". Either line end will do; the other kinds must all be present.
  if (holds(0x1B) && holds(0x9B) && holds('\t') && (holds('\n') || holds('\r')) && high) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "lacks ESC, 0x9B, a tab, a line end or a high byte";
}

// The ship is one of a race's, as a host's game may have; the hull's name is for the tests
// that give a ship that hull.
TEST_F(DemoGameTest, OneShipAndOneHullCarryBytesThatWouldSteerATerminal) {
  const Bytes ships = File("ship.hst");
  const std::size_t ship = RecordStart(demo::kShipHostileName, 107);
  EXPECT_TRUE(Hostile(ships, ship + 45, 20));
  EXPECT_NE(Word(ships, ship + 2), 0);  // an owner
  EXPECT_TRUE(Hostile(File("hullspec.dat"), (demo::kHullHostileName - 1) * 60, 30));
  // No race's list names the hull, so the lists and the report show none of it.
  const Bytes lists = File("truehull.dat");
  for (std::size_t at = 0; at < lists.size(); at += 2) {
    EXPECT_NE(lists.at(at), demo::kHullHostileName) << "slot at byte " << at;
  }
}

TEST_F(DemoGameTest, RaceListsHoldKnownHullsAndEmptySlots) {
  const Bytes lists = File("truehull.dat");
  bool empty_slot = false;
  // A host's list has no high byte; the list screens' own fixtures carry them.
  for (std::size_t at = 0; at < lists.size(); at += 2) {
    EXPECT_LE(lists.at(at), 105) << "slot at byte " << at;
    EXPECT_EQ(lists.at(at + 1), 0) << "slot at byte " << at;
    empty_slot |= lists.at(at) == 0;
  }
  EXPECT_TRUE(empty_slot);
}

// A directory cannot be created beneath a regular file, whatever the user's rights, so the failure
// also occurs when the tests run as root.
TEST(DemoGameMaker, FailsWithOneLineWhenTheFolderCannotBeMade) {
  GameDir dir;
  dir.Write("blocker", Bytes{1});
  const MakerRun run = RunMaker(dir, "blocker/demo");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // This has to hold for the next check to mean anything: for an empty string find gives npos, and
  // size() - 1 wraps round to the same value.
  EXPECT_NE(run.err, "");
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

}  // namespace
}  // namespace tarnwick
