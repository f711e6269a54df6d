// The players' turn files that are in: playerN.trn, which begins with the player's number (a
// word), the count of its commands (four bytes) and the 18-byte time stamp of the results it
// was made from. A file whose stamp is nextturn.hst's was made for the turn the host runs next.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace tarnwick {

inline constexpr std::int32_t kPlayers = 11;

// The turn files in the current directory (found ignoring case) made on the results of the
// current time stamp, by race, each with its name as found. None where there is no
// nextturn.hst to give the stamp; a file cut short, of another player's number, of another
// stamp (an old turn) or that cannot be read is none either: the warning only advises.
std::map<std::int32_t, std::string> TurnFilesIn();

}  // namespace tarnwick
