// Every mode run short of descriptors, as under ulimit -n: a file that exists is never said
// to be missing; the open that fails is the run-time error with the system's number.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "command_run.h"
#include "descriptor_limit.h"
#include "game_dir.h"
#include "journal_lines.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;
using testing::CommandRun;
using testing::GameDir;

struct ModeCase {
  const char* name;
  std::vector<std::string> words;
};
void PrintTo(const ModeCase& c, std::ostream* out) {
  *out << c.name;
}

// The standard three and a few more are as much as any mode needs.
constexpr rlim_t kEnough = 12;

// Below this the system's loader cannot open the program's libraries, and it never starts.
rlim_t FewestToStart() {
  const GameDir dir;
  rlim_t limit = 3;
  while (limit < kEnough &&
         testing::RunCommand(TARNWICK_BINARY, {"--version"}, dir.Path(),
                             {.environment = {testing::kNoLeakCheck}, .open_files_limit = limit})
                 .status != 0) {
    ++limit;
  }
  return limit;
}

class DescriptorLimit : public ::testing::TestWithParam<ModeCase> {};

TEST_P(DescriptorLimit, NeverCallsAFileThatExistsMissing) {
  if (testing::kSanitized) GTEST_SKIP() << testing::kSanitizedWhyNot;
  const ModeCase& c = GetParam();
  bool done = false;
  for (rlim_t limit = FewestToStart(); limit <= kEnough && !done; ++limit) {
    SCOPED_TRACE("ulimit -n " + std::to_string(limit));
    const GameDir dir;
    ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir.Path()).status, 0);
    // Something to undo.
    ASSERT_EQ(
        testing::RunCommand(TARNWICK_BINARY, {"set", "planet", "1", "MI", "5"}, dir.Path()).status,
        0);
    // A sanitizer's leak check needs descriptors of its own at the end.
    const CommandRun run = testing::RunCommand(
        TARNWICK_BINARY, c.words, dir.Path(),
        {.environment = {testing::kNoLeakCheck}, .open_files_limit = limit, .bound = 10s});
    ASSERT_FALSE(run.overran);
    EXPECT_EQ(run.err.find("missing"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("cannot be opened"), std::string::npos) << run.err;
    done = run.status == 0;
    if (done) break;
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with("Runtime error 024 at ")) << run.err;
  }
  EXPECT_TRUE(done) << "never done, even with " << kEnough << " descriptors";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DescriptorLimit,
    ::testing::Values(ModeCase{"ShowPlanet", {"show", "planet", "1"}},
                      ModeCase{"ShowShip", {"show", "ship", "1"}},
                      ModeCase{"ShowStarbase", {"show", "starbase", "1"}},
                      ModeCase{"ShowRaceList", {"show", "racelist", "1"}},
                      ModeCase{"SetPlanet", {"set", "planet", "1", "MI", "6"}},
                      ModeCase{"SetAllPlanets", {"set", "planet", "all", "PT", "50"}},
                      ModeCase{"SetRaceList", {"set", "racelist", "1", "1", "5"}},
                      ModeCase{"Undo", {"undo"}}, ModeCase{"Report", {"report"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnwick
