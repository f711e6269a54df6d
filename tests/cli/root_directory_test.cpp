// A game whose host keeps the ship list, race.nm, planet.nm and xyplan.dat in a root directory
// and the game's own files in root/game, as with --root; and the host's copy of xyplan.dat,
// xyplan.hst, where that is all a game has.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_test.h"
#include "text_parts.h"

namespace tarnwick::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRootFiles[] = {"hullspec.dat", "engspec.dat", "beamspec.dat", "torpspec.dat",
                                      "truehull.dat", "race.nm",     "planet.nm",    "xyplan.dat"};

// The demo game twice: whole in flat/, and laid out in root/ and root/game/ by the demo game
// maker's --root-layout.
class RootDirectoryTest : public CommandTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(RunCommand(TARNWICK_DEMO_MAKER, {"flat"}, dir_.Path()).status, 0);
    ASSERT_EQ(RunCommand(TARNWICK_DEMO_MAKER, {"--root-layout", "root"}, dir_.Path()).status, 0);
  }
  fs::path Flat() const { return dir_.Path() / "flat"; }
  fs::path Root() const { return dir_.Path() / "root"; }
  fs::path Game() const { return Root() / "game"; }

  // The run in the game's directory of root/ with --root .., taken from there.
  CommandRun InRootGame(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"-C", "root/game", "--root", ".."});
    return Run(arguments);
  }
  CommandRun InFlatGame(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"-C", "flat"});
    return Run(arguments);
  }
};

TEST_F(RootDirectoryTest, EveryModeSeesTheGameAsTheWholeGameInOneDirectory) {
  const std::vector<std::vector<std::string>> commands = {
      {"show", "ship", "1-20", "--csv", "--fields", "RA,ST,ET,BT,BE,TY,TT"},
      {"show", "racelist", "all", "--csv"},
      {"show", "planet", "1-30", "--csv", "--fields", "name,x,y"},
      {"check"},
      {"set", "ship", "3", "name", "Root Runner"},
      {"map", "-o", "map.svg"},
      // A new ship's friendly code is drawn by chance; the rest is the hull's.
      {"new", "ship", "--owner", "2", "--hull", "1", "--engine", "1", "--at", "5"},
      {"show", "ship", "all", "--csv", "--fields", "RA,ST,ET,CR,FB,name,x,y"},
  };
  for (const std::vector<std::string>& command : commands) {
    const CommandRun flat = InFlatGame(command);
    const CommandRun root = InRootGame(command);
    EXPECT_EQ(root.status, 0) << Typed(command) << root.err;
    EXPECT_EQ(root.status, flat.status) << Typed(command);
    EXPECT_TRUE(root.out == flat.out) << Typed(command) << "\n"
                                      << root.out.substr(0, 400) << "\n"
                                      << flat.out.substr(0, 400);
    EXPECT_EQ(root.err, flat.err) << Typed(command);
  }
  EXPECT_EQ(GameDir::ReadFile(Game() / "map.svg"), GameDir::ReadFile(Flat() / "map.svg"));
  for (const char* name : kRootFiles) EXPECT_FALSE(fs::exists(Game() / name)) << name;
}

TEST_F(RootDirectoryTest, TheDemoGameMakerLaysTheRootOutAsTheHostDoes) {
  std::map<std::string, Bytes> root_files = FilesIn(Root());
  EXPECT_EQ(root_files.erase("game"), 1u);
  std::map<std::string, Bytes> expected;
  for (const char* name : kRootFiles) expected[name] = GameDir::ReadFile(Flat() / name);
  EXPECT_EQ(root_files, expected);
  for (const auto& [name, bytes] : FilesIn(Game())) {
    EXPECT_EQ(bytes, GameDir::ReadFile(Flat() / name)) << name;
  }
  EXPECT_EQ(FilesIn(Game()).size() + expected.size(), FilesIn(Flat()).size());
}

