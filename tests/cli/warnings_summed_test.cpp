// A change's warnings summed up: one line a kind, rule and field with the count and the first
// records, every one under --verbose, all of them in one write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_test.h"
#include "game_dir.h"
#include "host_records.h"
#include "small_game.h"
#include "strace_command_test.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using testing::CommandRun;

constexpr int kPlanets = 6;

// Six planets of race 1 with no clans, so that any mine is past the host's limit; planet 6
// has 4 clans.
void WriteGame(const testing::GameDir& dir) {
  testing::WriteSmallGame(dir, kPlanets, 1, 1);
  testing::Bytes planets = dir.Read("pdata.hst");
  for (int n = 1; n <= kPlanets; ++n) {
    testing::PutLittleEndian(planets, testing::RecordStart(n, 85), 1, 2);
  }
  testing::PutLittleEndian(planets, testing::RecordStart(kPlanets, 85) + 29, 4, 4);
  dir.Write("pdata.hst", planets);
}

class WarningsSummed : public testing::CommandTest {
 protected:
  void SetUp() override { WriteGame(dir_); }

  CommandRun Set(const std::vector<std::string>& words) const {
    std::vector<std::string> set = {"set", "planet", "all"};
    set.insert(set.end(), words.begin(), words.end());
    return Run(set);
  }
};

using WarningsWritten = testing::StraceCommandTest<>;

std::string Past(int planet, int clans) {
  return "planet " + std::to_string(planet) + ": MI 5 is past the host's limit of " +
         std::to_string(clans) + " for " + std::to_string(clans) + " clans";
}

TEST_F(WarningsSummed, OneLineAKindRuleAndFieldWithTheCountAndTheFirstThree) {
  const CommandRun run = Set({"MI", "5", "FA", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "tarnwick: warning: 6 planets' MI break planet_limits (" + Past(1, 0) + "; " +
                         Past(2, 0) + "; " + Past(3, 0) +
                         "; and 3 more: --verbose lists them)\n"
                         "tarnwick: warning: 5 planets' FA break planet_limits (planet 1: FA 1 "
                         "is past the host's limit of 0 for 0 clans; planet 2: FA 1 is past the "
                         "host's limit of 0 for 0 clans; planet 3: FA 1 is past the host's limit "
                         "of 0 for 0 clans; and 2 more: --verbose lists them)\n");
}

TEST_F(WarningsSummed, VerboseGivesEveryOneALine) {
  const CommandRun run = Set({"MI", "5", "--verbose"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::string expected;
  for (int n = 1; n <= kPlanets; ++n) {
    expected += "tarnwick: warning: " + Past(n, n == kPlanets ? 4 : 0) + "\n";
  }
  EXPECT_EQ(run.err, expected);
}

TEST_F(WarningsSummed, StrictRefusesWithTheSameLinesAndWritesNothing) {
  const testing::Bytes before = dir_.Read("pdata.hst");
  const CommandRun run = Set({"MI", "5", "--strict"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "tarnwick: 6 planets' MI break planet_limits (" + Past(1, 0) + "; " +
                         Past(2, 0) + "; " + Past(3, 0) +
                         "; and 3 more: --verbose lists them) (--strict)\n");
  EXPECT_EQ(dir_.Read("pdata.hst"), before);
}

TEST_F(WarningsWritten, AtOnce) {
  const testing::GameDir dir;
  WriteGame(dir);
  const std::string log = (dir.Path() / "writes.log").string();
  const CommandRun run =
      testing::RunCommand(*strace_,
                          {"-o", log, "-e", "trace=write", "-e", "signal=none", TARNWICK_BINARY,
                           "set", "planet", "all", "MI", "5", "--verbose"},
                          dir.Path(), {testing::kNoLeakCheck});
  ASSERT_EQ(run.status, 0) << run.err;
  int warned = 0;
  for (const std::string& line : testing::Split(testing::TextOf(dir.Read("writes.log")), '\n')) {
    if (line.starts_with("write(2,") && line.find("warning") != std::string::npos) ++warned;
  }
  EXPECT_EQ(warned, 1) << "six warnings, one write";
}

}  // namespace
}  // namespace tarnwick
