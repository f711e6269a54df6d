// The screens short of descriptors, as under ulimit -n: a game file that exists is never met
// with the missing-files screen; the open that fails stops the program with the run-time
// error and the system's number.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/console.h"
#include "descriptor_limit.h"
#include "files/run_time_error.h"
#include "game_dir.h"
#include "program_state.h"
#include "run_time_failure.h"
#include "screen_text.h"
#include "session.h"
#include "shell/main_menu.h"
#include "small_game.h"

namespace tarnwick {
namespace {

// Limits how many more descriptors the process may open, drives the main menu into one screen with
// scripted keys, and compares the error report with the one the case expects. SetUp writes the
// game files before the limit applies, so an open fails for want of a descriptor and not of a
// file. With none to spare the screen's first open fails; with one, truehull.dat takes it and
// hullspec.dat fails.
struct ScreenCase {
  const char* name;
  int spare;  // descriptors left to open
  const char* keys;
  const char* error;
};
void PrintTo(const ScreenCase& c, std::ostream* out) {
  *out << c.name;
}

class ScreensShortOfDescriptors : public testing::ProgramStateTest,
                                  public ::testing::WithParamInterface<ScreenCase> {
 protected:
  void SetUp() override { testing::WriteSmallGame(dir_, 500, 500, 500); }

  testing::GameDir dir_;
};

TEST_P(ScreensShortOfDescriptors, StopWithTheRunTimeErrorNotTheMissingFilesScreen) {
  if (testing::kSanitized) GTEST_SKIP() << testing::kSanitizedWhyNot;
  const ScreenCase& c = GetParam();
  ScriptedKeys keys(c.keys);
  std::string error;
  {
    // The limit ends with this block. The error text is declared outside it, so the comparison and
    // the screen dump run with descriptors available again.
    const testing::DescriptorLimit limit(c.spare);
    error = testing::FailureOf([&] { testing::RunSession(keys, [] { RunMainMenu(); }); }).Report();
  }
  EXPECT_EQ(error, c.error) << testing::DumpScreen(console.screen);
}

// Error 024 is EMFILE, printed in three digits. The closing lambda turns the case names into test
// names, so they must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreensShortOfDescriptors,
    ::testing::Values(
        ScreenCase{"Planet", 0, "11\r", "Runtime error 024 at open pdata.hst byte 0."},
        ScreenCase{"Ship", 0, "21\r", "Runtime error 024 at open ship.hst byte 0."},
        ScreenCase{"Starbase", 0, "31\r", "Runtime error 024 at open bdata.hst byte 0."},
        ScreenCase{"RaceListsFile", 0, "41", "Runtime error 024 at open truehull.dat byte 0."},
        ScreenCase{"RaceListHullNames", 1, "41", "Runtime error 024 at open hullspec.dat byte 0."},
        ScreenCase{"AllPlanets", 0, "51", "Runtime error 024 at open pdata.hst byte 0."},
        ScreenCase{"ReportLists", 0, "54", "Runtime error 024 at open truehull.dat byte 0."},
        ScreenCase{"ReportHullNames", 1, "54", "Runtime error 024 at open hullspec.dat byte 0."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnwick
