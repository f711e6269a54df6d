// Ships and starbases made and removed on a copy of the real game: each record read back byte
// by byte, the references to a removed ship cleared in the same change, and undo giving every
// file back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"
#include "host_records.h"
#include "real_game_command_test.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::PutLittleEndian;
using testing::RecordStart;

constexpr int kShip = 107;
constexpr int kPlanet = 85;
constexpr int kBase = 156;
constexpr int kRecords = 500;

std::int32_t Word(const Bytes& bytes, std::size_t at) {
  return testing::ReadSignedWord(bytes, at);
}

std::string Text(const Bytes& bytes, std::size_t at, std::size_t length) {
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
}

// A record's bytes from its number on: all 0 in an empty one.
bool EmptyPastItsNumber(const Bytes& file, int record, int size) {
  const std::size_t start = RecordStart(record, size);
  for (std::size_t at = start + 2; at < start + static_cast<std::size_t>(size); ++at) {
    if (file[at] != 0) return false;
  }
  return Word(file, start) == record;
}

int FirstEmpty(const Bytes& ships) {
  int ship = 1;
  while (Word(ships, RecordStart(ship, kShip) + 2) != 0) ++ship;
  return ship;
}

// xyplan.dat, which the real game's folder lacks: planet n at (1000 + n, 2000 + n).
Bytes PlanetPlaces() {
  Bytes places(kRecords * 6);
  for (int planet = 1; planet <= kRecords; ++planet) {
    PutLittleEndian(places, static_cast<std::size_t>(planet - 1) * 6, 1000 + planet, 2);
    PutLittleEndian(places, static_cast<std::size_t>(planet - 1) * 6 + 2, 2000 + planet, 2);
  }
  return places;
}

class NewDeleteRealGame : public testing::RealGameCommandTest {
 protected:
  Bytes File(const std::string& name) const { return dir_.Read(name); }
  std::map<std::string, Bytes> HostFiles() const {
    return {{"ship.hst", File("ship.hst")},
            {"bdata.hst", File("bdata.hst")},
            {"pdata.hst", File("pdata.hst")}};
  }
  void UndoAll(int changes) const {
    for (int i = 0; i < changes; ++i) ASSERT_EQ(Run({"undo"}).status, 0);
  }
};

struct WordAt {
  const char* field;
  std::size_t offset;
  std::int32_t value;
};

TEST_F(NewDeleteRealGame, NewShipFillsTheFirstEmptyRecordAtAPlaceOrAPlanet) {
  dir_.Write("xyplan.dat", PlanetPlaces());
  const auto before = HostFiles();
  const int first = FirstEmpty(before.at("ship.hst"));

  const CommandRun at_place = Run(
      {"new", "ship", "--owner", "3", "--hull", "15", "--x", "1500", "--y", "1700", "warp", "4"});
  ASSERT_EQ(at_place.status, 0) << at_place.err;
  EXPECT_EQ(at_place.out, std::to_string(first) + "\n");
  const CommandRun at_planet = Run({"new", "ship", "--owner", "B", "--hull", "1", "--engine", "5",
                                    "--at", "4", "name", "Relief", "FL", "q7x"});
  ASSERT_EQ(at_planet.status, 0) << at_planet.err;
  const Bytes ships = File("ship.hst");
  // The second took the next empty record after the first.
  int next = first + 1;
  while (Word(before.at("ship.hst"), RecordStart(next, kShip) + 2) != 0) ++next;
  EXPECT_EQ(at_planet.out, std::to_string(next) + "\n");

  const std::size_t a = RecordStart(first, kShip);
  const std::size_t b = RecordStart(next, kShip);
  // hullspec.dat: hull 15 a small freighter of crew 2, hull 1 an outrider of crew 180.
  const WordAt expected_a[] = {{"number", 0, first}, {"owner", 2, 3}, {"warp", 7, 4},
                               {"x", 13, 1500},      {"y", 15, 1700}, {"engine", 17, 1},
                               {"hull", 19, 15},     {"crew", 41, 2}};
  const WordAt expected_b[] = {{"number", 0, next}, {"owner", 2, 11},  {"x", 13, 1004},
                               {"y", 15, 2004},     {"engine", 17, 5}, {"hull", 19, 1},
                               {"crew", 41, 180}};
  std::vector<bool> checked(kShip);
  for (const WordAt& word : expected_a) {
    EXPECT_EQ(Word(ships, a + word.offset), word.value) << word.field;
    checked[word.offset] = checked[word.offset + 1] = true;
  }
  for (const WordAt& word : expected_b) {
    EXPECT_EQ(Word(ships, b + word.offset), word.value) << word.field;
  }
  EXPECT_EQ(Text(ships, a + 45, 20), "SMALL DEEP SPACE FRE");
  EXPECT_EQ(Text(ships, b + 45, 20), "Relief              ");
  EXPECT_EQ(Text(ships, b + 4, 3), "Q7X") << "FL's rule, as set's";
  // A friendly code of three printable characters the host takes, no blank among them.
  for (std::size_t at = a + 4; at < a + 7; ++at) {
    EXPECT_GT(ships[at], ' ');
    EXPECT_LE(ships[at], '~');
  }
  for (std::size_t at = 4; at < 7; ++at) checked[at] = true;
  for (std::size_t at = 45; at < 65; ++at) checked[at] = true;
  for (std::size_t at = 0; at < kShip; ++at) {
    if (!checked[at]) {
      EXPECT_EQ(ships[a + at], 0) << "byte " << at << " of the new ship";
    }
  }

  const std::string log = Run({"log"}).out;
  EXPECT_NE(log.find("\tnew ship " + std::to_string(first) + ": "), std::string::npos) << log;
  UndoAll(2);
  EXPECT_EQ(HostFiles(), before) << "undo gives every byte back";
}

