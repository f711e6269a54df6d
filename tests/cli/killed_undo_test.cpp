// An undo killed at each of its writes and flushes, made exact by strace's fault injection:
// running undo again finishes it, byte for byte, and the journal replayed over the files from
// before the change agrees with them. Until then no other change may come after it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"
#include "journal_lines.h"
#include "journal_replay.h"
#include "strace_command_test.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using testing::CallSlice;
using testing::CommandRun;
using testing::GameDir;
using testing::GameFiles;
using testing::TextOf;

constexpr int kKilled = 128 + 9;
// Every call by which an undo reaches the disk: the journal's write, the game file's
// positioned writes, the flushes of both.
const std::vector<std::string> kCalls = {"write", "pwrite64", "fdatasync"};
const std::string kTraced = "write,pwrite64,fdatasync";

struct KillCase {
  std::string name;
  std::vector<std::string> change;  // the change undone
  std::vector<std::string> again;   // what finishes the undo
  int fields;                       // the positioned writes the undo makes, at the least
  // The positioned writes killed in this case; an undo of every planet is cut into slices.
  // The other calls are killed in the first slice.
  CallSlice killed{};

  // The journal's write and flush and the game file's flush, then the fields.
  int LeastKills() const { return (killed.first == 1 ? 3 : 0) + killed.Count(fields); }
};
void PrintTo(const KillCase& c, std::ostream* out) {
  *out << c.name;
}

class KilledUndo : public testing::StraceCommandTest<::testing::TestWithParam<KillCase>> {
 protected:
  CommandRun UndoKilledAt(const GameDir& dir, const std::string& call, int count) const {
    return RunInjected(dir, call + ":signal=KILL:when=" + std::to_string(count), {"undo"},
                       {"-e", "trace=" + kTraced});
  }
};

TEST_P(KilledUndo, IsFinishedByTheNextUndo) {
  const GameDir dir;
  ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir.Path()).status, 0);
  const GameFiles original = testing::GameFilesIn(dir);
  ASSERT_EQ(Run(dir, GetParam().change).status, 0);
  const GameFiles changed = testing::GameFilesIn(dir);
  const std::string journal = TextOf(dir.Read("tarnwick.log"));
  const KillCase& c = GetParam();
  int killed = 0;
  for (const std::string& call : kCalls) {
    const bool write = call == "pwrite64";
    if (!write && c.killed.first != 1) continue;
    for (int count = write ? c.killed.first : 1; !write || c.killed.Holds(count); ++count) {
      SCOPED_TRACE("killed at " + call + " " + std::to_string(count));
      testing::Restore(dir, changed, journal);
      const CommandRun run = UndoKilledAt(dir, call, count);
      if (run.status == 0) break;  // past the undo's last such call
      ASSERT_EQ(run.status, kKilled) << run.err;
      ++killed;

      // Killed after its last write (at the flush, as it printed its number), the undo was
      // done, as far as any other program can tell.
      const bool done = testing::GameFilesIn(dir) == original &&
                        TextOf(dir.Read("tarnwick.log")).find("undo-of") != std::string::npos;
      const CommandRun again = Run(dir, c.again);
      if (done) {
        EXPECT_EQ(again.status, 4) << again.err;
      } else {
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, "2\n") << "the undo's own number";
      }
      EXPECT_EQ(testing::GameFilesIn(dir), original) << "byte for byte as before the change";
      const std::string after = TextOf(dir.Read("tarnwick.log"));
      int commits = 0;
      ASSERT_TRUE(testing::WholeJournal(after, commits));
      EXPECT_EQ(commits, 2);
      EXPECT_EQ(testing::Replayed(original, "", after), testing::GameFilesIn(dir));
      EXPECT_EQ(Run(dir, {"undo"}).err, "tarnwick: Nothing to undo.\n");
    }
  }
  EXPECT_GE(killed, c.LeastKills());
}

// Planets apart, each written with a call of its own: undo writes planet 7's factories back,
// then 9's, then 11's.
const std::vector<std::string> kThreeRecordsApart = {"set", "planet", "7,9,11", "FA", "9"};
constexpr int kPlanets = 500;

// Every planet, or every other one from planet 1, to 50 degrees.
std::vector<std::string> EveryPlanet(int step) {
  std::string planets;
  for (int planet = 1; planet <= kPlanets; planet += step) {
    planets += (planets.empty() ? "" : ",") + std::to_string(planet);
  }
  return {"set", "planet", step == 1 ? "all" : planets, "PT", "50"};
}

std::vector<KillCase> Cases() {
  std::vector<KillCase> cases = {
      {"OfOneField", {"set", "planet", "7", "MI", "42"}, {"undo"}, 1},
      {"OfThreeRecordsApart", kThreeRecordsApart, {"undo", "1"}, 3},
      // Adjacent planets are written together: a few runs between those at 50 already.
      {"OfEveryPlanet", EveryPlanet(1), {"undo"}, 1},
  };
  // Of the demo game's odd planets, at least 240 are not at 50 degrees: an undo writes those
  // back, each with a call of its own.
  constexpr int kWritesAtLeast = 240;
  for (const CallSlice& slice : testing::CallSlices(kWritesAtLeast, 50)) {
    cases.push_back({"OfOddPlanetsFrom" + std::to_string(slice.first),
                     EveryPlanet(2),
                     {"undo"},
                     kWritesAtLeast,
                     slice});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Undos, KilledUndo, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// An undo that has not reached the game file is finished only by undo: another change after it
// would hide it for good.
class KilledUndoFirst : public testing::StraceCommandTest<> {
 protected:
  void SetUp() override {
    StraceCommandTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path()).status, 0);
  }
  CommandRun Run(const std::vector<std::string>& words) const {
    return StraceCommandTest::Run(dir_, words);
  }

  GameDir dir_;
};

