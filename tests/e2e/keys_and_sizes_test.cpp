// Keys as terminals send them, and terminals of other sizes than 80 x 25.
#include <string>

#include <gtest/gtest.h>

#include "program_test.h"

namespace tarnwick::testing {
namespace {

// Arrows and function keys, in either form a terminal sends them, are neither shown nor
// counted at a prompt, and never taken for Esc.
TEST_F(ProgramTest, ArrowAndFunctionKeysAreIgnoredAtAPrompt) {
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
  terminal_.Type("1");
  ASSERT_TRUE(terminal_.WaitForText(1, 7, "EDITING planets."));
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-500]"));
  ASSERT_TRUE(terminal_.WaitForCursor(15, 23));

  for (std::string_view key :
       {keys::kUp, keys::kUpApplication, keys::kLeftApplication, keys::kHome, keys::kDelete,
        keys::kPageDown, keys::kF1, keys::kF1Tilde, keys::kF10}) {
    terminal_.Type(key);
  }
  // Had any of them counted, three keys would have ended the entry and cleared the echo;
  // had one been taken for Esc, the 1 would be an option of the main menu.
  terminal_.Type("1");
  EXPECT_TRUE(terminal_.WaitForCursor(16, 23));
  EXPECT_TRUE(terminal_.WaitForRow(23, "Enter option. 1" + Spaces(49) + "[1-500]"));
  EXPECT_EQ(terminal_.Row(7), "EDITING planets.");

  terminal_.PressEsc();
  EXPECT_TRUE(terminal_.WaitForText(1, 7, "[1] Edit Planets."));
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-6]"));
  terminal_.PressEsc();
  ASSERT_TRUE(terminal_.WaitForExit());
  EXPECT_EQ(terminal_.ExitCode(), 0);
}

struct SplitArrowCase {
  const char* what;
  TerminalOptions options;
  bool taken_for_esc;
};

class SplitArrow : public ProgramTest, public ::testing::WithParamInterface<SplitArrowCase> {};

// An arrow whose bytes come 400 ms apart: a lone Esc locally, where the wait for the rest of
// a sequence is short; still an arrow when ESCDELAY asks for a longer wait.
TEST_P(SplitArrow, TheEscDelayDecidesWhatItIs) {
  const SplitArrowCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu(c.options));
  terminal_.Type("1");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-500]"));
  ASSERT_TRUE(terminal_.WaitForInputTaken());
  terminal_.Type("\x1b");
  terminal_.Pause(400);
  terminal_.Type("[A");
  ASSERT_TRUE(terminal_.WaitForInputTaken());
  if (c.taken_for_esc) {
    EXPECT_TRUE(terminal_.WaitForText(1, 7, "[1] Edit Planets.")) << c.what;
  } else {
    terminal_.Type("1");
    EXPECT_TRUE(terminal_.WaitForRow(23, "Enter option. 1" + Spaces(49) + "[1-500]")) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Delays, SplitArrow,
    ::testing::Values(
        SplitArrowCase{"local default", {}, true},
        SplitArrowCase{"ESCDELAY 3000", {.environment = {{"ESCDELAY", "3000"}}}, false},
        SplitArrowCase{"ESCDELAY 3000 over SSH",
                       {.environment = {{"ESCDELAY", "3000"}, {"SSH_TTY", "/dev/pts/9"}}},
                       false}));

TEST_F(ProgramTest, ASmallTerminalShowsTheSizeNeededAndCarriesOnOnceLargeEnough) {
  ASSERT_NO_FATAL_FAILURE(terminal_.Start(game_.Path(), {.columns = 70, .rows = 20}));
  ASSERT_TRUE(terminal_.WaitForRow(1, "TARNWICK needs a terminal"));
  EXPECT_TRUE(terminal_.WaitForRow(2, "of 80 x 25 or more."));
  EXPECT_TRUE(terminal_.WaitForRow(3, "This one is 70 x 20."));
  // A key typed at the notice is dropped, not taken as the menu option it would be.
  terminal_.Type("1");
  ASSERT_TRUE(terminal_.WaitForInputTaken());

  terminal_.Resize(80, 25);
  EXPECT_TRUE(terminal_.WaitForRow(2, Spaces(27) + "T A R N W I C K."));
  EXPECT_TRUE(terminal_.WaitForRow(7, "[1] Edit Planets."));
  EXPECT_TRUE(terminal_.WaitForRow(23, "Enter option." + Spaces(51) + "[1-6]"));
  EXPECT_TRUE(terminal_.WaitForCursor(15, 23));
  EXPECT_EQ(terminal_.BackgroundsAt(1, 25, 80), std::string(80, '1'));

  terminal_.Type("1");
  ASSERT_TRUE(terminal_.WaitForText(1, 7, "EDITING planets."));
  // Too small again in the middle of an entry: the notice, then the same prompt.
  terminal_.Resize(80, 24);
  EXPECT_TRUE(terminal_.WaitForRow(3, "This one is 80 x 24."));
  terminal_.Resize(80, 25);
  EXPECT_TRUE(terminal_.WaitForText(1, 7, "EDITING planets."));
  EXPECT_TRUE(terminal_.WaitForText(65, 23, "[1-500]"));
  EXPECT_TRUE(terminal_.WaitForCursor(15, 23));
}

// Shrunk below 80 x 25 on the planet screen halfway through a code, then grown again: the
// screen where it was, the key typed still part of the code.
TEST_F(ProgramTest, AShrunkTerminalGrownAgainShowsThePlanetScreenWhereItWas) {
  ASSERT_NO_FATAL_FAILURE(OpenPlanet("7"));
  terminal_.Type("M");
  ASSERT_TRUE(terminal_.WaitForCursor(16, 23));
  const std::string planet_row = terminal_.Row(9);
  const std::string mines_row = terminal_.Row(10);

  terminal_.Resize(70, 20);
  ASSERT_TRUE(terminal_.WaitForRow(1, "TARNWICK needs a terminal"));
  EXPECT_TRUE(terminal_.WaitForRow(3, "This one is 70 x 20."));
  terminal_.Resize(80, 25);
  EXPECT_TRUE(terminal_.WaitForRow(9, planet_row));
  EXPECT_TRUE(terminal_.WaitForRow(10, mines_row));
  EXPECT_TRUE(terminal_.WaitForRow(23, "Enter option. M" + Spaces(49) + "[Any 2 Keys]"));
  EXPECT_TRUE(terminal_.WaitForCursor(16, 23));
  EXPECT_EQ(terminal_.BackgroundsAt(1, 25, 80), std::string(80, '1'));

  terminal_.Type("I");
  EXPECT_TRUE(terminal_.WaitForText(1, 22, "EDITING MInes"));
}

TEST_F(ProgramTest, TheTerminalsOwnSizeWinsOverLinesAndColumnsLeftInTheEnvironment) {
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu({.environment = {{"LINES", "20"}, {"COLUMNS", "70"}}}));
  terminal_.Resize(80, 24);
  EXPECT_TRUE(terminal_.WaitForRow(3, "This one is 80 x 24."));
}

}  // namespace
}  // namespace tarnwick::testing
