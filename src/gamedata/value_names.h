// The game's names for the small numbers its host files store: races, native races,
// governments, happiness, ship missions and starbase orders.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarnwick {

// Each writes the name of value at the cursor in the name's own colour, or nothing for a
// value the game has no name for; none moves the cursor first or ends the line. All but
// ShowBaseOrder leave the colour of their last group set whatever the value, so text the
// caller writes next inherits it.
void ShowRaceName(std::int16_t value);     // leaves white set
void ShowNativeRace(std::int16_t value);   // leaves white set
void ShowGovernment(std::int16_t value);   // leaves white set
void ShowHappiness(std::int16_t value);    // leaves red set; the value is signed
void ShowShipMission(std::int16_t value);  // leaves white set
void ShowBaseOrder(std::int16_t value);    // writes in the caller's colour, sets none

// The same names as text, for showing a field without the console; empty for a value the
// game has no name for.
std::string_view RaceNameText(std::int16_t value);
std::string_view NativeRaceText(std::int16_t value);
std::string_view GovernmentText(std::int16_t value);
std::string_view HappinessText(std::int16_t value);
std::string_view ShipMissionText(std::int16_t value);
std::string_view BaseOrderText(std::int16_t value);
// The starbase's shipyard order, which no screen shows.
std::string_view ShipyardActionText(std::int16_t value);

}  // namespace tarnwick
