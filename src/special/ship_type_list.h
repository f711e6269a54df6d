#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// Writes tarnwick.dat, the printable list of every race's twenty hull slots, from
// truehull.dat and hullspec.dat, counting the races down on row 22; then waits for a key.
void WriteShipTypeList();

// The same report in two steps, without the missing-files screen and the pause. First its
// text, read from truehull.dat and hullspec.dat while the races are counted down: nothing,
// with nothing read, when either of them is missing.
std::optional<std::string> ShipTypeListText();
// Then the text in the place of tarnwick.dat, the old report whole until the new one is.
void ReplaceShipTypeList(std::string_view text);

}  // namespace tarnwick
