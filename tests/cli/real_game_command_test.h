// A fixture for runs of the built binary on a copy of the real game's files; the tests are
// skipped where the folder is absent.
#pragma once

#include <gtest/gtest.h>

#include "command_test.h"
#include "game_dir.h"

namespace tarnwick::testing {

class RealGameCommandTest : public CommandTest {
 protected:
  void SetUp() override {
    if (RealGameDir().empty()) GTEST_SKIP() << "no real game's files beside the project";
    dir_.CopyFrom(RealGameDir());
  }
};

}  // namespace tarnwick::testing
