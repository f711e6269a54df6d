// The planet editor on a real game's pdata.hst, against values decoded here on their own.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/console.h"
#include "editors/record_editor.h"
#include "files/game_files.h"
#include "game_dir.h"
#include "host_records.h"
#include "program_state.h"
#include "screen_text.h"
#include "session.h"

namespace tarnwick {
namespace {

using testing::Bytes;
using testing::DumpScreen;
using testing::GameDir;
using testing::ReadLittleEndian;
using testing::RealGameDir;
using testing::RecordStart;
using testing::RunSession;
using testing::TextAt;

// The planets are decoded from planets_, read once in SetUp, while the editor reads the copied
// file itself. Agreement on screen therefore means that both found the same field.
class RealGamePlanets : public testing::ProgramStateTest {
 protected:
  void SetUp() override {
    if (RealGameDir().empty()) GTEST_SKIP() << "no real game's files beside the project";
    dir_.CopyFrom(RealGameDir());
    planets_ = dir_.Read("pdata.hst");
  }
  // Planets are numbered from 1 and take 85 bytes each. The two bytes come back unsigned, so a
  // stored -5 reads as 65531 and a caller wanting a signed field must cast it.
  int Word(int planet, int offset) const {
    return static_cast<int>(ReadLittleEndian(planets_, RecordStart(planet, 85) + offset, 2));
  }
  // With no keys the editor draws the planet and stops at its first prompt, leaving the screen to
  // be examined.
  void Show(int planet) {
    ScriptedKeys keys;
    RunSession(keys, [&] { EditPlanet(static_cast<std::int16_t>(planet)); });
  }

  GameDir dir_;
  Bytes planets_;
};

TEST_F(RealGamePlanets, HomeWorldsShowTheirTaxOnTheColonistsRow) {
  int checked = 0;
  for (int planet = 1; planet <= 500 && checked < 3; ++planet) {
    // The test counts a planet as a home world when its first word is not 0 and the word at 79,
    // used below as the native race, is 0.
    const bool home_world = Word(planet, 0) != 0 && Word(planet, 79) == 0;
    if (!home_world) continue;
    Show(planet);
    // The trailing blank is part of the check: without it a tax of 5 would also match a screen
    // showing 50.
    const std::string tax = std::to_string(Word(planet, 65)) + " ";
    EXPECT_EQ(TextAt(console.screen, 43, 13, static_cast<int>(tax.size())), tax)
        << "planet " << planet << "\n"
        << DumpScreen(console.screen);
    EXPECT_EQ(TextAt(console.screen, 43, 14, 2), "0 ") << "planet " << planet;
    ++checked;
  }
  // The loop stops at three, so anything less means too few planets matched; without this line a
  // file with none would pass unchecked.
  EXPECT_EQ(checked, 3) << "the real game has home worlds";
}

TEST_F(RealGamePlanets, UnhappyColonistsAreNamedForTheirSignedHappiness) {
  for (int planet = 1; planet <= 500; ++planet) {
    // The cast restores the sign, so that 65531 becomes -5 and is taken as unhappy instead of very
    // happy.
    const auto happiness = static_cast<std::int16_t>(Word(planet, 69));
    if (happiness >= 40 || happiness < -300) continue;
    Show(planet);
    const std::string number = std::to_string(happiness);
    EXPECT_EQ(TextAt(console.screen, 63, 13, static_cast<int>(number.size())), number);
    // The word changes at 20: 39 and 20 give "Rioting", 19 and -300 give "Fighting". Values
    // outside -300 to 39 were passed over above.
    const std::string word = happiness >= 20 ? "Rioting" : "Fighting";
    EXPECT_EQ(TextAt(console.screen, 70, 13, static_cast<int>(word.size())), word)
        << "planet " << planet << "\n"
        << DumpScreen(console.screen);
    // One such planet is enough. Reaching the end of the loop means the game has none, which skips
    // the test and does not fail it.
    return;
  }
  GTEST_SKIP() << "no planet of this game has colonists below 40 happiness";
}

TEST_F(RealGamePlanets, NativesAreNamedWithTheirGovernment) {
  const char* races[] = {"Humanoid",  "Bovinoid",  "Reptilian",  "Avian",     "Amorphous",
                         "Insectoid", "Amphibian", "Ghipsoldal", "Siliconoid"};
  // Both tables are compared with the screen letter for letter, so their spelling has to follow
  // what the editor shows.
  const char* governments[] = {"Anarchy",  "Pre-Tribal",      "Early-Tribal",  "Tribal", "Feudal",
                               "Monarchy", "Representiative", "Participatory", "Unity"};
  int checked = 0;
  for (int planet = 1; planet <= 500 && checked < 5; ++planet) {
    const int race = Word(planet, 79);
    const int government = Word(planet, 73);
    // Besides passing over planets without natives, this keeps both numbers within 1 to 9, so that
    // subtracting 1 below stays inside the nine-entry tables.
    if (race < 1 || race > 9 || government < 1 || government > 9) continue;
    Show(planet);
    const std::string race_name = races[race - 1];
    const std::string government_name = governments[government - 1];
    EXPECT_EQ(TextAt(console.screen, 49, 15, static_cast<int>(race_name.size())), race_name)
        << "planet " << planet;
    EXPECT_EQ(TextAt(console.screen, 14, 15, static_cast<int>(government_name.size())),
              government_name)
        << "planet " << planet;
    ++checked;
  }
  EXPECT_EQ(checked, 5);
}

}  // namespace
}  // namespace tarnwick
