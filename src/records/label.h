// The pieces of a screen label: code letters in light red, the rest in their group's colour.
#pragma once

#include <array>
#include <string_view>

namespace tarnwick {

struct LabelPiece {
  int colour = 0;
  std::string_view text;  // an empty piece writes nothing
};

using Label = std::array<LabelPiece, 5>;

}  // namespace tarnwick
