// The race ship lists and the ship type list report on a real game's truehull.dat and
// hullspec.dat, against the layout built here on its own.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "editors/race_ship_list_editor.h"
#include "files/game_files.h"
#include "game_dir.h"
#include "program_state.h"
#include "race_lists.h"
#include "screen_text.h"
#include "session.h"
#include "special/ship_type_list.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::DumpScreen;
using testing::GameDir;
using testing::RealGameDir;
using testing::RunSession;
using testing::TextAt;

// SetUp keeps the raw bytes of both files before any code under test runs, and the tests work out
// their expected text from those bytes.
class RealGameLists : public testing::ProgramStateTest {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so nothing below needs
    // to cope with empty byte lists.
    if (RealGameDir().empty()) GTEST_SKIP() << "no real game's files beside the project";
    // The tests work on a copy, which keeps the game's own files out of reach of the editor and
    // the report.
    dir_.CopyFrom(RealGameDir());
    race_lists_ = dir_.Read("truehull.dat");
    hull_specs_ = dir_.Read("hullspec.dat");
  }
  GameDir dir_;
  Bytes race_lists_;
  Bytes hull_specs_;
};

TEST_F(RealGameLists, EveryRacesListShowsItsHullsByName) {
  for (std::int16_t race = 1; race <= testing::kRaces; ++race) {
    ScriptedKeys keys;
    RunSession(keys, [&] { EditRaceShipList(race); });
    for (int slot = 1; slot <= testing::kSlots; ++slot) {
      // The low byte alone is the hull number, and 0 means an empty slot.
      const int hull = testing::SlotWord(race_lists_, race, slot) & 0xFF;
      const std::string shown =
          hull == 0 ? "Empty" + std::string(25, ' ') : testing::ShownHullName(hull_specs_, hull);
      EXPECT_EQ(TextAt(console.screen, slot % 2 == 1 ? 4 : 38, 8 + (slot + 1) / 2, 30), shown)
          << "race " << race << ", slot " << slot << "\n"
          << DumpScreen(console.screen);
    }
    // The script runs out at the slot prompt, inside the editor, so truehull.dat is still open and
    // must be closed before the next race's editor opens it.
    HostFile.Close();
  }
}

TEST_F(RealGameLists, TheReportListsEveryRacesHulls) {
  ScriptedKeys keys("x");
  EXPECT_TRUE(RunSession(keys, [] { WriteShipTypeList(); }));
  const Bytes report = dir_.Read("tarnwick.dat");
  EXPECT_EQ(std::string(report.begin(), report.end()),
            testing::ExpectedShipTypeList(race_lists_, hull_specs_));
}

}  // namespace
}  // namespace tarnwick
