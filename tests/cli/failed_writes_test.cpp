// A change and an undo whose game-file writes or flushes fail, at each of their calls in turn,
// made exact by strace's fault injection: the change is taken back before the error is
// reported, so the journal never claims a change the files lack, and the next undo goes on
// from there.
#include <gtest/gtest.h>

#include <functional>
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

const std::vector<std::string> kEarlier = {"set", "planet", "3", "MI", "5"};

struct FailCase {
  std::string name;
  std::vector<std::vector<std::string>> earlier;  // changes made first
  std::vector<std::string> command;               // the set or undo whose writes fail
  // The game-file writes it makes, from before the earlier changes: a field that already holds
  // the bytes an undo would write is left alone, and a run of adjacent records is one write.
  std::function<int(const testing::GameFiles& original)> game_writes;
  // The writes made to fail in this case; a change of every planet is cut into slices.
  CallSlice failed{};
};
void PrintTo(const FailCase& c, std::ostream* out) {
  *out << c.name;
}

// A write and a flush, each failing as a full device or a failing disk fails them; flushes
// are failed only in a case's first slice.
struct Failure {
  std::string call;
  std::string error;
};
const Failure kWrite = {"pwrite64", "ENOSPC"};
const Failure kFlush = {"fdatasync", "EIO"};
const std::string kTraced = "pwrite64,fdatasync";

class FailedWrites : public testing::StraceCommandTest<::testing::TestWithParam<FailCase>> {
 protected:
  CommandRun RunFailing(const GameDir& dir, const std::string& inject) const {
    // Only the calls that may fail stop the program, so that a change of every planet is
    // failed at each of its 500 writes in a few seconds.
    return RunInjected(dir, inject, GetParam().command,
                       {"-f", "--seccomp-bpf", "-e", "trace=" + kTraced});
  }

  // The demo game with the case's earlier changes made; gives the files from before them.
  GameFiles MakeGame(const GameDir& dir) const {
    const CommandRun made = testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir.Path());
    EXPECT_EQ(made.status, 0) << made.err;
    const GameFiles original = testing::GameFilesIn(dir);
    for (const std::vector<std::string>& earlier : GetParam().earlier) {
      const CommandRun run = Run(dir, earlier);
      EXPECT_EQ(run.status, 0) << run.err;
    }
    return original;
  }
};

TEST_P(FailedWrites, TakeTheChangeBackBeforeReportingStatus1) {
  const FailCase& c = GetParam();
  const GameDir dir;
  const GameFiles original = MakeGame(dir);
  const GameFiles before = testing::GameFilesIn(dir);
  const std::string journal = TextOf(dir.Read("tarnwick.log"));
  std::vector<Failure> failures = {kWrite};
  if (c.failed.first == 1) failures.push_back(kFlush);
  int failed_writes = 0;
  int failed_flushes = 0;
  for (const Failure& failure : failures) {
    const bool write = failure.call == kWrite.call;
    for (int count = write ? c.failed.first : 1; !write || c.failed.Holds(count); ++count) {
      SCOPED_TRACE(failure.call + " " + std::to_string(count) + " failing");
      testing::Restore(dir, before, journal);
      const CommandRun run = RunFailing(
          dir, failure.call + ":error=" + failure.error + ":when=" + std::to_string(count));
      if (run.status == 0) break;  // past the command's last such call
      ++(write ? failed_writes : failed_flushes);
      ASSERT_EQ(run.status, 1) << run.err;
      EXPECT_NE(run.err.find("Runtime error "), std::string::npos) << run.err;
      EXPECT_EQ(run.err.find("crash"), std::string::npos) << "taken back: " << run.err;

      const std::string after = TextOf(dir.Read("tarnwick.log"));
      int commits = 0;
      ASSERT_TRUE(testing::WholeJournal(after, commits));
      EXPECT_EQ(testing::Replayed(before, journal, after), testing::GameFilesIn(dir))
          << "the journal claims a change the files lack";
      EXPECT_EQ(testing::GameFilesIn(dir), before);
      EXPECT_EQ(after, journal);

      const CommandRun undo = Run(dir, {"undo"});
      ASSERT_EQ(undo.status, 0) << undo.err;
      EXPECT_EQ(testing::GameFilesIn(dir), original) << "the bytes from before the first change";
    }
  }
  EXPECT_EQ(failed_writes, c.failed.Count(c.game_writes(original)));
  // The journal's flush, then the game file's.
  if (c.failed.first == 1) {
    EXPECT_EQ(failed_flushes, 2);
  }
}