TEST_F(RootDirectoryTest, ARelativeRootIsTakenFromTheGamesDirectoryWhereverItIsTyped) {
  const std::vector<std::string> show = {"show", "ship", "1", "--csv", "--fields", "ST"};
  const std::string expected = InFlatGame(show).out;
  std::vector<std::string> root_first = {"--root", "..", "-C", "root/game"};
  root_first.insert(root_first.end(), show.begin(), show.end());
  EXPECT_EQ(Run(root_first).out, expected);
  // From the game's directory itself.
  std::vector<std::string> in_game = {"--root=.."};
  in_game.insert(in_game.end(), show.begin(), show.end());
  EXPECT_EQ(RunCommand(TARNWICK_BINARY, in_game, Game()).out, expected);
}

TEST_F(RootDirectoryTest, ARootThatIsNoDirectoryIsAUsageError) {
  for (const char* root : {"nowhere", "root/hullspec.dat"}) {
    const CommandRun run = Run({"--root", root, "show", "ship", "1"});
    EXPECT_EQ(run.status, 2) << root;
    EXPECT_NE(run.err.find("as the root directory"), std::string::npos) << run.err;
  }
}

TEST_F(RootDirectoryTest, SetRacelistWritesTheRootsListAndUndoTakesItBackByteForByte) {
  const Bytes before = GameDir::ReadFile(Root() / "truehull.dat");
  ASSERT_EQ(InRootGame({"set", "racelist", "4", "20", "7"}).status, 0);
  const Bytes changed = GameDir::ReadFile(Root() / "truehull.dat");
  EXPECT_NE(changed, before);
  EXPECT_FALSE(fs::exists(Game() / "truehull.dat"));
  // The journal names it as the game's own copy would be named.
  const std::string journal = TextOf(GameDir::ReadFile(Game() / "tarnwick.log"));
  EXPECT_NE(journal.find("\ttruehull.dat\t4\t20\t"), std::string::npos) << journal;
  EXPECT_EQ(journal.find(".."), std::string::npos) << journal;

  // Without the root, undo finds no file of the name and says where to look.
  const CommandRun lost = Run({"-C", "root/game", "undo"});
  EXPECT_EQ(lost.status, 5);
  EXPECT_NE(lost.err.find("truehull.dat cannot be opened"), std::string::npos) << lost.err;
  EXPECT_NE(lost.err.find("--root DIR"), std::string::npos) << lost.err;
  EXPECT_EQ(GameDir::ReadFile(Root() / "truehull.dat"), changed);

  const CommandRun undone = InRootGame({"undo"});
  EXPECT_EQ(undone.status, 0) << undone.err;
  EXPECT_EQ(GameDir::ReadFile(Root() / "truehull.dat"), before);
}

TEST_F(RootDirectoryTest, ASnapshotHoldsTheRootsListAndRestoreWritesItBackThere) {
  const Bytes before = GameDir::ReadFile(Root() / "truehull.dat");
  ASSERT_EQ(InRootGame({"snapshot", "before"}).status, 0);
  EXPECT_EQ(GameDir::ReadFile(Game() / "tarnwick-turns/before/truehull.dat"), before);
  ASSERT_EQ(InRootGame({"set", "racelist", "4", "20", "7"}).status, 0);
  const CommandRun restored = InRootGame({"restore", "before"});
  EXPECT_EQ(restored.status, 0) << restored.err;
  EXPECT_EQ(GameDir::ReadFile(Root() / "truehull.dat"), before);
  EXPECT_FALSE(fs::exists(Game() / "truehull.dat"));
}

