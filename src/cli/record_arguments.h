// The record, race and slot numbers a command names.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarnwick {

// Decimal digits only (leading zeros allowed, no sign) within lowest to highest; anything
// else throws UsageError naming what was meant.
std::int16_t ParseCount(std::string_view word, std::int16_t lowest, std::int16_t highest,
                        std::string_view what);

// A race: 1 to 11, or A for 10 and B for 11 as the race prompt takes them.
std::int16_t ParseRace(std::string_view word);

}  // namespace tarnwick
