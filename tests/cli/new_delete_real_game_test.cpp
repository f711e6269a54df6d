// Ships and starbases made and removed on a copy of the real game: each record read back byte
// by byte, the references to a removed ship cleared in the same change, and undo giving every
// file back.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <map>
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
  EXPECT_EQ(Text(ships, b + 4, 3), "q7x") << "FL's rule, as set's: its case kept";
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
      {{"new", "ship", "--owner", "12", "--hull", "15", "--x", "1", "--y", "1"}, 2, "a race"},
      {{"new", "ship", "--owner", "1", "--hull", "15", "--at", "4", "--x", "1", "--y", "1"},
       2,
       "not both"},
      {{"new", "ship", "--owner", "1", "--hull", "15", "--x", "1"}, 2, "--x and --y together"},
      {{"new", "ship", "--owner", "1", "--hull", "15"}, 2, "new ship needs a place"},
      {{"new", "ship", "--owner", "1", "--hull", "15", "--y", "1"}, 2, "--x and --y together"},
      {{"new", "ship", "--owner", "1", "--hull", "106", "--x", "1", "--y", "1"},
       2,
       "a hull must be 1 to 105, not '106'"},
      {{"new", "ship", "--owner", "1", "--hull", "15", "--engine", "10", "--x", "1", "--y", "1"},
       3,
       "ET 10: refused"},
      {{"new", "ship", "--owner", "1", "--hull", "15", "--engine", "0", "--x", "1", "--y", "1"},
       3,
       "ET 0: refused; a ship's engine is 1 to 9"},
      {{"new", "ship", "--owner", "1", "--hull", "15", "--x", "1", "--y", "1", "ET", "0"},
       3,
       "ET 0: refused"},
      {{"new", "ship", "--owner", "1", "--hull", "15", "--at", "4"}, 5, "xyplan.dat"},
      {{"new", "ship", "--owner", "1", "--hull", "15", "--x", "1", "--y", "1", "CR", "x"},
       3,
       "CR x: refused"},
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
  const std::vector<std::string> made = {
      "new", "ship", "--owner", "1", "--hull", std::to_string(hull), "--x", "10", "--y", "20"};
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
  const CommandRun run =
      Run({"new", "ship", "--owner", "1", "--hull", "1", "--x", "1", "--y", "1"});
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
  // Its natives made Bovinoids, who give a new base no tech.
  ASSERT_EQ(Run({"set", "planet", std::to_string(owned), "NR", "2"}).status, 0);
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
  const CommandRun run = Run({"new", "ship", "--owner", "2", "--hull", "22", "--engine", "9", "--x",
                              "1770", "--y", "1794"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::size_t new_ship = RecordStart(std::stoi(run.out), kShip);
  const Bytes after = File("ship.hst");
  const struct {
    const char* field;
    std::size_t offset;
    std::size_t width;
  } compared[] = {
      {"owner", 2, 2},         {"engine", 17, 2}, {"hull", 19, 2},
      {"fighter bays", 25, 2}, {"place", 13, 4},  {"mission", 33, 2},
      {"enemy", 35, 2},        {"tow", 37, 2},    {"damage", 39, 2},
      {"crew", 41, 2},         {"name", 45, 20},  {"unload and transfer orders", 75, 28},
      {"intercept", 103, 2},
  };
  for (const auto& field : compared) {
    EXPECT_EQ(Text(after, new_ship + field.offset, field.width),
              Text(before, old_ship + field.offset, field.width))
        << field.field;
  }
}

// A starbase builds a carrier with its hull's bays, and names it with a code of its own form.
TEST_F(NewDeleteRealGame, ANewShipHasItsHullsBaysAndACodeOfTheHostsForm) {
  constexpr int kCarrier = 19;
  const std::int32_t bays = Word(File("hullspec.dat"), (kCarrier - 1) * 60 + 52);
  ASSERT_EQ(bays, 6) << "hullspec.dat's hull 19 is a carrier of 6 bays";
  const CommandRun made = Run({"new", "ship", "--owner", "2", "--hull", std::to_string(kCarrier),
                               "--x", "10", "--y", "20"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(Word(File("ship.hst"), RecordStart(std::stoi(made.out), kShip) + 25), bays);

  // The host's own codes in the real game are of this form: 3U5, 9S0.
  const auto hosts_form = [](const std::string& code) {
    return code.size() == 3 && std::isdigit(static_cast<unsigned char>(code[0])) &&
           std::isupper(static_cast<unsigned char>(code[1])) &&
           std::isdigit(static_cast<unsigned char>(code[2]));
  };
  ASSERT_TRUE(hosts_form(Text(File("ship.hst"), RecordStart(197, kShip) + 4, 3)));
  for (int draw = 0; draw < 20; ++draw) {
    const CommandRun dry =
        Run({"new", "ship", "--owner", "2", "--hull", "15", "--x", "10", "--y", "20", "--dry-run"});
    ASSERT_EQ(dry.status, 0) << dry.err;
    const std::string before_code = "\tFL\t   \t";
    const std::size_t at = dry.out.find(before_code);
    ASSERT_NE(at, std::string::npos) << dry.out;
    const std::string code = dry.out.substr(at + before_code.size(), 3);
    EXPECT_TRUE(hosts_form(code)) << code;
  }
}

// A demo game made its empty records with 0 in their number: a record made there holds its
// own number after, and undo gives the 0 back.
TEST_F(NewDeleteRealGame, ARecordMadeHoldsItsOwnNumber) {
  Bytes ships = File("ship.hst");
  const int ship = FirstEmpty(ships);
  PutLittleEndian(ships, RecordStart(ship, kShip), 0, 2);
  dir_.Write("ship.hst", ships);
  constexpr int kPlanet92 = 92;  // owned, no base
  Bytes bases = File("bdata.hst");
  PutLittleEndian(bases, RecordStart(kPlanet92, kBase), 0, 2);
  dir_.Write("bdata.hst", bases);
  const auto before = HostFiles();

  const CommandRun made_ship =
      Run({"new", "ship", "--owner", "2", "--hull", "15", "--x", "10", "--y", "20"});
  ASSERT_EQ(made_ship.status, 0) << made_ship.err;
  ASSERT_EQ(made_ship.out, std::to_string(ship) + "\n");
  const CommandRun made_base = Run({"new", "starbase", std::to_string(kPlanet92)});
  ASSERT_EQ(made_base.status, 0) << made_base.err;
  EXPECT_EQ(Word(File("ship.hst"), RecordStart(ship, kShip)), ship);
  EXPECT_EQ(Word(File("bdata.hst"), RecordStart(kPlanet92, kBase)), kPlanet92);
  UndoAll(2);
  EXPECT_EQ(HostFiles(), before);
}

struct WordIn {
  const char* file;
  int record;
  std::size_t offset;
  std::int32_t value;
};

// Ship 197 is removed with an order of another record aimed at it, set up by set first: every
// such order goes with it in the one change, and is told.
TEST_F(NewDeleteRealGame, EveryOrderAimedAtADeletedShipGoesWithIt) {
  const struct {
    const char* order;
    std::vector<std::vector<std::string>> setup;
    std::vector<WordIn> after;  // besides ship 197 emptied
    std::string told;
    std::string listed;  // a line of the dry run's beside the removed ship's
  } cases[] = {
      {"tow",
       {{"set", "ship", "158", "mission", "7", "tow", "197"}},
       {{"ship.hst", 158, 33, 0}, {"ship.hst", 158, 37, 0}},
       "tarnwick: ship 158's tow names ship 197: it becomes 0\n"
       "tarnwick: ship 158's mission 7 aimed at ship 197: it becomes 0\n",
       "ship\t158\tmission\t7\t0\n"},
      {"intercept",
       {{"set", "ship", "303", "mission", "8", "intercept", "197"}},
       {{"ship.hst", 303, 33, 0}, {"ship.hst", 303, 103, 0}},
       "tarnwick: ship 303's intercept names ship 197: it becomes 0\n"
       "tarnwick: ship 303's mission 8 aimed at ship 197: it becomes 0\n",
       "ship\t303\tintercept\t197\t0\n"},
      {"a tow left from an earlier mission",
       {{"set", "ship", "158", "mission", "1", "tow", "197"}},
       {{"ship.hst", 158, 33, 1}, {"ship.hst", 158, 37, 0}},
       "tarnwick: ship 158's tow names ship 197: it becomes 0\n",
       "ship\t158\ttow\t197\t0\n"},
      {"transfer",
       {{"set", "ship", "158", "FU", "100", "CO", "0", "transfer_target", "197",
         "transfer_neutronium", "30", "transfer_colonists", "7"}},
       {{"ship.hst", 158, 65, 130},
        {"ship.hst", 158, 43, 7},
        {"ship.hst", 158, 89, 0},
        {"ship.hst", 158, 97, 0},
        {"ship.hst", 158, 101, 0}},
       "tarnwick: ship 158's transfer_target names ship 197: it becomes 0\n"
       "tarnwick: ship 158's transfer_neutronium of 30 for ship 197 goes back to its FU: 100 "
       "becomes 130\n"
       "tarnwick: ship 158's transfer_colonists of 7 for ship 197 goes back to its CO: 0 becomes "
       "7\n",
       "ship\t158\tFU\t100\t130\n"},
      {"shipyard",
       {{"set", "starbase", "105", "shipyard_ship", "197", "shipyard_action", "2"}},
       {{"bdata.hst", 105, 136, 0}, {"bdata.hst", 105, 138, 0}},
       "tarnwick: starbase 105's shipyard_ship names ship 197: it becomes 0\n"
       "tarnwick: starbase 105's shipyard_action 2 aimed at ship 197: it becomes 0\n",
       "starbase\t105\tshipyard_action\t2\t0\n"},
  };
  const auto real = HostFiles();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    for (const auto& command : c.setup) ASSERT_EQ(Run(command).status, 0);
    const auto before = HostFiles();
    std::map<std::string, Bytes> expected = before;
    const std::size_t removed = RecordStart(197, kShip);
    std::fill(expected["ship.hst"].begin() + static_cast<std::ptrdiff_t>(removed + 2),
              expected["ship.hst"].begin() + static_cast<std::ptrdiff_t>(removed + kShip), 0);
    for (const WordIn& word : c.after) {
      const int size = std::string(word.file) == "ship.hst" ? kShip : kBase;
      PutLittleEndian(expected[word.file], RecordStart(word.record, size) + word.offset, word.value,
                      2);
    }

    const CommandRun dry = Run({"delete", "ship", "197", "--dry-run"});
    ASSERT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.err, c.told);
    EXPECT_NE(dry.out.find(c.listed), std::string::npos) << dry.out;
    EXPECT_EQ(HostFiles(), before);
    const CommandRun run = Run({"delete", "ship", "197"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, c.told);
    EXPECT_EQ(HostFiles(), expected);
    UndoAll(1);
    EXPECT_EQ(HostFiles(), before) << "undone byte for byte";
    UndoAll(static_cast<int>(c.setup.size()));
    ASSERT_EQ(HostFiles(), real);
  }
}

TEST_F(NewDeleteRealGame, CargoThatItsHoldCannotTakeBackKeepsTheShip) {
  ASSERT_EQ(Run({"set", "ship", "158", "FU", "32760", "transfer_target", "197",
                 "transfer_neutronium", "30"})
                .status,
            0);
  const auto before = HostFiles();
  const CommandRun run = Run({"delete", "ship", "197"});
  EXPECT_EQ(run.status, 3);
  EXPECT_NE(run.err.find("ship 158's transfer_neutronium of 30 for ship 197 goes back to its FU: "
                         "refused"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(HostFiles(), before);
}

// Planet 92 is owned, has 123,264 clans of natives and no base; its natives are made each race
// in turn.
TEST_F(NewDeleteRealGame, ANewStarbaseTakesItsNativesTechAndCarriesOutTheBuildOrder) {
  constexpr std::size_t kEngineTech = 8, kHullTech = 10, kBeamTech = 12, kTorpedoTech = 14;
  const struct {
    const char* natives;
    std::vector<std::string> planet;
    std::size_t gift;  // 0 for none
  } cases[] = {
      {"Humanoid", {"NR", "1"}, kHullTech},
      {"Amphibian", {"NR", "5"}, kBeamTech},
      {"Ghipsoldal", {"NR", "8"}, kEngineTech},
      {"Siliconoid", {"NR", "9"}, kTorpedoTech},
      {"Bovinoid", {"NR", "2"}, 0},
      {"Humanoid gone", {"NR", "1", "NC", "0"}, 0},
  };
  constexpr int kPlanet92 = 92;
  const auto real = HostFiles();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.natives);
    std::vector<std::string> setup = {"set", "planet", "92", "build_base", "1"};
    setup.insert(setup.end(), c.planet.begin(), c.planet.end());
    ASSERT_EQ(Run(setup).status, 0);
    const auto before = HostFiles();
    const CommandRun made = Run({"new", "starbase", std::to_string(kPlanet92)});
    ASSERT_EQ(made.status, 0) << made.err;
    const Bytes base = File("bdata.hst");
    for (const std::size_t tech : {kEngineTech, kHullTech, kBeamTech, kTorpedoTech}) {
      EXPECT_EQ(Word(base, RecordStart(kPlanet92, kBase) + tech), tech == c.gift ? 10 : 1)
          << "tech at " << tech;
    }
    EXPECT_EQ(Word(File("pdata.hst"), RecordStart(kPlanet92, kPlanet) + 83), 0)
        << "the order to build a base is carried out";
    const std::string log = Run({"log", "-n", "1"}).out;
    EXPECT_NE(log.find("\tnew starbase 92: "), std::string::npos) << log;
    UndoAll(1);
    EXPECT_EQ(HostFiles(), before);
    UndoAll(1);
    ASSERT_EQ(HostFiles(), real);
  }
}

}  // namespace
}  // namespace tarnwick
