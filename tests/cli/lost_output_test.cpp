// A change made is a change made: when only its number cannot be printed, set and undo say
// so with a status of their own, so a script that retries on failure does not make it twice.
// A mode that only prints stops quietly when its reader has gone, and fails otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"
#include "host_records.h"
#include "journal_lines.h"
#include "small_game.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using testing::CommandRun;
using testing::GameDir;
using testing::LostOutput;

// Commands run with their standard output lost in one of three ways, and the planet file and
// journal are then read directly to see what was really done. The same expectations hold for each
// way: set and undo end with status 6 and their change in place, while show, which has no change
// to report, ends with status 1.
constexpr int kPlanet = 85;
constexpr int kMinesOffset = 7;

struct LostCase {
  const char* name;
  LostOutput how;
};

class LostOutputTest : public ::testing::TestWithParam<LostCase> {
 protected:
  void SetUp() override { testing::WriteSmallGame(dir_, 3, 2, 2); }

  CommandRun Lose(const std::vector<std::string>& arguments) {
    return testing::RunCommand(TARNWICK_BINARY, arguments, dir_.Path(),
                               testing::RunOptions{.lost_output = GetParam().how});
  }
  int Mines(int planet) {
    // Mines are a two-byte little-endian number, read from the file itself because the command's
    // own output is lost.
    return static_cast<int>(testing::ReadLittleEndian(
        dir_.Read("pdata.hst"), testing::RecordStart(planet, kPlanet) + kMinesOffset, 2));
  }
  int Commits() {
    int commits = 0;
    // Counts the commits and also expects the journal to be whole, so a half-written change fails
    // the test too.
    EXPECT_TRUE(testing::WholeJournal(testing::TextOf(dir_.Read("tarnwick.log")), commits));
    return commits;
  }

  GameDir dir_;
};

TEST_P(LostOutputTest, SetAndUndoMakeTheirChangeOnceAndSayTheNumberWasLost) {
  const CommandRun set = Lose({"set", "planet", "2", "MI", "45"});
  EXPECT_EQ(set.status, 6) << set.err;
  // Compares the first 50 characters only, leaving the rest of the message open.
  EXPECT_EQ(set.err.substr(0, 50), "tarnwick: change 1 made; its number could not be w");
  EXPECT_EQ(Mines(2), 45);
  EXPECT_EQ(Commits(), 1);

  // Undo needs no number, so it can take back change 1 although that number was never printed. It
  // adds a commit of its own, which makes two.
  const CommandRun undo = Lose({"undo"});
  EXPECT_EQ(undo.status, 6) << undo.err;
  EXPECT_EQ(undo.err.substr(0, 35), "tarnwick: change 2 made; its number");
  EXPECT_EQ(Mines(2), 0);
  EXPECT_EQ(Commits(), 2);
}

// As "tarnwick show planet all | head -1" has it: the reader has all it wanted. A closed or
// full output is a failed write all the same.
TEST_P(LostOutputTest, ModesThatOnlyPrintStopQuietlyWhenTheReaderHasGoneAndFailOtherwise) {
  ASSERT_EQ(
      testing::RunCommand(TARNWICK_BINARY, {"set", "planet", "2", "MI", "45"}, dir_.Path()).status,
      0);
  const bool reader_gone = GetParam().how == LostOutput::kPipeClosedEarly;
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"show", "planet", "1"},
                                             {"show", "planet", "1-3", "--json"},
                                             {"show", "racelist", "all", "--csv"},
                                             {"log"},
                                             {"log", "1", "--json"},
                                             {"report"},
                                             {"set", "planet", "2", "SU", "7", "--dry-run"}}) {
    SCOPED_TRACE(testing::Typed(words));
    const CommandRun run = Lose(words);
    if (reader_gone) {
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err.substr(0, 14), "Runtime error ") << run.err;
    }
  }
  EXPECT_EQ(Mines(2), 45) << "the dry run wrote nothing";
  EXPECT_EQ(Commits(), 1);
}

INSTANTIATE_TEST_SUITE_P(Outputs, LostOutputTest,
                         ::testing::Values(LostCase{"Closed", LostOutput::kClosed},
                                           LostCase{"FullDevice", LostOutput::kFullDevice},
                                           LostCase{"PipeClosedEarly",
                                                    LostOutput::kPipeClosedEarly}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnwick
