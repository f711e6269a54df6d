// How the ship screen names its engine, hull, beam weapon and torpedo system.
#pragma once

#include "editors/record_bytes.h"
#include "gamedata/spec_names.h"

namespace tarnwick {

// Opens the component's file, takes the number from the record byte at offset (read after
// the open, unless the drawing has it already), writes "None" for 0 or else the name, each
// in the component's colours, and closes the file. A file that cannot be opened stops the
// program, even for number 0.
void ShowShipComponent(const SpecKind& component, RecordBytes& record, int offset);

}  // namespace tarnwick
