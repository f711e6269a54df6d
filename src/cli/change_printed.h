// What a mode that changes the game (set, apply, new, delete, undo) prints once its change is
// made.
#pragma once

#include <cstdint>

namespace tarnwick {

// Prints the change's number (0 for none journaled) and gives the exit status. Where
// standard output fails, the change stands all the same: a script must not make it again,
// so that is said on standard error, with a status of its own.
int PrintChangeNumber(std::uint32_t number);
// The same with the number of a record the change made printed in its place.
int PrintMadeRecord(std::uint32_t number, std::int32_t record);

}  // namespace tarnwick