TEST_F(RootDirectoryTest, TheGamesOwnCopyWins) {
  // The game's own list and hulls (its hullspec spelt in another case) differ from the root's:
  // the game's are read and written, the root's left alone.
  fs::copy_file(Root() / "truehull.dat", Game() / "truehull.dat");
  Bytes hulls = GameDir::ReadFile(Root() / "hullspec.dat");
  const std::string own_name = "Own Hull Of The Game          ";
  std::copy(own_name.begin(), own_name.end(), hulls.begin());
  std::FILE* file = std::fopen((Game() / "HullSpec.DAT").c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(hulls.data(), 1, hulls.size(), file);
  std::fclose(file);
  const Bytes root_list = GameDir::ReadFile(Root() / "truehull.dat");

  ASSERT_EQ(InRootGame({"set", "racelist", "1", "20", "1"}).status, 0);
  const CommandRun shown = InRootGame({"show", "racelist", "1", "--csv"});
  // Slot 1 held hull 1 before; slot 20 does now.
  const std::size_t first = shown.out.find(",1,Own Hull Of The Game");
  ASSERT_NE(first, std::string::npos) << shown.out << shown.err;
  EXPECT_NE(shown.out.find(",1,Own Hull Of The Game", first + 1), std::string::npos) << shown.out;
  EXPECT_EQ(GameDir::ReadFile(Root() / "truehull.dat"), root_list);
  EXPECT_NE(GameDir::ReadFile(Game() / "truehull.dat"), root_list);
}

TEST_F(RootDirectoryTest, AFileMissingFromBothPlacesIsToldWithBoth) {
  // The root is named as the absolute directory it was taken for.
  const std::string root = fs::canonical(Root()).string();
  fs::remove(Root() / "engspec.dat");
  const CommandRun engines = InRootGame({"show", "ship", "1", "--csv", "--fields", "ST"});
  EXPECT_NE(engines.status, 0);
  EXPECT_NE(engines.err.find("open ENGSPEC.DAT byte 0 (in neither the game's directory nor the "
                             "root directory " +
                             root + ")"),
            std::string::npos)
      << engines.err;

  fs::remove(Root() / "hullspec.dat");
  const CommandRun hulls = InRootGame({"show", "racelist", "1"});
  EXPECT_EQ(hulls.status, 5);
  EXPECT_EQ(hulls.err, "tarnwick: hullspec.dat is missing in '" + fs::canonical(Game()).string() +
                           "' and in the root directory '" + root + "'\n");
}

TEST_F(RootDirectoryTest, NoMapOrReportTakesThePlaceOfAFileInTheRoot) {
  for (const char* name : {"../HULLSPEC.DAT", "../truehull.dat", "../xyplan.dat"}) {
    const CommandRun run = InRootGame({"map", "-o", name});
    EXPECT_NE(run.status, 0) << name;
    EXPECT_NE(run.err.find("in the root directory"), std::string::npos) << run.err;
  }
  EXPECT_FALSE(fs::exists(Root() / "HULLSPEC.DAT"));
  EXPECT_EQ(GameDir::ReadFile(Root() / "truehull.dat"), GameDir::ReadFile(Flat() / "truehull.dat"));
}

// A game of the host that keeps its own copy of the planets' places has xyplan.hst alone.
TEST_F(RootDirectoryTest, XyplanHstAloneGivesThePlanetsPlaces) {
  const std::vector<std::vector<std::string>> commands = {
      {"show", "planet", "all", "--csv", "--fields", "x,y"},
      {"show", "planet", "all", "--csv", "--fields", "x", "--where", "x<1500"},
      {"map", "-o", "map.svg"},
  };
  std::vector<std::string> expected;
  for (const auto& command : commands) expected.push_back(InFlatGame(command).out);
  const Bytes expected_map = GameDir::ReadFile(Flat() / "map.svg");
  fs::rename(Flat() / "xyplan.dat", Flat() / "xyplan.hst");
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const CommandRun run = InFlatGame(commands[i]);
    EXPECT_EQ(run.status, 0) << Typed(commands[i]) << run.err;
    EXPECT_EQ(run.err, "") << Typed(commands[i]);
    EXPECT_EQ(run.out, expected[i]) << Typed(commands[i]);
  }
  EXPECT_EQ(GameDir::ReadFile(Flat() / "map.svg"), expected_map);
}

}  // namespace
}  // namespace tarnwick::testing
