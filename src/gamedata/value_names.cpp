#include "gamedata/value_names.h"

#include <limits>
#include <span>
#include <string_view>

#include "text/dos_colours.h"

namespace tarnwick {
namespace {

using dos_colour::kGreen;
using dos_colour::kRed;
using dos_colour::kWhite;
using dos_colour::kYellow;
constexpr NameRow One(int colour, std::int16_t value, std::string_view text) {
  return {colour, value, value, text};
}

// A value without a row gives an empty view; otherwise the view refers to a string literal, so it
// stays valid after the call.
std::string_view NameText(std::span<const NameRow> table, std::int16_t value) {
  const NameRow* row = FindName(table, value);
  return row != nullptr ? row->text : std::string_view();
}

// Blanks before the bracket bring the numbered names to one width of 14 characters, two-digit
// numbers included; "None" is left short.
constexpr NameRow kRaceNames[] = {
    One(kRed, 0, "None"),
    One(kWhite, 1, "Federation [1]"),
    One(kWhite, 2, "Lizards    [2]"),
    One(kWhite, 3, "Bird Men   [3]"),
    One(kWhite, 4, "Fascist    [4]"),
    One(kWhite, 5, "Privateers [5]"),
    One(kWhite, 6, "Cyborg     [6]"),
    One(kWhite, 7, "Crystal    [7]"),
    One(kWhite, 8, "Empire     [8]"),
    One(kWhite, 9, "Robots     [9]"),
    One(kWhite, 10, "Rebels    [10]"),
    One(kWhite, 11, "Colonies  [11]"),
};

// Ordered by colour, not by number, so 5 and 2 stand ahead of 1. Sorting by number would still
// find the right names and, with 9 last, still end in white, but would split the red and white
// groups.
constexpr NameRow kNativeRaceNames[] = {
    One(kRed, 0, "None"),
    One(kRed, 5, "Amorphous       [5]"),
    One(kGreen, 2, "Bovinoid        [2]"),
    One(kWhite, 1, "Humanoid        [1]"),
    One(kWhite, 3, "Reptilian       [3]"),
    One(kWhite, 4, "Avian           [4]"),
    One(kWhite, 6, "Insectoid       [6]"),
    One(kWhite, 7, "Amphibian       [7]"),
    One(kWhite, 8, "Ghipsoldal      [8]"),
    One(kWhite, 9, "Siliconoid      [9]"),
};

constexpr NameRow kGovernmentNames[] = {
    One(kRed, 0, "None"),
    One(kWhite, 1, "Anarchy         [1]"),
    One(kWhite, 2, "Pre-Tribal      [2]"),
    One(kWhite, 3, "Early-Tribal    [3]"),
    One(kWhite, 4, "Tribal          [4]"),
    One(kWhite, 5, "Feudal          [5]"),
    One(kWhite, 6, "Monarchy        [6]"),
    One(kWhite, 7, "Representiative [7]"),
    One(kWhite, 8, "Participatory   [8]"),
    One(kWhite, 9, "Unity           [9]"),
};

// The ranges join without gaps from -300 upward: 90 is "Happy", 89 "Calm" and 19 "Fighting". A
// value below -300 has no name, yet showing it still leaves red set.
constexpr NameRow kHappinessNames[] = {
    {kGreen, 90, std::numeric_limits<std::int16_t>::max(), "Happy"},
    {kYellow, 70, 89, "Calm"},
    {kYellow, 50, 69, "Unhappy"},
    {kRed, 40, 49, "Angry"},
    {kRed, 20, 39, "Rioting"},
    {kRed, -300, 19, "Fighting"},
};

// Values 0 to 15 have one row apiece, grouped red, yellow, green, white. A white row has to stay
// last, or the colour left after a mission is shown would change.
constexpr NameRow kShipMissionNames[] = {
    One(kRed, 0, "None"),           One(kRed, 4, "KILL!!!"),      One(kYellow, 6, "Colonize"),
    One(kGreen, 10, "Cloak!"),      One(kGreen, 11, "Beam Up N"), One(kGreen, 12, "Beam Up D"),
    One(kGreen, 13, "Beam Up T"),   One(kGreen, 14, "Beam Up M"), One(kGreen, 15, "Beam Up S"),
    One(kWhite, 1, "Exploration"),  One(kWhite, 2, "Mine Sweep"), One(kWhite, 3, "Lay Mines"),
    One(kWhite, 5, "Sensor Sweep"), One(kWhite, 7, "Tow"),        One(kWhite, 8, "Intercept"),
    One(kWhite, 9, "Special"),
};

// "Force S" is the whole stored text, not a cut-off word.
constexpr NameRow kBaseOrderNames[] = {
    One(kCallerColour, 0, "None"),    One(kCallerColour, 1, "Refuel"),
    One(kCallerColour, 2, "Defence"), One(kCallerColour, 3, "LD Torp"),
    One(kCallerColour, 4, "Unload"),  One(kCallerColour, 5, "Repair"),
    One(kCallerColour, 6, "Force S"),
};

// Read only through NameText, so the colour entry has no effect on the result here.
constexpr NameRow kShipyardActionNames[] = {
    One(kCallerColour, 0, "None"),
    One(kCallerColour, 1, "Fix"),
    One(kCallerColour, 2, "Recycle"),
};

}  // namespace

const NameRow* FindName(std::span<const NameRow> rows, std::int16_t value) {
  for (const NameRow& row : rows) {
    if (row.low <= value && value <= row.high) return &row;
  }
  return nullptr;
}

std::span<const NameRow> NameRows(NamedValue value) {
  switch (value) {
    case NamedValue::kRace:
      return kRaceNames;
    case NamedValue::kNativeRace:
      return kNativeRaceNames;
    case NamedValue::kGovernment:
      return kGovernmentNames;
    case NamedValue::kHappiness:
      return kHappinessNames;
    case NamedValue::kShipMission:
      return kShipMissionNames;
    case NamedValue::kBaseOrder:
      return kBaseOrderNames;
  }
  return {};
}

std::string_view ShipyardActionText(std::int16_t value) {
  return NameText(kShipyardActionNames, value);
}

std::string_view RaceNameText(std::int16_t value) {
  return NameText(kRaceNames, value);
}
std::string_view NativeRaceText(std::int16_t value) {
  return NameText(kNativeRaceNames, value);
}
std::string_view GovernmentText(std::int16_t value) {
  return NameText(kGovernmentNames, value);
}
std::string_view HappinessText(std::int16_t value) {
  return NameText(kHappinessNames, value);
}
std::string_view ShipMissionText(std::int16_t value) {
  return NameText(kShipMissionNames, value);
}
std::string_view BaseOrderText(std::int16_t value) {
  return NameText(kBaseOrderNames, value);
}

}  // namespace tarnwick
