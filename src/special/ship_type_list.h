// Special menu option 4: the ship type list report, written while the screen counts the
// races down.
#pragma once

namespace tarnwick {

// Writes tarnwick.dat, the printable list of every race's twenty hull slots, from
// truehull.dat and hullspec.dat, counting the races down on row 22; then waits for a key.
// Either input missing shows the missing-files screen, with nothing read or written.
void WriteShipTypeList();

}  // namespace tarnwick
