// Main menu options 4 and 5 in a real terminal, on the demo game: a race's ship list, and
// the ship type list report written from the special menu.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_dir.h"
#include "program_test.h"
#include "race_lists.h"
#include "text_parts.h"

namespace tarnwick::testing {
namespace {

namespace fs = std::filesystem;
using ListsAndReportEndToEnd = ProgramTest;

std::vector<std::string> FileNames(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(ListsAndReportEndToEnd, TheRaceListShowsItsHullsAndTakesAnotherOne) {
  const Bytes hull_specs = game_.Read("hullspec.dat");
  const Bytes before = game_.Read("truehull.dat");
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
  terminal_.Type("4");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-b]"));
  terminal_.Type("b");
  ASSERT_TRUE(terminal_.WaitForText(1, 7, "Now Editing the Colonies  [11] Ship List"));
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[0-20]"));
  const int first_hull = SlotWord(before, 11, 1) & 0xFF;
  EXPECT_EQ(terminal_.TextAt(1, 9, 33), "1  " + ShownHullName(hull_specs, first_hull));
  EXPECT_EQ(terminal_.TextAt(1, 20, 6), "NOTE :");

  terminal_.Type("20");
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "EDITING Hull 20"));
  terminal_.Type("7");
  terminal_.Type(keys::kEnter);
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "NEW VALUE 7"));
  Bytes expected = before;
  expected[SlotPosition(11, 20)] = 7;
  expected[SlotPosition(11, 20) + 1] = 0;
  EXPECT_EQ(game_.Read("truehull.dat"), expected);
  terminal_.Type("x");
  EXPECT_TRUE(terminal_.WaitForText(35, 18, "20 " + ShownHullName(hull_specs, 7)));
  terminal_.PressEsc();
  ASSERT_TRUE(terminal_.WaitForText(1, 7, "[1] Edit Planets."));
}

TEST_F(ListsAndReportEndToEnd, TheSpecialMenuWritesTheReportOfTheGame) {
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu());
  terminal_.Type("5");
  ASSERT_TRUE(terminal_.WaitForText(1, 7, "SPECIAL MENU"));
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-4]"));
  terminal_.Type("4");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[Hit Any Key]"));
  EXPECT_EQ(terminal_.Row(22), "Creating a new TARNWICK.DAT. 10 9 8 7 6 5 4 3 2 1 0");
  EXPECT_EQ(TextOf(game_.Read("tarnwick.dat")),
            ExpectedShipTypeList(game_.Read("truehull.dat"), game_.Read("hullspec.dat")));

  terminal_.Type("x");
  ASSERT_TRUE(terminal_.WaitForText(1, 7, "SPECIAL MENU"));
  ASSERT_NO_FATAL_FAILURE(BackToTheShell());
}

TEST_F(ListsAndReportEndToEnd, AShortListFileStopsTheReportWith100AndKeepsTheOldOne) {
  fs::resize_file(game_.Path() / "truehull.dat", 439);
  const std::string old_report = "the report of an earlier turn\r\n";
  game_.Write("tarnwick.dat", Bytes(old_report.begin(), old_report.end()));
  const std::vector<std::string> files = FileNames(game_.Path());
  TerminalOptions options;
  options.error_to_pipe = true;
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu(options));
  terminal_.Type("5");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-4]"));
  terminal_.Type("4");
  ASSERT_TRUE(terminal_.WaitForExit());
  EXPECT_EQ(terminal_.ExitCode(), 100);
  EXPECT_TRUE(terminal_.WaitUntil("the report on standard error",
                                  [&] { return terminal_.ErrorOutput().ends_with('\n'); }));
  EXPECT_EQ(terminal_.ErrorOutput(), "Runtime error 100 at read truehull.dat byte 439.\n");
  EXPECT_EQ(TextOf(game_.Read("tarnwick.dat")), old_report);
  EXPECT_EQ(FileNames(game_.Path()), files) << "no part-written file is left";
}

}  // namespace
}  // namespace tarnwick::testing
