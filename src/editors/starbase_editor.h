#pragma once

#include <cstdint>

namespace tarnwick {

// Shows starbase 1 to 500 of bdata.hst and changes its fields and storage by code until
// Esc.
void EditStarbase(std::int16_t record_number);

}  // namespace tarnwick
