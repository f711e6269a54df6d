// The command line works on the files it opens itself: whatever the screens' global files and
// console hold, a command run in the same process leaves them as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "command_run.h"
#include "console/scripted_keys.h"
#include "demo_game/landmarks.h"
#include "game_dir.h"
#include "held_globals.h"
#include "in_process_run.h"
#include "program_state.h"
#include "session.h"
#include "special/ship_type_list.h"
#include "text_parts.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::GameDir;
using testing::HeldGlobals;
using testing::InProcessRun;
using testing::RunInProcess;

class CommandLineOwnFiles : public testing::ProgramStateTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(testing::RunCommand(TARNWICK_DEMO_MAKER, {"."}, dir_.Path()).status, 0);
  }

  // Special menu option 4 on the same game, and the key its pause waits for.
  Bytes ScreensReport() const {
    std::filesystem::remove("tarnwick.dat");
    ScriptedKeys keys(" ");
    EXPECT_TRUE(testing::RunSession(keys, [] { WriteShipTypeList(); }));
    return dir_.Read("tarnwick.dat");
  }

  GameDir dir_;
};

// The screen's countdown and the hull names are the ones that would reach the globals.
TEST_F(CommandLineOwnFiles, TheReportDrawsNothingAndWritesWhatOptionFourWrites) {
  // Hulls past the first 50 are "(unknown)", so the named and the unknown both show.
  Bytes hulls = dir_.Read("hullspec.dat");
  hulls.resize(50 * 60 + 30);
  dir_.Write("hullspec.dat", hulls);
  {
    const HeldGlobals held(dir_);
    const InProcessRun run = RunInProcess({"report"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "wrote tarnwick.dat\n");
    held.ExpectUntouched();
  }
  const Bytes report = dir_.Read("tarnwick.dat");
  testing::ResetProgramState();
  EXPECT_EQ(report, ScreensReport());
  EXPECT_NE(testing::TextOf(report).find("(unknown)"), std::string::npos);
}

struct Command {
  const char* name;
  std::vector<std::string> words;
};
void PrintTo(const Command& c, std::ostream* out) {
  *out << c.name;
}

class CommandLeavesGlobals : public CommandLineOwnFiles,
                             public ::testing::WithParamInterface<Command> {};

TEST_P(CommandLeavesGlobals, AsTheyWere) {
  const HeldGlobals held(dir_);
  const InProcessRun run = RunInProcess(GetParam().words);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out, "");
  held.ExpectUntouched();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandLeavesGlobals,
    ::testing::Values(
        Command{"ShowPlanet", {"show", "planet", std::to_string(demo::kPlanetColony)}},
        // Its engine, hull, beams and torpedoes by name.
        Command{"ShowShip", {"show", "ship", std::to_string(demo::kShipWarship)}},
        Command{"ShowEveryShip", {"show", "ship", "all", "--json"}},
        // Its hulls by the owner's race list, its build order's parts by name.
        Command{"ShowStarbase", {"show", "starbase", std::to_string(demo::kBaseStocked)}},
        Command{"ShowRaceList", {"show", "racelist", std::to_string(demo::kRaceWithFullList)}},
        Command{"ShowEveryRaceList", {"show", "racelist", "all", "--csv"}},
        Command{"SetShip", {"set", "ship", std::to_string(demo::kShipWarship), "FU", "5"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarnwick
