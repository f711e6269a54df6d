// A new ship's friendly code when none is given.
#pragma once

#include <string>

namespace tarnwick {

// Three characters drawn at random from printable ASCII less the blank, which the host takes
// in a friendly code; seeded from the system's entropy.
std::string RandomFriendlyCode();

}  // namespace tarnwick
