// What the command line holds in memory: the same at any length of journal and of game file,
// and a failed allocation ends it with a message and status 1, nothing written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"
#include "long_game/journaled_game.h"
#include "sanitized.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::CommandRun;
using testing::GameDir;

// Address space for the program's libraries and some 30 MB more, as `ulimit -v 40000` gives.
constexpr const char* kAddressSpace = "--as=40960000";

class MemoryLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path()).status, 0);
  }
  CommandRun RunLimited(const std::vector<std::string>& arguments) const {
    std::vector<std::string> limited = {kAddressSpace, TARNWICK_BINARY};
    limited.insert(limited.end(), arguments.begin(), arguments.end());
    return testing::RunCommand("/usr/bin/prlimit", limited, dir_.Path());
  }
  GameDir dir_;
};

TEST_F(MemoryLimits, AChangeAndAnUndoOnAJournalOf100000LinesNeedNoMoreThanOnAShortOne) {
  if (const std::string why = testing::NoAddressSpaceLimit(); !why.empty()) GTEST_SKIP() << why;
  const long_game::JournaledGame game = long_game::PlayTurns(dir_.Read("pdata.hst"), 65, 30, 3);
  ASSERT_GE(game.lines, 100'000u);
  dir_.Write("pdata.hst", game.planets);
  dir_.Write("tarnwick.log", Bytes(game.journal.begin(), game.journal.end()));
  const CommandRun set = RunLimited({"set", "planet", "46", "MI", "100"});
  EXPECT_EQ(set.status, 0) << set.err;
  const CommandRun undo = RunLimited({"undo"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  // Read back to the first change, refused only for what the turns did to its field since.
  const CommandRun first = RunLimited({"undo", "1"});
  EXPECT_EQ(first.status, 4);
  EXPECT_EQ(first.err,
            "tarnwick: pdata.hst record 1 byte 9 has changed since change 1; nothing "
            "was undone.\n");
}

// A journal whose last line alone takes more than the limit leaves: the allocation fails.
TEST_F(MemoryLimits, AFailedAllocationEndsWithStatus1AndWritesNothing) {
  if (const std::string why = testing::NoAddressSpaceLimit(); !why.empty()) GTEST_SKIP() << why;
  std::string journal = "# tarnwick journal 1\n# ";
  journal.append(64 << 20, 'x');
  journal += "\n";
  dir_.Write("tarnwick.log", Bytes(journal.begin(), journal.end()));
  const std::map<std::string, Bytes> before = testing::FilesIn(dir_.Path());
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"set", "planet", "7", "MI", "42"}, {"undo"}}) {
    SCOPED_TRACE(command.front());
    const CommandRun run = RunLimited(command);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tarnwick: out of memory\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(testing::FilesIn(dir_.Path()), before) << "nothing written";
  }
}

// A planet file of a gigabyte, nearly all of it a hole: show and set of one planet hold what
// they hold on the game's own file, give or take a few megabytes.
TEST_F(MemoryLimits, OnePlanetOfAGigabyteFileTakesAFewMegabytes) {
  const auto peak = [this](const std::vector<std::string>& arguments) {
    // A sanitizer keeps freed memory from use for a while, which would count here.
    const CommandRun run = testing::RunCommand(TARNWICK_BINARY, arguments, dir_.Path(),
                                               {"ASAN_OPTIONS=quarantine_size_mb=0"});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.peak_kilobytes;
  };
  const std::vector<std::string> show = {"show", "planet", "7"};
  const std::vector<std::string> set = {"set", "planet", "7", "MI", "42"};
  const long show_small = peak(show);
  const long set_small = peak(set);
  ASSERT_EQ(truncate((dir_.Path() / "pdata.hst").c_str(), 1L << 30), 0);
  constexpr long kFewMegabytes = 6 * 1024;
  EXPECT_LT(peak(show), show_small + kFewMegabytes);
  // Another value, so that the change is made and journaled: a value set again changes nothing.
  EXPECT_LT(peak({"set", "planet", "7", "MI", "43"}), set_small + kFewMegabytes);
  EXPECT_LT(peak({"undo"}), set_small + kFewMegabytes);
}

// Host files of a gigabyte, nearly all of it a hole past the last record, in both games:
// check, diff and map read the records alone, so they hold what they hold on the game's own
// files, give or take a few megabytes, and print the same.
TEST_F(MemoryLimits, CheckDiffAndMapOfGigabyteFilesReadOnlyTheRecords) {
  ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"turn"}, dir_.Path()).status, 0);
  ASSERT_EQ(testing::RunCommand(TARNWICK_BINARY, {"-C", "turn", "set", "ship", "158", "FU", "77"},
                                dir_.Path())
                .status,
            0);
  const std::vector<std::vector<std::string>> modes = {
      {"check"}, {"check", "--json"}, {"diff", "turn"}, {"map"}};
  const auto run = [this](const std::vector<std::string>& words) {
    return testing::RunCommand(TARNWICK_BINARY, words, dir_.Path(),
                               {"ASAN_OPTIONS=quarantine_size_mb=0"});
  };
  std::vector<CommandRun> small;
  for (const std::vector<std::string>& words : modes) small.push_back(run(words));
  for (const char* game : {".", "turn"}) {
    for (const char* file : {"pdata.hst", "ship.hst", "bdata.hst", "truehull.dat"}) {
      ASSERT_EQ(truncate((dir_.Path() / game / file).c_str(), 1L << 30), 0);
    }
  }
  constexpr long kFewMegabytes = 6 * 1024;
  for (std::size_t i = 0; i < modes.size(); ++i) {
    SCOPED_TRACE(testing::Typed(modes[i]));
    const CommandRun large = run(modes[i]);
    EXPECT_EQ(large.status, small[i].status) << large.err;
    EXPECT_EQ(large.out, small[i].out);
    EXPECT_EQ(large.err, small[i].err);
    EXPECT_LT(large.peak_kilobytes, small[i].peak_kilobytes + kFewMegabytes);
  }
}

}  // namespace
}  // namespace tarnwick