TEST_F(KilledUndoFirst, RefusesEveryOtherChange) {
  ASSERT_EQ(Run({"set", "planet", "3", "MI", "5"}).status, 0);
  ASSERT_EQ(Run({"set", "planet", "7", "MI", "42"}).status, 0);
  const GameFiles changed = testing::GameFilesIn(dir_);
  ASSERT_EQ(RunInjected(dir_, "pwrite64:signal=KILL:when=1", {"undo"}).status, kKilled);
  const std::string journal = TextOf(dir_.Read("tarnwick.log"));

  const CommandRun set = Run({"set", "planet", "9", "MI", "1"});
  EXPECT_EQ(set.status, 1);
  EXPECT_EQ(set.err,
            "Runtime error 022 at read tarnwick.log line 7 (change 3, an undo, has not reached "
            "the game files: tarnwick undo finishes it).\n");
  const CommandRun other = Run({"undo", "1"});
  EXPECT_EQ(other.status, 4);
  EXPECT_EQ(other.err,
            "tarnwick: Change 3, the undo of change 2, has not reached the game files; run "
            "tarnwick undo to finish it first; nothing was undone.\n");
  EXPECT_EQ(testing::GameFilesIn(dir_), changed);
  EXPECT_EQ(TextOf(dir_.Read("tarnwick.log")), journal);

  // log tells it as the files have it.
  const CommandRun log = Run({"log", "-n", "2"});
  // The demo game is in turn 14, which each change records.
  EXPECT_NE(log.out.find("\tturn 14, undo of 2, not all in the game files: cut short\n"),
            std::string::npos)
      << log.out;
  EXPECT_NE(log.out.find("\tturn 14, taken back by 3, which has not reached the game files\n"),
            std::string::npos)
      << log.out;
  EXPECT_NE(Run({"log", "3", "--json"}).out.find("\"in_files\":false"), std::string::npos);

  const CommandRun again = Run({"undo", "2"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "3\n");
  EXPECT_EQ(again.err, "tarnwick: change 3, which had not reached the game files, is finished.\n");
  EXPECT_EQ(Run({"log", "3"}).out.find("game files"), std::string::npos) << "finished now";
  EXPECT_EQ(Run({"undo"}).out, "4\n") << "on to change 1";
}

// A field of an undo cut short that something else changed meanwhile does not make the undo
// count as done: it is named, and a forced undo finishes the rest, leaving that field as it is.
TEST_F(KilledUndoFirst, NamesAFieldChangedMeanwhileAndIsForcedToFinishTheRest) {
  const testing::Bytes original = dir_.Read("pdata.hst");
  ASSERT_EQ(Run(kThreeRecordsApart).status, 0);
  // The undo writes planet 7's factories back, then is killed at planet 9's.
  ASSERT_EQ(RunInjected(dir_, "pwrite64:signal=KILL:when=2", {"undo"}).status, kKilled);
  // Then the host program puts 99 into planet 11's factories, which still hold 9.
  testing::Bytes planets = dir_.Read("pdata.hst");
  constexpr std::size_t kFactories = 2 + 10 * 85 + 9;
  planets[kFactories] = 99;
  planets[kFactories + 1] = 0;
  dir_.Write("pdata.hst", planets);

  const CommandRun refused = Run({"undo"});
  EXPECT_EQ(refused.status, 4);
  EXPECT_EQ(refused.err,
            "tarnwick: pdata.hst record 11 byte " + std::to_string(kFactories) +
                " has changed since change 2, an undo that has not reached the game files; "
                "nothing was undone (undo --force finishes it all the same, leaving what was "
                "changed as it is).\n");
  EXPECT_EQ(Run({"set", "planet", "9", "MI", "1"}).status, 1) << "still nothing may follow it";
  EXPECT_EQ(dir_.Read("pdata.hst"), planets);

  const CommandRun forced = Run({"undo", "--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(forced.out, "2\n");
  testing::Bytes expected = original;
  expected[kFactories] = 99;
  expected[kFactories + 1] = 0;
  EXPECT_EQ(dir_.Read("pdata.hst"), expected) << "every field back but the one changed since";
  EXPECT_EQ(Run({"undo"}).err, "tarnwick: Nothing to undo.\n");
  EXPECT_EQ(Run({"set", "planet", "9", "MI", "1"}).status, 0);
}

// Bytes outside an undo's fields changed meanwhile do not hide it either: it is still cut short
// while some field holds its old bytes. A plain undo names the file; a forced one finishes it.
TEST_F(KilledUndoFirst, OfEveryOtherPlanetStaysUnfinishedAfterAChangeOutsideItsFields) {
  GameFiles expected = testing::GameFilesIn(dir_);
  ASSERT_EQ(Run(EveryPlanet(2)).status, 0);
  ASSERT_EQ(RunInjected(dir_, "pwrite64:signal=KILL:when=125", {"undo"}).status, kKilled);
  // Planet 1's mines, which the undo does not touch, changed outside this program.
  ASSERT_EQ(testing::RunCommand(TARNWICK_BINARY, {"set", "planet", "1", "MI", "3"}, dir_.Path(),
                                {"TARNWICK_JOURNAL=off"})
                .status,
            0);
  constexpr std::size_t kMines = 2 + 7;
  ASSERT_NE(expected["pdata.hst"][kMines], 3);
  expected["pdata.hst"][kMines] = 3;
  expected["pdata.hst"][kMines + 1] = 0;
  const GameFiles killed = testing::GameFilesIn(dir_);
  const std::string journal = TextOf(dir_.Read("tarnwick.log"));

  const CommandRun log = Run({"log", "-n", "2"});
  EXPECT_NE(log.out.find("\tturn 14, undo of 1, not all in the game files: cut short\n"),
            std::string::npos)
      << log.out;
  EXPECT_NE(log.out.find("\tturn 14, taken back by 2, which has not reached the game files\n"),
            std::string::npos)
      << log.out;
  EXPECT_NE(Run({"log", "2", "--json"}).out.find("\"in_files\":false"), std::string::npos);
  EXPECT_EQ(Run({"set", "planet", "9", "MI", "1"}).status, 1) << "nothing may follow it";
  for (const std::vector<std::string>& plain : {std::vector<std::string>{"undo"}, {"undo", "1"}}) {
    const CommandRun refused = Run(plain);
    EXPECT_EQ(refused.status, 4) << testing::Typed(plain);
    EXPECT_EQ(refused.err,
              "tarnwick: pdata.hst was changed outside this program since change 2, an undo that "
              "has not reached the game files; nothing was undone (undo --force finishes it "
              "all the same, leaving what was changed as it is).\n")
        << testing::Typed(plain);
  }
  EXPECT_EQ(testing::GameFilesIn(dir_), killed);
  EXPECT_EQ(TextOf(dir_.Read("tarnwick.log")), journal);

  for (const std::vector<std::string>& forced :
       {std::vector<std::string>{"undo", "--force"}, {"undo", "1", "--force"}}) {
    SCOPED_TRACE(testing::Typed(forced));
    testing::Restore(dir_, killed, journal);
    const CommandRun finished = Run(forced);
    EXPECT_EQ(finished.status, 0) << finished.err;
    EXPECT_EQ(finished.out, "2\n");
    EXPECT_EQ(finished.err,
              "tarnwick: change 2, which had not reached the game files, is finished.\n");
    EXPECT_EQ(testing::GameFilesIn(dir_), expected) << "every PT back, the mines as changed";
    EXPECT_EQ(TextOf(dir_.Read("tarnwick.log")), journal) << "nothing appended";
    EXPECT_EQ(Run({"log", "2"}).out.find("game files"), std::string::npos) << "finished now";
    EXPECT_EQ(Run({"undo"}).err, "tarnwick: Nothing to undo.\n");
  }
}

}  // namespace
}  // namespace tarnwick
