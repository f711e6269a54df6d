// The game's names for the small numbers its host files store: races, native races,
// governments, happiness, ship missions and starbase orders.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tarnwick {

// The colour of a name the screens write in whatever colour is in force.
inline constexpr int kCallerColour = -1;

// A name for every value from low to high (one value when low equals high), with the colour
// the screens write it in.
struct NameRow {
  int colour;
  std::int16_t low;
  std::int16_t high;
  std::string_view text;
};

// The values the screens show by name.
enum class NamedValue { kRace, kNativeRace, kGovernment, kHappiness, kShipMission, kBaseOrder };

// The value's names, in colour groups in the order the screens set the groups' colours.
std::span<const NameRow> NameRows(NamedValue value);

// The row that names value, or null for a value the game has no name for.
const NameRow* FindName(std::span<const NameRow> rows, std::int16_t value);

// The names as text; empty for a value the game has no name for.
std::string_view RaceNameText(std::int16_t value);
std::string_view NativeRaceText(std::int16_t value);
std::string_view GovernmentText(std::int16_t value);
std::string_view HappinessText(std::int16_t value);
std::string_view ShipMissionText(std::int16_t value);
std::string_view BaseOrderText(std::int16_t value);
// The starbase's shipyard order, which no screen shows.
std::string_view ShipyardActionText(std::int16_t value);

}  // namespace tarnwick
