#pragma once

namespace tarnwick {

// Writes tarnwick.dat, the printable list of every race's twenty hull slots, from
// truehull.dat and hullspec.dat, counting the races down on row 22; then waits for a key.
void WriteShipTypeList();

// The same report without the missing-files screen and the pause: false, with nothing
// written, when truehull.dat or hullspec.dat cannot be opened.
bool CreateShipTypeList();

}  // namespace tarnwick
