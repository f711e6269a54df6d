// A new ship's friendly code when none is given.
#pragma once

#include <string>

namespace tarnwick {

// A digit, a capital letter and a digit drawn at random, as the host draws its own codes
// ("9S0", "3U5"): no special code has that form, so a new ship does nothing it was not told
// to. Seeded from the system's entropy.
std::string RandomFriendlyCode();

}  // namespace tarnwick
