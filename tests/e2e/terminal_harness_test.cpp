// The harness itself: a test that fails before the program starts still reports its failure.
#include <gtest/gtest.h>

#include "terminal_harness.h"

namespace tarnwick::testing {
namespace {

// The fixtures print the last screen of every failed test, started or not.
TEST(TerminalHarness, DumpsANoteBeforeTheProgramHasStarted) {
  const TerminalSession terminal;
  EXPECT_EQ(terminal.Dump(), "(no screen: the program was not started)\n");
}

}  // namespace
}  // namespace tarnwick::testing
