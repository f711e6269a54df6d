// The colours the map must give each owner, written down here from the published palette
// (Paul Tol's discrete rainbow scheme for eleven colours) rather than taken from the code.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarnwick::testing {

inline std::string ExpectedOwnerColour(std::int32_t race) {
  static constexpr std::array<const char*, 12> kColours = {
      "#777777",  // nobody
      "#882E72", "#1965B0", "#5289C7", "#4EB265", "#90C987", "#CAE0AB",
      "#F7F056", "#F4A736", "#E8601C", "#DC050C", "#72190E"};
  return race >= 0 && race <= 11 ? kColours[static_cast<std::size_t>(race)] : "#777777";
}

}  // namespace tarnwick::testing