TEST_F(NewDeleteRealGame, NewShipRehearsesAndRefuses) {
  const auto before = HostFiles();
  const CommandRun dry =
      Run({"new", "ship", "--owner", "3", "--hull", "15", "--x", "1", "--y", "2", "--dry-run"});
  ASSERT_EQ(dry.status, 0) << dry.err;
  EXPECT_NE(dry.out.find("\tST\t0\t15\n"), std::string::npos) << dry.out;
  EXPECT_NE(dry.out.find("fields would change\n"), std::string::npos) << dry.out;
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {{"new", "ship", "--hull", "15"}, 2, "new ship needs --owner and --hull"},
      {{"new", "ship", "--owner", "12", "--hull", "15"}, 2, "a race"},
      {{"new", "ship", "--owner", "1", "--hull", "15", "--at", "4", "--x", "1", "--y", "1"},
       2,
       "not both"},
      {{"new", "ship", "--owner", "1", "--hull", "15", "--x", "1"}, 2, "--x and --y together"},
      {{"new", "ship", "--owner", "1", "--hull", "106"}, 2, "a hull must be 1 to 105, not '106'"},
      {{"new", "ship", "--owner", "1", "--hull", "15", "--engine", "10"}, 3, "ET 10: refused"},
      {{"new", "ship", "--owner", "1", "--hull", "15", "--at", "4"}, 5, "xyplan.dat"},
      {{"new", "ship", "--owner", "1", "--hull", "15", "CR", "x"}, 3, "CR x: refused"},
      {{"new", "frigate"}, 2, "not 'frigate'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const CommandRun run = Run(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  EXPECT_EQ(HostFiles(), before);
  EXPECT_FALSE(dir_.Exists("tarnwick.log"));
}

// Race 1's list of hulls in truehull.dat does not hold every hull: one outside it is made
// with a warning, or refused under --strict.
TEST_F(NewDeleteRealGame, AHullOutsideTheOwnersListWarnsOrIsRefusedUnderStrict) {
  const Bytes lists = File("truehull.dat");
  int hull = 1;
  auto listed = [&](int number) {
    for (int slot = 0; slot < 20; ++slot) {
      if (Word(lists, static_cast<std::size_t>(slot) * 2) == number) return true;
    }
    return false;
  };
  while (listed(hull)) ++hull;
  const auto before = HostFiles();
  const std::vector<std::string> made = {"new", "ship",   "--owner",
                                         "1",   "--hull", std::to_string(hull)};
  std::vector<std::string> strict = made;
  strict.push_back("--strict");
  const CommandRun refused = Run(strict);
  EXPECT_EQ(refused.status, 3);
  EXPECT_NE(refused.err.find("(--strict)"), std::string::npos) << refused.err;
  EXPECT_EQ(HostFiles(), before);
  const CommandRun warned = Run(made);
  EXPECT_EQ(warned.status, 0) << warned.err;
  EXPECT_NE(warned.err.find("warning"), std::string::npos) << warned.err;
}

TEST_F(NewDeleteRealGame, AFullShipFileIsARunTimeErrorWithNothingWritten) {
  Bytes ships = File("ship.hst");
  for (int ship = 1; ship <= kRecords; ++ship) {
    if (Word(ships, RecordStart(ship, kShip) + 2) == 0) {
      PutLittleEndian(ships, RecordStart(ship, kShip) + 2, 1, 2);
    }
  }
  dir_.Write("ship.hst", ships);
  const auto before = testing::FilesIn(dir_.Path());
  const CommandRun run = Run({"new", "ship", "--owner", "1", "--hull", "1"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("ship.hst has no free record"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(testing::FilesIn(dir_.Path()), before);
}

TEST_F(NewDeleteRealGame, DeletedShipsTakeTheTowsAndInterceptsOfThemAlongAndUndoTogether) {
  // Ships 158, 197, 219 and 303 are the real game's; 158 tows 197 and intercepts 219, 303
  // intercepts 197.
  ASSERT_EQ(Run({"set", "ship", "158", "tow", "197", "intercept", "219"}).status, 0);
  ASSERT_EQ(Run({"set", "ship", "303", "intercept", "197"}).status, 0);
  const auto before = HostFiles();

  const CommandRun run = Run({"delete", "ship", "197,219"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "tarnwick: ship 158's tow names ship 197: it becomes 0\n"
            "tarnwick: ship 158's intercept names ship 219: it becomes 0\n"
            "tarnwick: ship 303's intercept names ship 197: it becomes 0\n");
  const Bytes ships = File("ship.hst");
  EXPECT_TRUE(EmptyPastItsNumber(ships, 197, kShip));
  EXPECT_TRUE(EmptyPastItsNumber(ships, 219, kShip));
  EXPECT_EQ(Word(ships, RecordStart(158, kShip) + 37), 0);
  EXPECT_EQ(Word(ships, RecordStart(158, kShip) + 103), 0);
  EXPECT_EQ(Word(ships, RecordStart(303, kShip) + 103), 0);
  // Every other byte as it was.
  Bytes expected = before.at("ship.hst");
  for (const int ship : {197, 219}) {
    const std::size_t start = RecordStart(ship, kShip);
    std::fill(expected.begin() + static_cast<std::ptrdiff_t>(start + 2),
              expected.begin() + static_cast<std::ptrdiff_t>(start + kShip), 0);
  }
  PutLittleEndian(expected, RecordStart(158, kShip) + 37, 0, 2);
  PutLittleEndian(expected, RecordStart(158, kShip) + 103, 0, 2);
  PutLittleEndian(expected, RecordStart(303, kShip) + 103, 0, 2);
  EXPECT_EQ(ships, expected);

  const std::string log = Run({"log", "-n", "1"}).out;
  EXPECT_NE(log.find("\tdeleted ships 197, 219: "), std::string::npos) << log;
  UndoAll(1);
  EXPECT_EQ(HostFiles(), before) << "the references come back with the ships";

  const CommandRun none = Run({"delete", "ship", "1"});
  EXPECT_EQ(none.status, 3);
  EXPECT_NE(none.err.find("ship 1 holds none to delete"), std::string::npos) << none.err;
}

TEST_F(NewDeleteRealGame, DeleteTakesWhereAndRehearses) {
  const auto before = HostFiles();
  const CommandRun dry = Run({"delete", "ship", "all", "--where", "ST=16", "--dry-run"});
  ASSERT_EQ(dry.status, 0) << dry.err;
  for (const char* ship : {"219", "303", "339", "445"}) {
    EXPECT_NE(dry.out.find(std::string("ship\t") + ship + "\tST\t16\t0\n"), std::string::npos)
        << ship;
  }
  EXPECT_EQ(dry.out.find("\tST\t22\t0\n"), std::string::npos) << "ship 197's hull is not 16";
  EXPECT_EQ(HostFiles(), before);
}

TEST_F(NewDeleteRealGame, StarbasesAreMadeOnOwnedPlanetsWithoutOneAndRemoved) {
  const Bytes planets = File("pdata.hst");
  const Bytes bases = File("bdata.hst");
  int owned = 1;  // an owned planet without a base
  while (Word(planets, RecordStart(owned, kPlanet)) == 0 ||
         Word(bases, RecordStart(owned, kBase) + 2) != 0) {
    ++owned;
  }
  int unowned = 1;
  while (Word(planets, RecordStart(unowned, kPlanet)) != 0) ++unowned;
  const auto before = HostFiles();

  const CommandRun made = Run({"new", "starbase", std::to_string(owned), "DE", "20"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(made.out, std::to_string(owned) + "\n");
  const Bytes after = File("bdata.hst");
  const std::size_t s = RecordStart(owned, kBase);
  const WordAt expected[] = {
      {"number", 0, owned},   {"owner", 2, Word(planets, RecordStart(owned, kPlanet))},
      {"defence", 4, 20},     {"engine tech", 8, 1},
      {"hull tech", 10, 1},   {"beam tech", 12, 1},
      {"torpedo tech", 14, 1}};
  std::vector<bool> checked(kBase);
  for (const WordAt& word : expected) {
    EXPECT_EQ(Word(after, s + word.offset), word.value) << word.field;
    checked[word.offset] = checked[word.offset + 1] = true;
  }
  for (std::size_t at = 0; at < kBase; ++at) {
    if (!checked[at]) {
      EXPECT_EQ(after[s + at], 0) << "byte " << at << " of the new base";
    }
  }

  const struct {
    std::string planet;
    std::string message;
  } refusals[] = {{std::to_string(owned), "already has a starbase"},
                  {std::to_string(unowned), "is unowned"}};
  for (const auto& refusal : refusals) {
    const CommandRun run = Run({"new", "starbase", refusal.planet});
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("planet " + refusal.planet + " " + refusal.message), std::string::npos)
        << run.err;
  }

  // The real game's base at planet 105, and the one just made.
  const CommandRun removed = Run({"delete", "starbase", "105," + std::to_string(owned)});
  ASSERT_EQ(removed.status, 0) << removed.err;
  EXPECT_EQ(removed.err, "") << "an empty base is held to no limits";
  EXPECT_TRUE(EmptyPastItsNumber(File("bdata.hst"), 105, kBase));
  EXPECT_TRUE(EmptyPastItsNumber(File("bdata.hst"), owned, kBase));
  const std::string log = Run({"log"}).out;
  EXPECT_NE(log.find("\tnew starbase " + std::to_string(owned) + ": "), std::string::npos) << log;
  EXPECT_NE(log.find("\tdeleted starbases "), std::string::npos) << log;
  UndoAll(2);
  EXPECT_EQ(HostFiles(), before);
}

// What the host makes of a new ship: its bytes match a ship of the same hull already in the
// game, in every field that tells what the ship is rather than what befell it or what its
// owner ordered (cargo, weapons fitted, friendly code, place, orders).
TEST_F(NewDeleteRealGame, ANewShipMatchesAShipOfItsHullInTheGame) {
  const Bytes before = File("ship.hst");
  constexpr int kLizard = 197;  // owner 2, hull 22, engine 9, full crew, the hull's name
  const std::size_t old_ship = RecordStart(kLizard, kShip);
  const CommandRun run = Run({"new", "ship", "--owner", "2", "--hull", "22", "--engine", "9"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::size_t new_ship = RecordStart(std::stoi(run.out), kShip);
  const Bytes after = File("ship.hst");
  const struct {
    const char* field;
    std::size_t offset;
    std::size_t width;
  } compared[] = {
      {"owner", 2, 2},       {"engine", 17, 2},
      {"hull", 19, 2},       {"mission", 33, 2},
      {"enemy", 35, 2},      {"tow", 37, 2},
      {"damage", 39, 2},     {"crew", 41, 2},
      {"name", 45, 20},      {"unload and transfer orders", 75, 28},
      {"intercept", 103, 2},
  };
  for (const auto& field : compared) {
    EXPECT_EQ(Text(after, new_ship + field.offset, field.width),
              Text(before, old_ship + field.offset, field.width))
        << field.field;
  }
}

}  // namespace
}  // namespace tarnwick
