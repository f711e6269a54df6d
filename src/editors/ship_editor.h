#pragma once

#include <cstdint>

namespace tarnwick {

// Shows ship 1 to 500 of ship.hst with its components' names and changes its fields by
// code until Esc.
void EditShip(std::int16_t record_number);

}  // namespace tarnwick
