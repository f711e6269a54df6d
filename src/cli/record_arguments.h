// The record, race, slot and change numbers a command names, and its counts.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarnwick {

// Decimal digits only (leading zeros allowed, no sign) within lowest to highest; anything
// else throws UsageError naming what was meant.
std::int16_t ParseCount(std::string_view word, std::int16_t lowest, std::int16_t highest,
                        std::string_view what);

// Decimal digits only, from 1 to the largest 32-bit number: a change number, or how many
// changes log tells. Anything else throws UsageError naming what was meant.
std::uint32_t ParseOneOrMore(std::string_view word, std::string_view what);

// A race: 1 to 11, or A for 10 and B for 11 as the race prompt takes them.
std::int16_t ParseRace(std::string_view word);

}  // namespace tarnwick
