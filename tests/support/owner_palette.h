// The colours the map must give each owner, written down here from the published palette
// (Kenneth Kelly's 22 colours of maximum contrast, in his order, less his white, black and
// grey, with his yellow green for the eleventh race) rather than taken from the code.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarnwick::testing {

inline std::string ExpectedOwnerColour(std::int32_t race) {
  static constexpr std::array<const char*, 12> kColours = {
      "#777777",  // nobody
      "#F3C300",  // yellow
      "#875692",  // purple
      "#F38400",  // orange
      "#A1CAF1",  // light blue
      "#BE0032",  // red
      "#C2B280",  // buff
      "#008856",  // green
      "#E68FAC",  // purplish pink
      "#0067A5",  // blue
      "#F99379",  // yellowish pink
      "#8DB600",  // yellow green
  };
  return race >= 0 && race <= 11 ? kColours[static_cast<std::size_t>(race)] : "#777777";
}

}  // namespace tarnwick::testing
