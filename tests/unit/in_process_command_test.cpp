// The fuzz targets and benchmarks run one command after another in their own process: a
// directory one command enters with -C must not move the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game_dir.h"
#include "in_process_run.h"

namespace tarnwick {
namespace {

int RunInProcess(std::vector<std::string> words, std::string& errors) {
  const testing::InProcessRun run = testing::RunInProcess(std::move(words));
  errors = run.err;
  return run.status;
}

TEST(InProcessCommand, ADirectoryEnteredWithDashCIsLeftAgain) {
  const testing::GameDir caller;
  const testing::GameDir game;
  std::filesystem::current_path(caller.Path());
  std::string errors;

  EXPECT_EQ(RunInProcess({"-C", game.Path().string(), "report"}, errors), 5);
  EXPECT_EQ(errors, "tarnwick: truehull.dat or hullspec.dat is missing in '" +
                        std::filesystem::canonical(game.Path()).string() +
                        "' (-C DIR works on the game in DIR)\n");
  EXPECT_EQ(std::filesystem::current_path(), caller.Path());
  // The first directory entered, the second not there: back where it started all the same.
  EXPECT_EQ(RunInProcess({"-C", game.Path().string(), "-C", "missing", "report"}, errors), 2);
  EXPECT_EQ(errors.substr(0, errors.find('\n')),
            "tarnwick: cannot change to 'missing': No such file or directory");
  EXPECT_EQ(std::filesystem::current_path(), caller.Path());
}

}  // namespace
}  // namespace tarnwick
