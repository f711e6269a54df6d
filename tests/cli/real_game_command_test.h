// A fixture for runs of the built binary on a copy of the real game's files; the tests are
// skipped where the folder is absent.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_run.h"
#include "game_dir.h"

namespace tarnwick::testing {

class RealGameCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (RealGameDir().empty()) GTEST_SKIP() << "no real game's files beside the project";
    dir_.CopyFrom(RealGameDir());
  }
  CommandRun Run(const std::vector<std::string>& arguments) const {
    return RunCommand(TARNWICK_BINARY, arguments, dir_.Path());
  }
  // What a run that must succeed, with nothing on standard error, printed.
  std::string Out(const std::vector<std::string>& arguments) const {
    const CommandRun run = Run(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return run.out;
  }

  GameDir dir_;
};

}  // namespace tarnwick::testing
