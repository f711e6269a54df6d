// A FIFO, or a link to a device, in the place of a game, specification or report file: every
// screen that needs it comes at once to the missing-files screen (or, where a specification
// file is missing, to the run-time error), and a signal to stop ends the program there.
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "program_test.h"
#include "text_parts.h"

namespace tarnwick::testing {
namespace {

namespace fs = std::filesystem;

// From the main menu to the screen: a key, the legend of the prompt it leads to, the next key.
struct Screen {
  const char* name;
  const char* option;
  const char* legend;
  const char* choice;
};

constexpr Screen kPlanet{"Planet", "1", "[1-500]", "1\r"};
constexpr Screen kShip{"Ship", "2", "[1-500]", "1\r"};
constexpr Screen kStarbase{"Starbase", "3", "[1-500]", "1\r"};
constexpr Screen kRaceList{"RaceList", "4", "[1-b]", "1"};
constexpr Screen kAllPlanets{"AllPlanetsTemperature", "5", "[1-4]", "1"};
constexpr Screen kReport{"Report", "5", "[1-4]", "4"};

struct StandInCase {
  const char* file;
  bool fifo;  // else a link to /dev/zero
  Screen screen;
  // The run-time error that ends the program; none where the missing-files screen comes.
  std::optional<std::string> error{};
};
void PrintTo(const StandInCase& c, std::ostream* out) {
  *out << (c.fifo ? "a FIFO named " : "a link to /dev/zero named ") << c.file << " on the "
       << c.screen.name << " screen";
}

class UnusualFile : public ProgramTest, public ::testing::WithParamInterface<StandInCase> {};

TEST_P(UnusualFile, EndsAtOnceAndASignalToStopEndsTheProgram) {
  const StandInCase& c = GetParam();
  const fs::path path = game_.Path() / c.file;
  fs::remove(path);
  if (c.fifo) {
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  } else {
    fs::create_symlink("/dev/zero", path);
  }
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu({.error_to_pipe = true}));
  terminal_.Type(c.screen.option);
  ASSERT_TRUE(terminal_.WaitForText(65, 23, c.screen.legend));
  terminal_.Type(c.screen.choice);

  if (c.error) {
    ASSERT_TRUE(terminal_.WaitForExit());
    EXPECT_EQ(terminal_.ExitCode(), 6);
    ASSERT_TRUE(WaitForErrorLine());
    EXPECT_EQ(terminal_.ErrorOutput(), *c.error + "\n");
  } else {
    ASSERT_TRUE(terminal_.WaitForRow(7, "WARNING!!!!   *.HST and/or *.DAT files are missing!!!!"));
    ASSERT_TRUE(terminal_.WaitForText(65, 23, "[Hit Any Key]"));
    const int signal_number = c.fifo ? SIGTERM : SIGHUP;
    terminal_.Signal(signal_number);
    ASSERT_TRUE(terminal_.WaitForExit());
    EXPECT_EQ(terminal_.ExitCode(), 128 + signal_number);
  }
  ExpectTerminalGivenBack();
  EXPECT_EQ(fs::symlink_status(path).type(), c.fifo ? fs::file_type::fifo : fs::file_type::symlink);
}

std::vector<StandInCase> StandIns() {
  const std::vector<StandInCase> by_file = {
      {"pdata.hst", true, kPlanet},
      {"pdata.hst", true, kAllPlanets},
      {"ship.hst", true, kShip},
      {"bdata.hst", true, kStarbase},
      {"truehull.dat", true, kRaceList},
      {"truehull.dat", true, kReport},
      {"hullspec.dat", true, kRaceList},
      {"hullspec.dat", true, kReport},
      {"hullspec.dat", true, kShip, "Runtime error 006 at open HULLSPEC.DAT byte 0."},
      {"engspec.dat", true, kShip, "Runtime error 006 at open ENGSPEC.DAT byte 0."},
      {"beamspec.dat", true, kShip, "Runtime error 006 at open BEAMSPEC.DAT byte 0."},
      {"torpspec.dat", true, kShip, "Runtime error 006 at open TORPSPEC.DAT byte 0."},
  };
  std::vector<StandInCase> cases;
  for (const StandInCase& c : by_file) {
    cases.push_back(c);
    StandInCase device = c;
    device.fifo = false;
    cases.push_back(device);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, UnusualFile, ::testing::ValuesIn(StandIns()), [](const auto& info) {
  std::string file = info.param.file;
  file[file.find('.')] = '_';
  return std::string(info.param.fifo ? "Fifo_" : "DevZero_") + file + "_" + info.param.screen.name;
});

// What stands in the report's place and is no regular file keeps it: the report is refused
// with a run-time error, and nothing is written.
TEST_F(ProgramTest, AFifoInThePlaceOfTheReportIsRefusedAndKeepsItsPlace) {
  const fs::path report = game_.Path() / "tarnwick.dat";
  ASSERT_EQ(mkfifo(report.c_str(), 0644), 0);
  const std::map<std::string, Bytes> before = FilesIn(game_.Path());
  ASSERT_NO_FATAL_FAILURE(StartAtMainMenu({.error_to_pipe = true}));
  terminal_.Type("5");
  ASSERT_TRUE(terminal_.WaitForText(65, 23, "[1-4]"));
  terminal_.Type("4");
  ASSERT_TRUE(terminal_.WaitForExit());
  EXPECT_EQ(terminal_.ExitCode(), 6);
  ASSERT_TRUE(WaitForErrorLine());
  EXPECT_EQ(terminal_.ErrorOutput(),
            "Runtime error 006 at create tarnwick.dat (a FIFO, not a regular file).\n");
  ExpectTerminalGivenBack();
  EXPECT_EQ(fs::symlink_status(report).type(), fs::file_type::fifo);
  EXPECT_EQ(FilesIn(game_.Path()), before);
}

}  // namespace
}  // namespace tarnwick::testing
