// A game file that a mode needs and cannot open.
#pragma once

#include <string>

#include "cli/command_modes.h"

namespace tarnwick {

// The refusal (status 5) for what is missing, "pdata.hst is missing": it names the directory
// the file was looked for in and how to name another, as a command run outside the game's
// directory is the usual cause.
CommandRefusal GameFileMissingHere(const std::string& what);

}  // namespace tarnwick
