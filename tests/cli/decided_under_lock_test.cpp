// Changes that decide from the records' bytes (new's free record, whether a base is there,
// which ships name one that delete removes, which of apply's values differ from the game's)
// decide under the journal's lock: a second change
// that waits for the lock while the first holds it finds what the first wrote. The first is
// held at the call that took the lock, the second at its first try for it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "command_run.h"
#include "game_dir.h"
#include "host_records.h"
#include "journal_lines.h"
#include "small_game.h"
#include "spec_records.h"
#include "stopped_command.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::PutLittleEndian;
using testing::ReadSignedWord;
using testing::RecordStart;
using testing::StoppedCommand;

constexpr int kShip = 107;
constexpr int kPlanet = 85;
constexpr int kBase = 156;

class DecidedUnderLock : public testing::StraceTest<> {
 protected:
  void SetUp() override {
    StraceTest::SetUp();
    if (IsSkipped()) return;
    testing::WriteSmallGame(dir_, 100, 200, 100);
    // A hull whose crew and fuel the ship's fields take.
    dir_.Write("hullspec.dat", testing::HullSpecRecords({{0, 0, 0, 10, 50, 100, 1}}));
  }

  CommandRun Run(const std::vector<std::string>& words) const {
    return testing::RunCommand(TARNWICK_BINARY, words, dir_.Path());
  }

  // first holds the journal's lock while second comes to it and finds it held; then first
  // goes on to its end, and second after it.
  std::pair<CommandRun, CommandRun> SecondWaitsForFirst(const std::vector<std::string>& first,
                                                        const std::vector<std::string>& second) {
    StoppedCommand holding(*strace_, TARNWICK_BINARY, dir_.Path(), "flock", 1, first);
    EXPECT_TRUE(holding.Stopped()) << testing::Typed(first) << "never took the lock";
    StoppedCommand waiting(*strace_, TARNWICK_BINARY, dir_.Path(), "flock", 1, second);
    EXPECT_TRUE(waiting.Stopped()) << testing::Typed(second) << "never came to the lock";
    CommandRun first_run = holding.Finish();
    return {std::move(first_run), waiting.Finish()};
  }

  void SetWord(const std::string& file, int record, int size, std::size_t offset, int value) {
    Bytes bytes = dir_.Read(file);
    PutLittleEndian(bytes, RecordStart(record, size) + offset, static_cast<std::uint32_t>(value),
                    2);
    dir_.Write(file, bytes);
  }

  testing::GameDir dir_;
};

TEST_F(DecidedUnderLock, TwoShipsMadeAtOnceTakeTwoRecords) {
  const Bytes before = dir_.Read("ship.hst");
  const std::vector<std::string> made = {"new", "ship", "--owner", "1",   "--hull",
                                         "1",   "--x",  "1",       "--y", "1"};
  const auto [first, second] = SecondWaitsForFirst(made, made);
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(first.out, "1\n");
  EXPECT_EQ(second.out, "2\n") << "the second found the first's record taken";
  const Bytes ships = dir_.Read("ship.hst");
  for (const int ship : {1, 2}) {
    EXPECT_EQ(ReadSignedWord(ships, RecordStart(ship, kShip) + 2), 1) << "ship " << ship;
  }
  ASSERT_EQ(Run({"undo"}).status, 0);
  ASSERT_EQ(Run({"undo", "1"}).status, 0);
  EXPECT_EQ(dir_.Read("ship.hst"), before) << "each change undoes its own ship alone";
}

