#include "gamedata/value_names.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "console/console.h"
#include "editors/shown_names.h"
#include "screen_text.h"

namespace tarnwick::testing {
namespace {

using NameRoutine = void (*)(std::int16_t);
using NameTextRoutine = std::string_view (*)(std::int16_t);

constexpr int kCallerColour = 9;  // light blue: no routine sets it
// Columns count from 1, so this is index 9 in the text of a row.
constexpr int kStartColumn = 10;
constexpr int kStartRow = 5;

// The name becomes part of a gtest case name, so it must keep to letters, digits and underscores.
// colour_left is separate from the colour of the printed text: it is what stays in force once the
// routine returns, and the tests expect the same one for named and unnamed values.
struct Routine {
  std::string_view name;
  NameRoutine show;
  NameTextRoutine text;  // the same name without the console
  int colour_left;       // the colour in force after the call
};

// The 15 is the colour left behind, not that of the name: race 0 prints "None" in 4 and still
// leaves 15.
constexpr Routine kRace{"ShowRaceName", ShowRaceName, RaceNameText, 15};
constexpr Routine kNative{"ShowNativeRace", ShowNativeRace, NativeRaceText, 15};
constexpr Routine kGovernment{"ShowGovernment", ShowGovernment, GovernmentText, 15};
// "Happy" prints in 2 and "Calm" in 14, yet 4 is in force after both.
constexpr Routine kHappiness{"ShowHappiness", ShowHappiness, HappinessText, 4};
constexpr Routine kMission{"ShowShipMission", ShowShipMission, ShipMissionText, 15};
// This routine keeps the colour it finds, so the last field holds only when Show runs with its
// default colour.
constexpr Routine kBaseOrder{"ShowBaseOrder", ShowBaseOrder, BaseOrderText, kCallerColour};

// Runs a routine on a fresh screen with the cursor away from the corner and the caller's
// colour set, as an editor does after drawing a label.
class ValueNamesTest : public ::testing::Test {
 protected:
  // The new screen has to come first, since replacing it later would throw away the colour and
  // cursor just set. It also drops what an earlier test left in the shared console, so the tests
  // don't depend on their order.
  static void Show(const Routine& routine, std::int16_t value, int caller_colour = kCallerColour) {
    console.screen = TextScreen();
    SetTextColour(caller_colour);
    MoveCursor(kStartColumn, kStartRow);
    routine.show(value);
  }
};

// gtest accepts no minus sign in a case name, so it is spelt out: ShowHappiness with -10 gives
// ShowHappiness_minus10. The substr(1) cuts the sign off the digits.
std::string CaseName(const Routine& routine, std::int16_t value) {
  std::string number = std::to_string(value);
  if (value < 0) number = "minus" + number.substr(1);
  return std::string(routine.name) + "_" + number;
}

// The colour here is that of the text itself; the one left in force afterwards comes from the
// routine.
struct PrintCase {
  Routine routine;
  std::int16_t value;
  std::string_view text;
  int colour;
};

// gtest finds this through the namespace of PrintCase, so it must stay beside the struct. Without
// it a failing case would be shown as raw bytes.
void PrintTo(const PrintCase& c, std::ostream* out) {
  *out << c.routine.name << "(" << c.value << ") \"" << c.text << "\" in " << c.colour;
}

// The leading :: is needed: inside this namespace a plain testing would mean tarnwick::testing.
class ValueNamePrints : public ValueNamesTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(ValueNamePrints, WritesItsTextInItsColourAtTheCursor) {
  const PrintCase& c = GetParam();
  Show(c.routine, c.value);
  const TextScreen& screen = console.screen;
  const int length = static_cast<int>(c.text.size());

