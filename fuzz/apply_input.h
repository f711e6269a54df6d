// The text apply is given in a run: show's output of the scene's own records, or bytes of the
// input, then edited as the input says.
#pragma once

#include <string>

#include "game_scene.h"

namespace tarnwick::fuzz {

// Runs show in the working directory for the records the input names; then each edit of
// four bytes (what, then three bytes it takes): 0 a number the text holds becomes a word, 1 a
// text (a quoted string, a CSV cell) becomes one or two bytes, 2 a byte is overwritten, 3 the
// text is cut short at a place, or the line there is given twice.
std::string ApplyText(const ApplyInput& input);

}  // namespace tarnwick::fuzz
