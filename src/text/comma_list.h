// A list the command line takes as words joined by commas ("1-5,9", "MI,FU").
#pragma once

#include <string_view>
#include <vector>

namespace tarnwick {

// The pieces between the commas, in order, an empty one included: "a,,b" is "a", "" and "b",
// and "" is one empty piece.
std::vector<std::string_view> CommaPieces(std::string_view list);

}  // namespace tarnwick
