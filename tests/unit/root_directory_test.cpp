// Where a file kept in the root directory is found: the game's own copy in any case first,
// then the root's, and nothing of the root's for the files a game keeps alone.
#include "files/root_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "files/game_file_names.h"
#include "game_dir.h"

namespace tarnwick {
namespace {

using testing::GameDir;

// The root directory set for one test, and none after it.
class RootDirectoryTest : public ::testing::Test {
 protected:
  RootDirectoryTest() {
    std::filesystem::create_directory(dir_.Path() / "root");
    SetRootDirectory("root");
  }
  ~RootDirectoryTest() override { SetRootDirectory({}); }
  void WriteInRoot(const std::string& name) const { dir_.Write("root/" + name, {1, 2}); }

  GameDir dir_;
};

TEST_F(RootDirectoryTest, TheGamesCopyInAnyCaseWinsThenTheRootsInAnyCase) {
  WriteInRoot("HullSpec.Dat");
  EXPECT_EQ(FindGameFile("hullspec.dat"), "root/HullSpec.Dat");
  dir_.Write("HULLSPEC.DAT", {3});
  EXPECT_EQ(FindGameFile("hullspec.dat"), "HULLSPEC.DAT");
  // Missing in both: the name as spelt, which an open then finds missing.
  EXPECT_EQ(FindGameFile("engspec.dat"), "engspec.dat");
}

TEST_F(RootDirectoryTest, AnythingOfTheNameInTheGamesDirectoryKeepsTheRootsCopyOut) {
  // A directory of the name is the game's, and counts as missing as it did without a root,
  // so a write never reaches a copy the game does not read.
  WriteInRoot("truehull.dat");
  std::filesystem::create_directory(dir_.Path() / "TRUEHULL.DAT");
  EXPECT_EQ(FindGameFile("truehull.dat"), "TRUEHULL.DAT");
}

TEST_F(RootDirectoryTest, TheGamesOwnFilesAreNeverLookedForInTheRoot) {
  for (const char* name :
       {"pdata.hst", "ship.hst", "bdata.hst", "nextturn.hst", "xyplan.hst", "tarnwick.log"}) {
    WriteInRoot(name);
    EXPECT_EQ(FindGameFile(name), name);
    EXPECT_FALSE(KeptInRoot(name)) << name;
  }
}

TEST_F(RootDirectoryTest, NoReportOrMapTakesThePlaceOfTheRootsFiles) {
  WriteInRoot("race.nm");
  EXPECT_EQ(GameFileAt("root/RACE.NM", nullptr), "the game's race.nm in the root directory");
  EXPECT_EQ(GameFileAt("root/ship.hst", nullptr), "") << "a game's own file has no root copy";
  // A hard link elsewhere to the root's copy that the game reads.
  std::filesystem::create_directory(dir_.Path() / "maps");
  std::filesystem::create_hard_link(dir_.Path() / "root/race.nm", dir_.Path() / "maps/x.svg");
  struct stat status {};
  ASSERT_EQ(lstat("maps/x.svg", &status), 0);
  EXPECT_EQ(GameFileAt("maps/x.svg", &status), "the game's race.nm under another name");
  SetRootDirectory({});
  EXPECT_EQ(GameFileAt("root/race.nm", nullptr), "") << "without a root, no game's file";
  EXPECT_EQ(GameFileAt("maps/x.svg", &status), "");
}

}  // namespace
}  // namespace tarnwick