TEST_F(DecidedUnderLock, OfTwoBasesMadeAtOnceOnOnePlanetTheSecondIsRefused) {
  SetWord("pdata.hst", 92, kPlanet, 0, 3);
  const auto [first, second] =
      SecondWaitsForFirst({"new", "starbase", "92", "DE", "20"}, {"new", "starbase", "92"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, "92\n");
  EXPECT_EQ(second.status, 3) << second.err;
  EXPECT_EQ(second.err, "tarnwick: planet 92 already has a starbase\n");
  EXPECT_EQ(second.out, "");
  const Bytes bases = dir_.Read("bdata.hst");
  EXPECT_EQ(ReadSignedWord(bases, RecordStart(92, kBase) + 2), 3);
  EXPECT_EQ(ReadSignedWord(bases, RecordStart(92, kBase) + 4), 20) << "the first base's defence";
  int commits = 0;
  EXPECT_TRUE(testing::WholeJournal(testing::TextOf(dir_.Read("tarnwick.log")), commits));
  EXPECT_EQ(commits, 1);
}

TEST_F(DecidedUnderLock, ATowSetWhileADeleteWaitsIsCleared) {
  for (const int ship : {158, 197}) SetWord("ship.hst", ship, kShip, 2, 4);
  const auto [tow, removed] =
      SecondWaitsForFirst({"set", "ship", "158", "tow", "197"}, {"delete", "ship", "197"});
  ASSERT_EQ(tow.status, 0) << tow.err;
  ASSERT_EQ(removed.status, 0) << removed.err;
  EXPECT_EQ(removed.err, "tarnwick: ship 158's tow names ship 197: it becomes 0\n");
  const Bytes ships = dir_.Read("ship.hst");
  EXPECT_EQ(ReadSignedWord(ships, RecordStart(197, kShip) + 2), 0) << "ship 197 deleted";
  EXPECT_EQ(ReadSignedWord(ships, RecordStart(158, kShip) + 37), 0) << "ship 158's tow";
}

// The order lies in another file than the ship: bdata.hst is read under the lock too.
TEST_F(DecidedUnderLock, AShipyardOrderSetWhileADeleteWaitsIsCleared) {
  SetWord("ship.hst", 197, kShip, 2, 4);
  SetWord("bdata.hst", 5, kBase, 2, 4);
  const auto [order, removed] =
      SecondWaitsForFirst({"set", "starbase", "5", "shipyard_ship", "197", "shipyard_action", "1"},
                          {"delete", "ship", "197"});
  ASSERT_EQ(order.status, 0) << order.err;
  ASSERT_EQ(removed.status, 0) << removed.err;
  EXPECT_EQ(removed.err,
            "tarnwick: starbase 5's shipyard_ship names ship 197: it becomes 0\n"
            "tarnwick: starbase 5's shipyard_action 1 aimed at ship 197: it becomes 0\n");
  const Bytes bases = dir_.Read("bdata.hst");
  EXPECT_EQ(ReadSignedWord(bases, RecordStart(5, kBase) + 136), 0);
  EXPECT_EQ(ReadSignedWord(bases, RecordStart(5, kBase) + 138), 0);
}

// The planet's natives are read under the lock: a base made while they change takes the
// tech of those it finds.
TEST_F(DecidedUnderLock, ABaseTakesTheTechOfTheNativesItFindsUnderTheLock) {
  SetWord("pdata.hst", 92, kPlanet, 0, 3);
  SetWord("pdata.hst", 92, kPlanet, 75, 1000);  // natives' clans
  const auto [natives, made] =
      SecondWaitsForFirst({"set", "planet", "92", "NR", "5"}, {"new", "starbase", "92"});
  ASSERT_EQ(natives.status, 0) << natives.err;
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(ReadSignedWord(dir_.Read("bdata.hst"), RecordStart(92, kBase) + 12), 10)
      << "Amphibians' beam tech";
}

TEST_F(DecidedUnderLock, ApplyComparesWithTheValuesASetWroteWhileItWaited) {
  // The input gives fuel as the file holds it and crew anew; a set of both comes first.
  SetWord("ship.hst", 158, kShip, 2, 4);
  SetWord("ship.hst", 158, kShip, 65, 10);
  SetWord("ship.hst", 158, kShip, 41, 10);
  const std::string input = R"({"kind":"ship","number":158,"FU":10,"CR":50})";
  dir_.Write("edited", Bytes(input.begin(), input.end()));
  const auto [set, applied] =
      SecondWaitsForFirst({"set", "ship", "158", "FU", "77", "CR", "77"}, {"apply", "edited"});
  ASSERT_EQ(set.status, 0) << set.err;
  ASSERT_EQ(applied.status, 0) << applied.err;
  // Whole, after the set: both of the input's values, as if apply had come second.
  const Bytes ships = dir_.Read("ship.hst");
  EXPECT_EQ(ReadSignedWord(ships, RecordStart(158, kShip) + 65), 10) << "fuel";
  EXPECT_EQ(ReadSignedWord(ships, RecordStart(158, kShip) + 41), 50) << "crew";
  ASSERT_EQ(Run({"undo"}).status, 0);
  const Bytes undone = dir_.Read("ship.hst");
  EXPECT_EQ(ReadSignedWord(undone, RecordStart(158, kShip) + 65), 77) << "the set's fuel back";
}

}  // namespace
}  // namespace tarnwick