const std::vector<std::string> kOneField = {"set", "planet", "7", "MI", "42"};
// Three fields of one record are one write; of three records apart, three.
const std::vector<std::string> kThreeFields = {"set", "planet", "7",  "MI", "42",
                                               "DE",  "7",      "FA", "9"};
const std::vector<std::string> kThreeRecordsApart = {"set", "planet", "7,9,11", "MI", "42"};
constexpr int kPlanets = 500;
constexpr std::size_t kTemperature = 2 + 81;  // in planet 1; one byte, 100 less the degrees
constexpr std::uint8_t kFifty = 50;
// Every planet, or every other one from planet 1, to 50 degrees.
std::vector<std::string> EveryPlanet(int step) {
  std::string planets;
  for (int planet = 1; planet <= kPlanets; planet += step) {
    planets += (planets.empty() ? "" : ",") + std::to_string(planet);
  }
  return {"set", "planet", step == 1 ? "all" : planets, "PT", "50"};
}
// Of the demo game's odd planets, at least this many are not at 50 degrees.
constexpr int kUndoWritesAtLeast = 240;

std::function<int(const GameFiles&)> Writes(int count) {
  return [count](const GameFiles&) { return count; };
}

// The writes of the change to 50 degrees of every step-th planet from planet 1, and of its
// undo: a planet at 50 already is left out, and planets next to each other are one write.
std::function<int(const GameFiles&)> PlanetRunsNotAtFifty(int step) {
  return [step](const GameFiles& original) {
    const testing::Bytes& planets = original.at("pdata.hst");
    int runs = 0;
    bool in_run = false;
    for (int planet = 0; planet < kPlanets; ++planet) {
      const bool written = planet % step == 0 &&
                           planets[kTemperature + static_cast<std::size_t>(planet) * 85] != kFifty;
      runs += written && !in_run;
      in_run = written;
    }
    return runs;
  };
}

std::vector<FailCase> Cases() {
  std::vector<FailCase> cases = {
      {"SetOfOneField", {kEarlier}, kOneField, Writes(1)},
      {"SetOfThreeFields", {kEarlier}, kThreeFields, Writes(1)},
      {"SetOfThreeRecordsApart", {kEarlier}, kThreeRecordsApart, Writes(3)},
      {"UndoOfOneField", {kOneField}, {"undo"}, Writes(1)},
      {"UndoOfThreeFields", {kThreeFields}, {"undo"}, Writes(1)},
      {"UndoOfThreeRecordsApart", {kThreeRecordsApart}, {"undo"}, Writes(3)},
      {"SetOfEveryPlanet", {kEarlier}, EveryPlanet(1), PlanetRunsNotAtFifty(1)},
      {"UndoOfEveryPlanet", {EveryPlanet(1)}, {"undo"}, PlanetRunsNotAtFifty(1)},
  };
  constexpr int kSlice = 50;
  for (const CallSlice& slice : testing::CallSlices(kPlanets / 2, kSlice)) {
    cases.push_back({"SetOfOddPlanetsFrom" + std::to_string(slice.first),
                     {kEarlier},
                     EveryPlanet(2),
                     PlanetRunsNotAtFifty(2),
                     slice});
  }
  // An undo writes fewer fields: its last slice runs to the undo's last write.
  for (const CallSlice& slice : testing::CallSlices(kUndoWritesAtLeast, kSlice)) {
    cases.push_back({"UndoOfOddPlanetsFrom" + std::to_string(slice.first),
                     {EveryPlanet(2)},
                     {"undo"},
                     PlanetRunsNotAtFifty(2),
                     slice});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Changes, FailedWrites, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// When the writes that would take the change back fail too, the change stays in the journal
// as a crash would leave it, the report says so, and undo takes it back as after a crash.
using FailedTakingBack = testing::StraceCommandTest<>;

TEST_F(FailedTakingBack, LeavesTheChangeForUndoAndSaysSo) {
  const GameDir dir;
  ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir.Path()).status, 0);
  const GameFiles original = testing::GameFilesIn(dir);
  const CommandRun run = RunInjected(dir, "pwrite64:error=ENOSPC:when=2+", kThreeRecordsApart);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("change 1 stays in tarnwick.log as a crash would leave it"),
            std::string::npos)
      << run.err;
  int commits = 0;
  ASSERT_TRUE(testing::WholeJournal(TextOf(dir.Read("tarnwick.log")), commits));
  EXPECT_EQ(commits, 1);

  const CommandRun undo = testing::RunCommand(TARNWICK_BINARY, {"undo"}, dir.Path());
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(testing::GameFilesIn(dir), original);
}

}  // namespace
}  // namespace tarnwick
