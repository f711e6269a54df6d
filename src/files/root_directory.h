// The root directory: where a host that keeps one ship list for all its games keeps it, with
// race.nm, planet.nm and xyplan.dat. Those files are looked for in the game's own directory
// first, then here; the game's own copy wins.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// The root directory for the files opened from now on; empty for none. A relative one is
// taken from the game's directory, the current one.
void SetRootDirectory(std::string directory);
const std::string& RootDirectory();

// Whether a file of that name, in any case, is looked for in the root directory too.
bool KeptInRoot(std::string_view name);

// Where a game file of that name is: as FindIgnoringCase finds it in the game's directory,
// or, when no name of any case is there and the file is kept in the root, as found in the
// root directory (a path in it). The name as given when neither has it.
std::string FindGameFile(std::string_view name);

// The root directory where the name is looked for there too, for a message; empty otherwise.
std::string RootLookedIn(std::string_view name);

}  // namespace tarnwick
