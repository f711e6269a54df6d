// The colours the map gives each race, and grey for no owner: Kenneth Kelly's colours of
// maximum contrast (1965), a palette made for telling many classes apart, in his order less
// white and black (the names' and the background's) and grey (no owner's), with his yellow
// green for the eleventh: they stay apart at a marker's size on black.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "records/record_limits.h"

namespace tarnwick {

inline constexpr std::array<std::string_view, kRaceCount> kRaceColours = {
    "#F3C300", "#875692", "#F38400", "#A1CAF1", "#BE0032", "#C2B280",
    "#008856", "#E68FAC", "#0067A5", "#F99379", "#8DB600",
};
inline constexpr std::string_view kUnownedColour = "#777777";

// Race 1 to 11's colour; any other owner is none.
constexpr std::string_view OwnerColour(std::int32_t race) {
  return race >= 1 && race <= kRaceCount ? kRaceColours[static_cast<std::size_t>(race - 1)]
                                         : kUnownedColour;
}

}  // namespace tarnwick
