// A FIFO, or a link to a device, in the place of a game, specification, names or report file:
// every mode ends at once, telling a game file as no regular file, and the report is refused.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "command_run.h"
#include "game_dir.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::CommandRun;
using testing::GameDir;

struct StandIn {
  const char* file;
  bool fifo;  // else a link to /dev/zero
};
void PrintTo(const StandIn& c, std::ostream* out) {
  *out << (c.fifo ? "a FIFO named " : "a link to /dev/zero named ") << c.file;
}

// What a mode ends with when the file is no regular one.
struct Ending {
  int status;
  std::string error;  // standard error
  // Where not empty, the error names the game's directory and goes on with this.
  std::string after_game{};
  std::string error_for_link{};  // where not empty, the error when the file is a link
};

struct Mode {
  std::vector<std::string> words;
  // By the file in question; a file not named leaves the mode done (status 0).
  std::map<std::string, Ending> endings;
};

// In the game's own folder: no hint of -C.
Ending Missing(const std::string& message) {
  return {5, "tarnwick: " + message, "\n"};
}

Ending NotRegular(const std::string& name, const std::string& cannot) {
  return {5, "tarnwick: " + name, " " + cannot + ": it is not a regular file\n"};
}

Ending Unread(const std::string& name) {
  return NotRegular(name, "cannot be read");
}

Ending Unwritten(const std::string& name) {
  return NotRegular(name, "cannot be opened for reading and writing");
}

Ending NoFileOfBytes(const std::string& name) {
  return {1, "Runtime error 006 at open " + name + " byte 0.\n"};
}

// undo first, so that it takes back the change made before the file was put in place.
const std::vector<Mode> kModes = {
    {{"undo"}, {{"pdata.hst", Missing("pdata.hst cannot be opened for reading and writing")}}},
    {{"show", "planet", "1"}, {{"pdata.hst", Unread("pdata.hst")}}},
    {{"show", "ship", "1"},
     {{"ship.hst", Unread("ship.hst")},
      {"engspec.dat", NoFileOfBytes("ENGSPEC.DAT")},
      {"hullspec.dat", NoFileOfBytes("HULLSPEC.DAT")},
      {"beamspec.dat", NoFileOfBytes("BEAMSPEC.DAT")},
      {"torpspec.dat", NoFileOfBytes("TORPSPEC.DAT")}}},
    {{"show", "starbase", "1"}, {{"bdata.hst", Unread("bdata.hst")}}},
    {{"show", "racelist", "1"},
     {{"truehull.dat", Unread("truehull.dat")},
      {"hullspec.dat", Missing("hullspec.dat is missing")}}},
    {{"set", "planet", "1", "MI", "6"}, {{"pdata.hst", Unwritten("pdata.hst")}}},
    {{"set", "planet", "all", "PT", "50"}, {{"pdata.hst", Unwritten("pdata.hst")}}},
    {{"set", "ship", "1", "FU", "5"}, {{"ship.hst", Unwritten("ship.hst")}}},
    {{"set", "starbase", "1", "DE", "5"}, {{"bdata.hst", Unwritten("bdata.hst")}}},
    {{"set", "racelist", "1", "1", "5"}, {{"truehull.dat", Unwritten("truehull.dat")}}},
    {{"report"},
     {{"truehull.dat", Missing("truehull.dat or hullspec.dat is missing")},
      {"hullspec.dat", Missing("truehull.dat or hullspec.dat is missing")},
      {"tarnwick.dat",
       {1, "Runtime error 006 at create tarnwick.dat (a FIFO, not a regular file).\n", "",
        "Runtime error 040 at create tarnwick.dat (a symbolic link, not a regular file).\n"}}}},
    // A snapshot copies every game file, the names files too, and keeps none that it cannot.
    {{"snapshot", "kept"},
     {{"pdata.hst", Unread("pdata.hst")},
      {"ship.hst", Unread("ship.hst")},
      {"bdata.hst", Unread("bdata.hst")},
      {"truehull.dat", Unread("truehull.dat")},
      {"hullspec.dat", Unread("hullspec.dat")},
      {"engspec.dat", Unread("engspec.dat")},
      {"beamspec.dat", Unread("beamspec.dat")},
      {"torpspec.dat", Unread("torpspec.dat")},
      {"planet.nm", Unread("planet.nm")},
      {"xyplan.dat", Unread("xyplan.dat")},
      {"race.nm", Unread("race.nm")}}},
    // log looks at the game files only to tell whether its last change was cut short.
    {{"log"}, {}},
    {{"show", "planet", "all", "--json"}, {{"pdata.hst", Unread("pdata.hst")}}},
};

class UnusualFile : public ::testing::TestWithParam<StandIn> {};

TEST_P(UnusualFile, EveryModeEndsAtOnceAndLeavesItAsItIs) {
  const StandIn& c = GetParam();
  const GameDir dir;
  ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir.Path()).status, 0);
  ASSERT_EQ(
      testing::RunCommand(TARNWICK_BINARY, {"set", "planet", "1", "MI", "5"}, dir.Path()).status,
      0);
  fs::remove(dir.Path() / c.file);
  if (c.fifo) {
    ASSERT_EQ(mkfifo((dir.Path() / c.file).c_str(), 0644), 0);
  } else {
    fs::create_symlink("/dev/zero", dir.Path() / c.file);
  }

  const std::string in_game = " in '" + fs::canonical(dir.Path()).string() + "'";
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(testing::Typed(mode.words));
    const auto ending = mode.endings.find(c.file);
    const CommandRun run =
        testing::RunCommand(TARNWICK_BINARY, mode.words, dir.Path(), {.bound = 10s});
    ASSERT_FALSE(run.overran) << "still waiting after 10 seconds";
    if (ending == mode.endings.end()) {
      EXPECT_EQ(run.status, 0) << run.err;
      continue;
    }
    const Ending& end = ending->second;
    EXPECT_EQ(run.status, end.status);
    if (!c.fifo && !end.error_for_link.empty()) {
      EXPECT_EQ(run.err, end.error_for_link);
    } else {
      EXPECT_EQ(run.err, end.error + (end.after_game.empty() ? "" : in_game + end.after_game));
    }
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(fs::symlink_status(dir.Path() / c.file).type(),
            c.fifo ? fs::file_type::fifo : fs::file_type::symlink);
}

std::vector<StandIn> StandIns() {
  std::vector<StandIn> cases;
  // The names files only name: one that is no regular file is as good as none.
  for (const char* file :
       {"pdata.hst", "ship.hst", "bdata.hst", "truehull.dat", "hullspec.dat", "engspec.dat",
        "beamspec.dat", "torpspec.dat", "tarnwick.dat", "planet.nm", "xyplan.dat", "race.nm"}) {
    cases.push_back({file, true});
    cases.push_back({file, false});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, UnusualFile, ::testing::ValuesIn(StandIns()), [](const auto& info) {
  std::string name = info.param.file;
  name[name.find('.')] = '_';
  return (info.param.fifo ? "Fifo_" : "DevZero_") + name;
});

}  // namespace
}  // namespace tarnwick
