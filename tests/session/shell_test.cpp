// The title frame, the main menu, its number prompts, the missing-files warning and shutdown.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "expected_screen.h"
#include "files/game_files.h"
#include "game_dir.h"
#include "host_records.h"
#include "race_lists.h"
#include "screen_text.h"
#include "screens/frame.h"
#include "screens/missing_files.h"
#include "session.h"
#include "shell/main_menu.h"
#include "shell/program.h"
#include "text/dos_colours.h"
#include "title_frame.h"

namespace tarnwick {
namespace {

using testing::ColoursAt;
using testing::DumpScreen;
using testing::ExpectedScreen;
using testing::RowText;
using testing::RunSession;
using testing::TextAt;
using testing::TitleFrameScreen;

using dos_colour::kBlue;
using dos_colour::kLightRed;
using dos_colour::kWhite;

// The complete expected screen with the prompt still empty. Several tests compare against it to
// show that the program is back at the menu, so a change to the menu's text is made here once.
ExpectedScreen MainMenu() {
  ExpectedScreen screen = TitleFrameScreen();
  screen.Put(1, 7, "[1] Edit Planets.", kWhite)
      .Put(1, 8, "[2] Edit Ships.", kWhite)
      .Put(1, 9, "[3] Edit Starbases.", kWhite)
      .Put(1, 10, "[4] Edit Race Ship List.", kWhite)
      .Put(1, 12, "[5] Special.", kWhite)
      .Put(1, 13, "[6] Re/Design Ships.          *Not Working Yet*", kWhite)
      .Put(1, 23, "Enter option.", kWhite)
      .Put(65, 23, "[1-6]", kWhite);
  return screen;
}

TEST(Frame, EscToQuitTakesTheColourInForceAndWhiteIsLeftSet) {
  ScriptedKeys keys;
  RunSession(keys, [] {
    SetTextColour(14);
    DrawFrame();
  });
  // The text at the lower right keeps colour 14, set before the call and read back as E, while the
  // title has its own colour 5. Afterwards white is in force, which a second frame drawn straight
  // away would take up.
  EXPECT_EQ(ColoursAt(console.screen, 65, 24, 11), std::string(11, 'E'));
  EXPECT_EQ(ColoursAt(console.screen, 28, 2, 16), std::string(16, '5'));
  EXPECT_EQ(console.screen.TextColour(), kWhite);
  EXPECT_EQ(console.screen.CursorColumn(), 1);
  EXPECT_EQ(console.screen.CursorRow(), 7);
}

TEST(MainMenu, DrawsTheFrameAndTheOptionsWhiteOnBlue) {
  ScriptedKeys keys;
  // An empty script stops the loop at its first prompt; RunMainMenu by itself returns only in the
  // Esc test below.
  RunSession(keys, [] { RunMainMenu(); });
  EXPECT_EQ(MainMenu().Differences(console.screen), "") << DumpScreen(console.screen);
  EXPECT_EQ(console.screen.CursorColumn(), 15);
  EXPECT_EQ(console.screen.CursorRow(), 23);
}

TEST(MainMenu, EscAtThePromptEndsTheLoop) {
  ScriptedKeys keys;
  keys.Esc();
  EXPECT_TRUE(RunSession(keys, [] { RunMainMenu(); }));
}

TEST(MainMenu, RefusedOptionStartsThePromptAfresh) {
  // The prompt takes one key, so 7 is judged without Enter. Comparing the whole screen shows both
  // that no option was opened and that the 7 is gone from column 15.
  ScriptedKeys keys("7");
  RunSession(keys, [] { RunMainMenu(); });
  EXPECT_EQ(MainMenu().Differences(console.screen), "") << "the refused 7 is no longer shown\n"
                                                        << DumpScreen(console.screen);
}

TEST(MainMenu, OptionSixOnlyDrawsTheMenuAgain) {
  ScriptedKeys keys("6");
  // Unlike 7, this key is within the legend's range. The expected screen is the bare menu again,
  // with no heading of another screen and no 6 left at the prompt.
  RunSession(keys, [] { RunMainMenu(); });
  EXPECT_EQ(MainMenu().Differences(console.screen), "") << DumpScreen(console.screen);
}

struct NumberPrompt {
  char option;
  std::string heading;
  std::string legend;
};

class NumberPromptTest : public ::testing::TestWithParam<NumberPrompt> {};

TEST_P(NumberPromptTest, ShowsTheHeadingAndLegendAndEscReturnsToTheMenu) {
  const NumberPrompt& prompt = GetParam();
  // The count of 1 makes a one-character string from the char; the script then runs out at the
  // option's own prompt.
  ScriptedKeys keys(std::string(1, prompt.option));
  RunSession(keys, [] { RunMainMenu(); });
  ExpectedScreen expected = TitleFrameScreen();
  expected.Put(1, 7, prompt.heading, kWhite)
      .Put(1, 23, "Enter option.", kWhite)
      .Put(65, 23, prompt.legend, kWhite);
  EXPECT_EQ(expected.Differences(console.screen), "") << DumpScreen(console.screen);

  // A new session starts from the main menu again, so the option key has to be repeated before Esc
  // can be tried at the second prompt.
  ScriptedKeys back(std::string(1, prompt.option));
  back.Esc();
  RunSession(back, [] { RunMainMenu(); });
  EXPECT_EQ(TextAt(console.screen, 1, 7, 17), "[1] Edit Planets.") << DumpScreen(console.screen);
}

INSTANTIATE_TEST_SUITE_P(Options, NumberPromptTest,
                         ::testing::Values(NumberPrompt{'1', "EDITING planets.", "[1-500]"},
                                           NumberPrompt{'2', "EDITING ships.", "[1-500]"},
                                           NumberPrompt{'3', "EDITING starbases.", "[1-500]"},
                                           NumberPrompt{'4', "EDITING race ship list.", "[1-b]"}));

TEST(MainMenu, RecordPromptRefusesZeroAndFiveHundredOne) {
  // The two cases end differently: "0" needs Enter, while "501" is complete on its third digit.
  // The loop variable is a std::string so that "1" + typed joins text.
  for (const std::string typed : {"0\r", "501"}) {
    ScriptedKeys keys("1" + typed);
    RunSession(keys, [] { RunMainMenu(); });
    EXPECT_EQ(TextAt(console.screen, 1, 7, 16), "EDITING planets.") << typed;
    EXPECT_EQ(TextAt(console.screen, 15, 23, 3), "   ") << typed << " is refused\n"
                                                        << DumpScreen(console.screen);
  }
}

struct EditorOption {
  char option;
  std::string file;
  int record_size;
  // Where the record keeps its own number. In a planet record it follows the first word, hence 2,
  // while ships and starbases begin with it.
  int number_offset;
  std::string number_label;  // the label before the stored number on row 9
};

class EditorOptionTest : public ::testing::TestWithParam<EditorOption> {};

// The option key and a record number go through the menu, the number prompt and the editor in one
// script, and a second script adds Esc to come all the way back to the menu.
TEST_P(EditorOptionTest, OpensItsEditorOnTheRecordTyped) {
  const EditorOption& editor = GetParam();
  testing::GameDir dir;
  testing::Bytes records = testing::HostFileBytes(5, editor.record_size);
  // Record 5 is given the stored number 55 so that the two can be told apart: showing 55 on row 9
  // proves that the editor read the record and did not repeat what was typed.
  testing::PutLittleEndian(
      records, testing::RecordStart(5, editor.record_size) + editor.number_offset, 55, 2);
  dir.Write(editor.file, records);
  for (const char* spec : {"engspec.dat", "hullspec.dat", "beamspec.dat", "torpspec.dat"}) {
    // The specification files exist but hold nothing, since no component name is checked here.
    dir.Write(spec, {});
  }
  ScriptedKeys keys(std::string(1, editor.option) + "5\r");
  RunSession(keys, [] { RunMainMenu(); });
  EXPECT_EQ(TextAt(console.screen, 1, 9, 15), editor.number_label + "55")
      << DumpScreen(console.screen);
  // The first script ran out inside the editor, which may leave the record file open. It has to be
  // closed before the second session opens the same file.
  if (HostFile.IsOpen()) HostFile.Close();

  ScriptedKeys back(std::string(1, editor.option) + "5\r");
  back.Esc();
  RunSession(back, [] { RunMainMenu(); });
  EXPECT_EQ(MainMenu().Differences(console.screen), "") << DumpScreen(console.screen);
}

INSTANTIATE_TEST_SUITE_P(Options, EditorOptionTest,
                         ::testing::Values(EditorOption{'1', "pdata.hst", 85, 2, "Planet     = "},
                                           EditorOption{'2', "ship.hst", 107, 0, "Ship Num   = "},
                                           EditorOption{'3', "bdata.hst", 156, 0,
                                                        "Starbase   = "}));

TEST(MainMenu, OptionFourOpensTheListOfTheRaceTyped) {
  testing::GameDir dir;
  dir.Write("truehull.dat", testing::RaceListFile([](int, int) { return 0; }));
  dir.Write("hullspec.dat", testing::HullSpecFile({"Kite Scout"}));
  // At the race prompt b stands for 11, and one key completes the entry, as the heading's [11]
  // confirms.
  ScriptedKeys keys("4b");
  RunSession(keys, [] { RunMainMenu(); });
  EXPECT_EQ(TextAt(console.screen, 1, 7, 45), "Now Editing the Colonies  [11] Ship List     ")
      << DumpScreen(console.screen);
  // The session stopped at the slot prompt with truehull.dat still open, and the file variable
  // outlives this test.
  HostFile.Close();
}

TEST(MainMenu, OptionFiveOpensTheSpecialMenuAndEscThereReturns) {
  ScriptedKeys keys("5");
  RunSession(keys, [] { RunMainMenu(); });
  EXPECT_EQ(TextAt(console.screen, 1, 7, 13), "SPECIAL MENU ") << DumpScreen(console.screen);
  EXPECT_EQ(TextAt(console.screen, 65, 23, 5), "[1-4]");

  // Esc leaves the special menu only; the main menu is then drawn again and waits, which the full
  // comparison below confirms.
  ScriptedKeys back("5");
  back.Esc();
  RunSession(back, [] { RunMainMenu(); });
  EXPECT_EQ(MainMenu().Differences(console.screen), "") << DumpScreen(console.screen);
}

TEST(MissingFiles, WarnsInLightRedAndWaitsForAPrintableKey) {
  ScriptedKeys keys;
  // The arrow, F1 and Tab must all be passed over, and only the x ends the wait. It is also the
  // one key echoed, upper-cased, at column 15.
  keys.Extended(dos_key::kUp).Extended(dos_key::kF1).Key(dos_key::kTab).Type("x");
  // Starts with a value so that the empty result checked below can only have come from
  // ShowMissingFiles.
  std::optional<std::string> result = "not yet shown";
  EXPECT_TRUE(RunSession(keys, [&] { result = ShowMissingFiles(); }));
  EXPECT_EQ(result, std::nullopt) << "the caller goes back as after Esc";
  ExpectedScreen expected = TitleFrameScreen();
  expected.Put(1, 7, "WARNING!!!!   *.HST and/or *.DAT files are missing!!!!", kLightRed)
      .Put(1, 8, "Please move TARNWICK.exe to the HOST Directory or move the *.HST & *.DAT files",
           kWhite)
      .Put(1, 9, "to this Directory.", kWhite)
      .Put(1, 23, "Enter option.", kWhite)
      .Put(15, 23, "X", kWhite)
      .Put(65, 23, "[Hit Any Key]", kWhite);
  EXPECT_EQ(expected.Differences(console.screen), "") << DumpScreen(console.screen);
}

TEST(Program, EscAtTheMainMenuLeavesThePartingMessageOnBlack) {
  ScriptedKeys keys;
  keys.Esc();
  // Starts at -1 so that 0 can only come from RunProgram returning.
  int exit_code = -1;
  EXPECT_TRUE(RunSession(keys, [&] { exit_code = RunProgram(); }));
  EXPECT_EQ(exit_code, 0);
  // The expected screen is black and blank but for one line, so any remnant of the blue menu or
  // its frame fails the comparison.
  ExpectedScreen expected(0);
  expected.Put(20, 10, "REMEMBER, VGAP is no fun if a HOST CHEATS!!!", kWhite);
  EXPECT_EQ(expected.Differences(console.screen), "") << DumpScreen(console.screen);
  EXPECT_EQ(console.screen.CursorColumn(), 1);
  EXPECT_EQ(console.screen.CursorRow(), 23);
}

TEST(Program, StartsWhiteOnBlueWhateverTheConsoleHeld) {
  ScriptedKeys keys;
  RunSession(keys, [] {
    // Black and light grey stand in for what an earlier program left behind; RunProgram has to set
    // its own colours before it draws.
    SetBackground(0);
    SetTextColour(7);
    RunProgram();
  });
  EXPECT_EQ(RowText(console.screen, 7).substr(0, 17), "[1] Edit Planets.");
  EXPECT_EQ(console.screen.At(1, 1).background, kBlue);
  // This text takes the colour in force when the frame is drawn, so F shows that white was set
  // before the first frame. With the grey left in place it would read 7.
  EXPECT_EQ(ColoursAt(console.screen, 65, 24, 11), std::string(11, 'F'));
}

}  // namespace
}  // namespace tarnwick
