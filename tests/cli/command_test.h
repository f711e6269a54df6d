// A fixture for runs of the built binary in a directory of the test's own.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_run.h"
#include "game_dir.h"

namespace tarnwick::testing {

class CommandTest : public ::testing::Test {
 protected:
  CommandRun Run(const std::vector<std::string>& arguments) const {
    return RunCommand(TARNWICK_BINARY, arguments, dir_.Path());
  }
  // What a run that must succeed, with nothing on standard error, printed.
  std::string Out(const std::vector<std::string>& arguments) const {
    const CommandRun run = Run(arguments);
    EXPECT_EQ(run.status, 0) << Typed(arguments) << run.err;
    EXPECT_EQ(run.err, "") << Typed(arguments);
    return run.out;
  }

  GameDir dir_;
};

}  // namespace tarnwick::testing
