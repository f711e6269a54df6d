#pragma once

#include <cstdint>
#include <string_view>

namespace tarnwick {

// The 32-bit number the text spells (leading blanks, a sign, decimal digits or "$" and hex
// digits, nothing after), or -1 when it is not a number.
std::int32_t ParseNumber(std::string_view text);

}  // namespace tarnwick
