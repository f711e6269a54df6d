// The colours the map gives each race, and grey for no owner: Paul Tol's discrete rainbow
// scheme for 11 colours (SRON, "Colour schemes and templates"), which stays distinct for
// people with the common deficiencies of colour vision.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "records/record_limits.h"

namespace tarnwick {

inline constexpr std::array<std::string_view, kRaceCount> kRaceColours = {
    "#882E72", "#1965B0", "#5289C7", "#4EB265", "#90C987", "#CAE0AB",
    "#F7F056", "#F4A736", "#E8601C", "#DC050C", "#72190E",
};
inline constexpr std::string_view kUnownedColour = "#777777";

// Race 1 to 11's colour; any other owner is none.
constexpr std::string_view OwnerColour(std::int32_t race) {
  return race >= 1 && race <= kRaceCount ? kRaceColours[static_cast<std::size_t>(race - 1)]
                                         : kUnownedColour;
}

}  // namespace tarnwick
