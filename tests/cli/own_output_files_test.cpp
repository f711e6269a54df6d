// map -o and report write only a file of their own: a game file, the journal, another name of
// one, a link, a FIFO, a device or a directory is refused with a run-time error (status 1),
// and nothing anywhere is written.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::Bytes;
using testing::CommandRun;
using testing::GameDir;

struct Refused {
  const char* what;
  // Puts what is refused in place in the game's directory; false where this user may not.
  std::function<bool()> make;
  std::vector<std::string> words;
  std::string error;
};

// Every file of the game's directory and of its maps/, where there is one.
std::map<std::string, Bytes> Everything(const GameDir& dir) {
  std::map<std::string, Bytes> files = testing::FilesIn(dir.Path());
  if (fs::is_directory(fs::symlink_status(dir.Path() / "maps"))) {
    for (auto& [name, bytes] : testing::FilesIn(dir.Path() / "maps")) files["maps/" + name] = bytes;
  }
  return files;
}

// A turn file as a player sends it in, its bytes no concern of the map's.
bool Made(const char* name) {
  std::ofstream(name, std::ios::binary) << "turn";
  return true;
}

std::vector<Refused> Cases() {
  return {
      {"the game's ship file",
       [] { return true; },
       {"map", "-o", "ship.hst"},
       "Runtime error 013 at create ship.hst (the game's ship.hst)."},
      {"the journal, in another spelling",
       [] { return true; },
       {"map", "-o", "TARNWICK.LOG"},
       "Runtime error 013 at create TARNWICK.LOG (the game's tarnwick.log)."},
      {"a names file that is not there",
       [] { return true; },
       {"map", "-o", "race.nm"},
       "Runtime error 013 at create race.nm (the game's race.nm)."},
      {"a hard link to the ship file in another directory",
       [] {
         fs::create_directory("maps");
         fs::create_hard_link("ship.hst", "maps/ships.svg");
         return true;
       },
       {"map", "-o", "maps/ships.svg"},
       "Runtime error 013 at create maps/ships.svg (the game's ship.hst under another name)."},
      {"a link to the planet file",
       [] {
         fs::create_symlink("pdata.hst", "map.svg");
         return true;
       },
       {"map", "--output=map.svg"},
       "Runtime error 040 at create map.svg (a symbolic link, not a regular file)."},
      {"a FIFO",
       [] { return mkfifo("map.svg", 0644) == 0; },
       {"map", "-o", "map.svg"},
       "Runtime error 006 at create map.svg (a FIFO, not a regular file)."},
      // The null device's numbers; made only where this user may make a device.
      {"a character device",
       [] { return mknod("null", S_IFCHR | 0666, makedev(1, 3)) == 0; },
       {"map", "-o", "null"},
       "Runtime error 006 at create null (a character device, not a regular file)."},
      {"a directory",
       [] {
         fs::create_directory("maps");
         return true;
       },
       {"map", "-o", "maps"},
       "Runtime error 021 at create maps (a directory, not a regular file)."},
      {"the report, a hard link to the ship file",
       [] {
         fs::create_hard_link("ship.hst", "tarnwick.dat");
         return true;
       },
       {"report"},
       "Runtime error 013 at create tarnwick.dat (the game's ship.hst under another name)."},
      {"a turn file that is there",
       [] { return Made("player3.trn"); },
       {"map", "-o", "player3.trn"},
       "Runtime error 013 at create player3.trn (the game's player3.trn)."},
      {"the eleventh turn file, not there, in capitals",
       [] { return true; },
       {"map", "-o", "PLAYER11.TRN"},
       "Runtime error 013 at create PLAYER11.TRN (the game's player11.trn)."},
      {"the report, a hard link to a turn file",
       [] {
         Made("player7.trn");
         fs::create_hard_link("player7.trn", "tarnwick.dat");
         return true;
       },
       {"report"},
       "Runtime error 013 at create tarnwick.dat (the game's player7.trn under another name)."},
      {"the report, a link to the journal",
       [] {
         fs::create_symlink("tarnwick.log", "TARNWICK.DAT");
         return true;
       },
       {"report"},
       "Runtime error 040 at create tarnwick.dat (a symbolic link, not a regular file)."},
  };
}

TEST(OwnOutputFiles, AnythingButAFileOfItsOwnIsRefusedAndNothingIsWritten) {
  for (const Refused& c : Cases()) {
    SCOPED_TRACE(c.what);
    const GameDir dir;
    ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir.Path()).status, 0);
    const auto run = [&dir](const std::vector<std::string>& words) {
      return testing::RunCommand(TARNWICK_BINARY, words, dir.Path(), {.bound = 10s});
    };
    ASSERT_EQ(run({"set", "ship", "158", "FU", "77"}).status, 0);
    if (!c.make()) {
      std::printf("%s cannot be made here (%s): not tried\n", c.what, std::strerror(errno));
      continue;
    }
    const std::map<std::string, Bytes> before = Everything(dir);
    const CommandRun refused = run(c.words);
    ASSERT_FALSE(refused.overran);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, c.error + "\n");
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(Everything(dir), before);
    // The game and its history are whole: the change is there to be taken back.
    EXPECT_EQ(run({"show", "ship", "158", "--fields", "FU", "--csv-raw"}).out,
              "kind,number,FU,change\r\nship,158,77,1\r\n");
    const CommandRun undo = run({"undo"});
    EXPECT_EQ(undo.status, 0) << undo.err;
    EXPECT_EQ(undo.out, "2\n");
  }
}

// What is no game file of this directory is the map's to write, the report's own name too,
// a file of a game file's name in another directory, and a turn file's name of no player.
TEST(OwnOutputFiles, AFileOfItsOwnIsWrittenWherePlainMapAndReportWouldWriteIt) {
  const GameDir dir;
  ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir.Path()).status, 0);
  fs::create_directory(dir.Path() / "maps");
  const std::string map = testing::RunCommand(TARNWICK_BINARY, {"map"}, dir.Path()).out;
  ASSERT_NE(map.find("<svg"), std::string::npos) << map.substr(0, 80);
  for (const std::string name :
       {"map.svg", "tarnwick.dat", "maps/ship.hst", "player0.trn", "player12.trn"}) {
    SCOPED_TRACE(name);
    const CommandRun written =
        testing::RunCommand(TARNWICK_BINARY, {"map", "-o", name}, dir.Path());
    EXPECT_EQ(written.status, 0) << written.err;
    const Bytes bytes = dir.Read(name);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), map);
  }
}

}  // namespace
}  // namespace tarnwick
