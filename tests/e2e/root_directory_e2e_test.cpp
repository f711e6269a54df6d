// The full-screen program on a game whose ship list and names files are in a root directory,
// started with -C and --root as the command line is.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "game_dir.h"
#include "program_test.h"
#include "race_lists.h"
#include "text_parts.h"

namespace tarnwick::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRootFiles[] = {"hullspec.dat", "engspec.dat", "beamspec.dat", "torpspec.dat",
                                      "truehull.dat", "race.nm",     "planet.nm",    "xyplan.dat"};

// The demo game moved: its ship list and names files into root/, the rest into root/game/.
class RootDirectoryEndToEnd : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    fs::create_directories(Game());
    for (const auto& entry : fs::directory_iterator(game_.Path())) {
      if (!entry.is_regular_file()) continue;
      const std::string name = entry.path().filename().string();
      const bool kept_in_root =
          std::find(std::begin(kRootFiles), std::end(kRootFiles), name) != std::end(kRootFiles);
      fs::rename(entry.path(), (kept_in_root ? Root() : Game()) / name);
    }
  }
  fs::path Root() const { return game_.Path() / "root"; }
  fs::path Game() const { return Root() / "game"; }
};

TEST_F(RootDirectoryEndToEnd, TheRaceListScreenReadsAndWritesTheRootsList) {
  const Bytes hull_specs = GameDir::ReadFile(Root() / "hullspec.dat");
  const Bytes before = GameDir::ReadFile(Root() / "truehull.dat");
  ASSERT_NO_FATAL_FAILURE(
      terminal_.Start(game_.Path(), {.arguments = {"-C", "root/game", "--root", ".."}}));
  ASSERT_TRUE(terminal_.WaitForText(1, 23, "Enter option."));
  terminal_.Type("4");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-b]"));
  terminal_.Type("b");
  ASSERT_TRUE(terminal_.WaitForText(1, 7, "Now Editing the Colonies  [11] Ship List"));
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[0-20]"));
  const int first_hull = SlotWord(before, 11, 1) & 0xFF;
  EXPECT_EQ(terminal_.TextAt(1, 9, 33), "1  " + ShownHullName(hull_specs, first_hull));

  terminal_.Type("20");
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "EDITING Hull 20"));
  terminal_.Type("7");
  terminal_.Type(keys::kEnter);
  ASSERT_TRUE(terminal_.WaitForText(1, 22, "NEW VALUE 7"));
  Bytes expected = before;
  expected[SlotPosition(11, 20)] = 7;
  expected[SlotPosition(11, 20) + 1] = 0;
  EXPECT_EQ(GameDir::ReadFile(Root() / "truehull.dat"), expected);
  EXPECT_FALSE(fs::exists(Game() / "truehull.dat"));
  EXPECT_NE(TextOf(GameDir::ReadFile(Game() / "tarnwick.log")).find("\ttruehull.dat\t11\t20\t"),
            std::string::npos);
  terminal_.Type("x");
  EXPECT_TRUE(terminal_.WaitForText(35, 18, "20 " + ShownHullName(hull_specs, 7)));
  terminal_.PressEsc();
  ASSERT_TRUE(terminal_.WaitForText(1, 7, "[1] Edit Planets."));
}

TEST_F(RootDirectoryEndToEnd, TheShipScreenNamesItsComponentsFromTheRoot) {
  ASSERT_NO_FATAL_FAILURE(
      terminal_.Start(game_.Path(), {.arguments = {"-C", "root/game", "--root", ".."}}));
  ASSERT_TRUE(terminal_.WaitForText(1, 23, "Enter option."));
  terminal_.Type("2");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-500]"));
  terminal_.Type("1");
  terminal_.Type(keys::kEnter);
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[Any 2 Keys]"));
  // Ship 1's hull, named from the root's hullspec.dat.
  EXPECT_EQ(terminal_.TextAt(43, 10, 20), "Gannet Class Frigate");
}

}  // namespace
}  // namespace tarnwick::testing
