#pragma once

#include <cstdint>

namespace tarnwick {

// Shows planet 1 to 500 of pdata.hst and changes its fields by code until Esc.
void EditPlanet(std::int16_t planet_number);

}  // namespace tarnwick