  // The whole row is compared, blanks included, so a stray character before or after the name
  // fails too.
  std::string row(kScreenColumns, ' ');
  row.replace(kStartColumn - 1, c.text.size(), c.text);
  EXPECT_EQ(RowText(screen, kStartRow), row) << DumpScreen(screen);
  // Colours are compared as one hex digit for each cell: "None" in colour 4 must read "4444", and
  // "Tow" in 15 "FFF".
  EXPECT_EQ(ColoursAt(screen, kStartColumn, kStartRow, length),
            std::string(c.text.size(), "0123456789ABCDEF"[c.colour]));
  // The cursor must stop right behind the text, so "None" from column 10 leaves it at column 14.
  EXPECT_EQ(screen.CursorColumn(), kStartColumn + length);
  EXPECT_EQ(screen.CursorRow(), kStartRow);
  EXPECT_EQ(screen.TextColour(), c.routine.colour_left);
  // Holds the text function to the same table, so the two forms of a name can't drift apart.
  EXPECT_EQ(c.routine.text(c.value), c.text);
}

std::string PrintCaseName(const ::testing::TestParamInfo<PrintCase>& info) {
  return CaseName(info.param.routine, info.param.value);
}

// Names are compared character by character, with their spelling and the padding before the
// bracket: "Federation [1]" and "Rebels    [10]" are both 14 wide. A pair of routine and value may
// appear only once, because the two make up the case name. Happiness is left to the next table,
// since it names ranges and needs cases on both sides of each limit.
INSTANTIATE_TEST_SUITE_P(
    EveryName, ValueNamePrints,
    ::testing::Values(
        PrintCase{kRace, 0, "None", 4}, PrintCase{kRace, 1, "Federation [1]", 15},
        PrintCase{kRace, 2, "Lizards    [2]", 15}, PrintCase{kRace, 3, "Bird Men   [3]", 15},
        PrintCase{kRace, 4, "Fascist    [4]", 15}, PrintCase{kRace, 5, "Privateers [5]", 15},
        PrintCase{kRace, 6, "Cyborg     [6]", 15}, PrintCase{kRace, 7, "Crystal    [7]", 15},
        PrintCase{kRace, 8, "Empire     [8]", 15}, PrintCase{kRace, 9, "Robots     [9]", 15},
        PrintCase{kRace, 10, "Rebels    [10]", 15}, PrintCase{kRace, 11, "Colonies  [11]", 15},

        PrintCase{kNative, 0, "None", 4}, PrintCase{kNative, 1, "Humanoid        [1]", 15},
        PrintCase{kNative, 2, "Bovinoid        [2]", 2},
        PrintCase{kNative, 3, "Reptilian       [3]", 15},
        PrintCase{kNative, 4, "Avian           [4]", 15},
        PrintCase{kNative, 5, "Amorphous       [5]", 4},
        PrintCase{kNative, 6, "Insectoid       [6]", 15},
        PrintCase{kNative, 7, "Amphibian       [7]", 15},
        PrintCase{kNative, 8, "Ghipsoldal      [8]", 15},
        PrintCase{kNative, 9, "Siliconoid      [9]", 15},

        PrintCase{kGovernment, 0, "None", 4}, PrintCase{kGovernment, 1, "Anarchy         [1]", 15},
        PrintCase{kGovernment, 2, "Pre-Tribal      [2]", 15},
        PrintCase{kGovernment, 3, "Early-Tribal    [3]", 15},
        PrintCase{kGovernment, 4, "Tribal          [4]", 15},
        PrintCase{kGovernment, 5, "Feudal          [5]", 15},
        PrintCase{kGovernment, 6, "Monarchy        [6]", 15},
        PrintCase{kGovernment, 7, "Representiative [7]", 15},
        PrintCase{kGovernment, 8, "Participatory   [8]", 15},
        PrintCase{kGovernment, 9, "Unity           [9]", 15},

        PrintCase{kMission, 0, "None", 4}, PrintCase{kMission, 1, "Exploration", 15},
        PrintCase{kMission, 2, "Mine Sweep", 15}, PrintCase{kMission, 3, "Lay Mines", 15},
        PrintCase{kMission, 4, "KILL!!!", 4}, PrintCase{kMission, 5, "Sensor Sweep", 15},
        PrintCase{kMission, 6, "Colonize", 14}, PrintCase{kMission, 7, "Tow", 15},
        PrintCase{kMission, 8, "Intercept", 15}, PrintCase{kMission, 9, "Special", 15},
        PrintCase{kMission, 10, "Cloak!", 2}, PrintCase{kMission, 11, "Beam Up N", 2},
        PrintCase{kMission, 12, "Beam Up D", 2}, PrintCase{kMission, 13, "Beam Up T", 2},
        PrintCase{kMission, 14, "Beam Up M", 2}, PrintCase{kMission, 15, "Beam Up S", 2},

        PrintCase{kBaseOrder, 0, "None", kCallerColour},
        PrintCase{kBaseOrder, 1, "Refuel", kCallerColour},
        PrintCase{kBaseOrder, 2, "Defence", kCallerColour},
        PrintCase{kBaseOrder, 3, "LD Torp", kCallerColour},
        PrintCase{kBaseOrder, 4, "Unload", kCallerColour},
        PrintCase{kBaseOrder, 5, "Repair", kCallerColour},
        PrintCase{kBaseOrder, 6, "Force S", kCallerColour}),
    PrintCaseName);

// Happiness is signed: a stored -10 is a planet at war with itself, not a happy one.
INSTANTIATE_TEST_SUITE_P(
    HappinessBounds, ValueNamePrints,
    ::testing::Values(
        PrintCase{kHappiness, 32767, "Happy", 2}, PrintCase{kHappiness, 255, "Happy", 2},
        PrintCase{kHappiness, 90, "Happy", 2}, PrintCase{kHappiness, 89, "Calm", 14},
        PrintCase{kHappiness, 70, "Calm", 14}, PrintCase{kHappiness, 69, "Unhappy", 14},
        PrintCase{kHappiness, 50, "Unhappy", 14}, PrintCase{kHappiness, 49, "Angry", 4},
        PrintCase{kHappiness, 40, "Angry", 4}, PrintCase{kHappiness, 39, "Rioting", 4},
        PrintCase{kHappiness, 20, "Rioting", 4}, PrintCase{kHappiness, 19, "Fighting", 4},
        PrintCase{kHappiness, 0, "Fighting", 4}, PrintCase{kHappiness, -10, "Fighting", 4},
        PrintCase{kHappiness, -300, "Fighting", 4}),
    PrintCaseName);

struct SilentCase {
  Routine routine;
  std::int16_t value;
};

void PrintTo(const SilentCase& c, std::ostream* out) {
  *out << c.routine.name << "(" << c.value << ")";
}

class ValueNameSilent : public ValueNamesTest, public ::testing::WithParamInterface<SilentCase> {};

// No output doesn't mean no effect: ShowRaceName(12) leaves the row blank but changes the colour
// from the caller's 9 to 15.
TEST_P(ValueNameSilent, PrintsNothingAndLeavesTheCursorButSetsItsLastColour) {
  const SilentCase& c = GetParam();
  Show(c.routine, c.value);
  const TextScreen& screen = console.screen;

  EXPECT_EQ(RowText(screen, kStartRow), std::string(kScreenColumns, ' ')) << DumpScreen(screen);
  EXPECT_EQ(screen.CursorColumn(), kStartColumn);
  EXPECT_EQ(screen.CursorRow(), kStartRow);
  EXPECT_EQ(screen.TextColour(), c.routine.colour_left);
  EXPECT_EQ(c.routine.text(c.value), "");
}

std::string SilentCaseName(const ::testing::TestParamInfo<SilentCase>& info) {
  return CaseName(info.param.routine, info.param.value);
}

// The values sit just past the ends of the tables, such as 12 after race 11 and -301 below the
// lowest "Fighting" at -300, with some far outside, down to the smallest 16-bit number.
INSTANTIATE_TEST_SUITE_P(OutsideTheTables, ValueNameSilent,
                         ::testing::Values(SilentCase{kRace, 12}, SilentCase{kRace, 255},
                                           SilentCase{kRace, -1}, SilentCase{kNative, 10},
                                           SilentCase{kNative, -1}, SilentCase{kGovernment, 10},
                                           SilentCase{kGovernment, -1},
                                           SilentCase{kHappiness, -301},
                                           SilentCase{kHappiness, -32768}, SilentCase{kMission, 16},
                                           SilentCase{kMission, 255}, SilentCase{kMission, -1},
                                           SilentCase{kBaseOrder, 7}, SilentCase{kBaseOrder, -1}),
                         SilentCaseName);

// With the default colour alone, a routine that set 9 by itself would pass as well. A second
// colour proves that the caller's is used.
TEST_F(ValueNamesTest, BaseOrderWritesInTheCallersYellow) {
  constexpr int kYellow = 14;
  Show(kBaseOrder, 3, kYellow);
  EXPECT_EQ(TextAt(console.screen, kStartColumn, kStartRow, 7), "LD Torp");
  EXPECT_EQ(ColoursAt(console.screen, kStartColumn, kStartRow, 7), "EEEEEEE");
  EXPECT_EQ(console.screen.TextColour(), kYellow);
}

}  // namespace
}  // namespace tarnwick::testing
