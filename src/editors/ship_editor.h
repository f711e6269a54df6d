#pragma once

#include <cstdint>

#include "editors/record_editor.h"

namespace tarnwick {

// The ship screen's file, record and codes, which the command line shares.
extern const RecordEditor kShipEditor;

// Shows ship 1 to 500 of ship.hst with its components' names and changes its fields by
// code until Esc.
void EditShip(std::int16_t record_number);

}  // namespace tarnwick
