// Tests of code that works on the program's global state: after each, every global file is
// closed and the console has no keys, whatever the test left behind.
#pragma once

#include <gtest/gtest.h>

namespace tarnwick::testing {

// Closes HostFile and SpecFile, gives up a report part way, takes the console's keys away.
void ResetProgramState();

class ProgramStateTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetProgramState(); }
};

}  // namespace tarnwick::testing
