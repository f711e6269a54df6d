#pragma once

#include <cstdint>

namespace tarnwick {

// Shows the twenty hull slots of race 1 to 11 in truehull.dat by name and puts another hull
// number into one slot at a time, until Esc.
void EditRaceShipList(std::int16_t race);

}  // namespace tarnwick
