// The game's names as the screens write them: each at the cursor, in its own colour.
#pragma once

#include <cstdint>

#include "records/spec_kinds.h"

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

// The component's name from the open SpecFile (SpecNameText), at the cursor in the colour in
// force.
void ShowSpecName(const SpecKind& kind, std::int16_t number);

}  // namespace tarnwick
